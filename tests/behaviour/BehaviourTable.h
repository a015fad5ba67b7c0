#pragma once

// Reads a table of behaviour that the Qt and the Win32 suites share
// (entries.tsv, pastes.tsv): one row a line, columns separated by one tab,
// "#" lines and blank lines skipped. In a field \t \n \r \\ stand for a tab,
// a line feed, a carriage return and a backslash, \uXXXX for the character
// of that code (four hex digits), and \{N} for N copies of the character
// after it (itself plain or escaped). Plain C++, so that each suite reads it
// through its own driver.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using BehaviourRow = std::vector<std::string>;

namespace behaviour_table {

// One character of a field from `i` on, unescaped, as UTF-8; `i` moves past it.
inline std::string NextCharacter(const std::string &field, std::size_t &i)
{
    if (field[i] != '\\' || i + 1 >= field.size()) {
        return std::string(1, field[i++]);
    }
    const char next = field[i + 1];
    i += 2;
    if (next == 'u' && i + 4 <= field.size()) {
        const auto code = static_cast<unsigned>(std::stoul(field.substr(i, 4), nullptr, 16));
        i += 4;
        if (code < 0x80) {
            return std::string(1, static_cast<char>(code));
        }
        if (code < 0x800) {
            return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        }
        return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                static_cast<char>(0x80 | (code & 0x3F))};
    }
    return std::string(1, next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next);
}

} // namespace behaviour_table

inline std::string UnescapeBehaviour(const std::string &field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size();) {
        const std::size_t close = field.find('}', i);
        if (field.compare(i, 2, "\\{") == 0 && close != std::string::npos && close + 1 < field.size()) {
            const std::size_t copies = std::stoul(field.substr(i + 2, close - i - 2));
            i = close + 1;
            const std::string one = behaviour_table::NextCharacter(field, i);
            for (std::size_t n = 0; n < copies; ++n) {
                text += one;
            }
        } else {
            text += behaviour_table::NextCharacter(field, i);
        }
    }
    return text;
}

// The rows of BEHAVIOUR_DIR/NAME, each with `columns` fields.
inline std::vector<BehaviourRow> ReadBehaviour(const std::string &name, std::size_t columns)
{
    std::ifstream file(std::string(BEHAVIOUR_DIR) + "/" + name, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + name);
    }
    std::vector<BehaviourRow> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        BehaviourRow row;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            row.push_back(UnescapeBehaviour(line.substr(start, tab - start)));
        }
        row.push_back(UnescapeBehaviour(line.substr(start)));
        if (row.size() != columns) {
            throw std::runtime_error(name + ": a row of " + std::to_string(row.size()) + " columns: " + line);
        }
        rows.push_back(row);
    }
    return rows;
}
