#pragma once

// What the text rules' fuzz target holds to be right, written out in the
// plainest way rather than taken from the toolkit. Each costs time in
// proportion to what it reads, never to the whole input again and again, so
// that the target stays quick as its inputs grow.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

inline bool IsLineBreak(char32_t c)
{
    return c == 0x0D || c == 0x0A || c == 0x2028 || c == 0x2029;
}

// The code points of strict UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), or nothing.
inline std::optional<std::u32string> DecodeUtf8(std::string_view bytes)
{
    std::u32string decoded;
    decoded.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (size == 0 || i + size > bytes.size()) {
            return std::nullopt;
        }
        char32_t c = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[size] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            return std::nullopt;
        }
        decoded += c;
        i += size;
    }
    return decoded;
}

inline std::u16string EncodeUtf16(const std::u32string &text)
{
    std::u16string units;
    units.reserve(2 * text.size());
    for (const char32_t c : text) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

inline bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Characters start at every byte that does not continue one.
inline std::size_t Characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// Every line break as "\n", a CR LF as one: byte by byte, as U+2028 and
// U+2029 are E2 80 A8 and E2 80 A9.
inline std::string PlainBreaks(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::size_t left = text.size() - i - 1;
        if (c == '\r' && left >= 1 && text[i + 1] == '\n') {
            i += 1;
        } else if (c == '\xE2' && left >= 2 && text[i + 1] == '\x80' && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            i += 2;
        } else if (c != '\r' && c != '\n') {
            plain += c;
            continue;
        }
        plain += '\n';
    }
    return plain;
}

// A message read once, so that its first or last characters, and how a cut
// of it shows, cost what they keep.
class Message
{
public:
    explicit Message(std::string_view text) : text_(text)
    {
        starts_.reserve(text.size() + 1);
        pairsBefore_.reserve(text.size() + 1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (StartsCharacter(text[i])) {
                starts_.push_back(i);
                pairsBefore_.push_back(pairs_);
            }
            pairs_ += i > 0 && text[i - 1] == '\r' && text[i] == '\n';
        }
        starts_.push_back(text.size());
        pairsBefore_.push_back(pairs_);
    }

    std::size_t Characters() const { return starts_.size() - 1; }

    // The first `count` characters (with whatever continues none before
    // them), or the last.
    std::string_view Head(std::size_t count) const { return text_.substr(0, starts_[count]); }
    std::string_view Tail(std::size_t count) const { return text_.substr(starts_[Characters() - count]); }

    // The message cut to `kept` characters around an ellipsis, the odd one
    // in front, with plain line breaks.
    std::string Cut(std::size_t kept) const
    {
        return PlainBreaks(std::string(Head((kept + 1) / 2)) + "\u2026" + std::string(Tail(kept / 2)));
    }

    // How many characters that cut shows: one for the ellipsis, and one
    // fewer for each CR LF wholly in its start or its end.
    std::size_t CutCharacters(std::size_t kept) const
    {
        const std::size_t head = (kept + 1) / 2;
        const std::size_t tailStart = Characters() - kept / 2;
        // A CR LF counts at its LF; the end's first is no pair in the cut.
        const std::size_t tailPairs = pairs_ - pairsBefore_[tailStart] - (tailStart < Characters() && StartsPair(tailStart));
        return kept + 1 - pairsBefore_[head] - tailPairs;
    }

private:
    bool StartsPair(std::size_t character) const
    {
        const std::size_t at = starts_[character];
        return text_[at] == '\n' && at > 0 && text_[at - 1] == '\r';
    }

    std::string_view text_;
    std::vector<std::size_t> starts_;      // where each character starts, and the end
    std::vector<std::size_t> pairsBefore_; // the CR LFs that end before each character
    std::size_t pairs_ = 0;
};

} // namespace reference
