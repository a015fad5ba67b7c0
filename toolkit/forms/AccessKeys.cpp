/*
 * Splits a caption around its access key and matches a key press against that key, both sides in
 * lower case. LiteralAmpersands prepares plain text for the same splitting, which then finds no
 * key in it.
 */
#include "AccessKeys.h"

#include "ApplicationTitle.h"
#include "Utf8.h"

namespace {

bool SameKey(const std::string &key, char32_t c)
{
    const std::string typed = Utf8Of(c);
    return !typed.empty() && LowerCase(typed) == key;
}

} // namespace

AccessKeyCaption SplitAccessKey(std::string_view caption)
{
    AccessKeyCaption split;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        std::string &part = split.key.empty() ? split.before : split.after;
        // An "&" that ends the caption has nothing to mark and stays as text.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            // Only the first mark sets the key; a later one is dropped and its character kept:
            // "&a&b" gives key "a", after "b".
            if (caption[i] != '&' && split.key.empty()) {
                // The key is one character, of however many bytes.
                std::size_t end = i + 1;
                while (end < caption.size() && IsContinuationByte(caption[end])) {
                    ++end;
                }
                split.key = caption.substr(i, end - i);
                // The loop's own step then moves past the key's last byte.
                i = end - 1;
                continue;
            }
        }
        part += caption[i];
    }
    return split;
}

std::string LiteralAmpersands(std::string_view text)
{
    std::string literal;
    literal.reserve(text.size());
    for (const char c : text) {
        literal += c;
        if (c == '&') {
            literal += '&';
        }
    }
    return literal;
}

bool PressesAccessKey(std::string_view caption, char32_t character, char32_t latinLetter)
{
    const std::string key = LowerCase(SplitAccessKey(caption).key);
    return !key.empty() && (SameKey(key, character) || SameKey(key, latinLetter));
}
