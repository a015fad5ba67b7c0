#pragma once

// Reads a table of behaviour that the Qt and the Win32 suites share
// (entries.tsv, pastes.tsv): one row a line, columns separated by one tab,
// "#" lines and blank lines skipped, \t \n \r \\ unescaped. Plain C++, so that
// each suite reads it through its own driver.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using BehaviourRow = std::vector<std::string>;

inline std::string UnescapeBehaviour(const std::string &field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char next = field[++i];
            text += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            text += field[i];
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
