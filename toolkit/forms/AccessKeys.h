#pragma once

#include <string>
#include <string_view>

// Access keys, the same on every platform: in a caption, "&" marks the
// character after it as the key that Alt presses, and "&&" is an "&". All
// text is UTF-8.

// A caption as it is shown: the text before its access key, the key (one
// character, or none) and the text after it, each without its "&" marks.
struct AccessKeyCaption
{
    std::string before;
    std::string key;
    std::string after;

    friend bool operator==(const AccessKeyCaption &, const AccessKeyCaption &) = default;
};

AccessKeyCaption SplitAccessKey(std::string_view caption);

// A text as a caption that shows it as it is: every "&" doubled.
std::string LiteralAmpersands(std::string_view text);

// Whether Alt with a key presses a control of this caption: by the
// character the key gives in the user's layout, or by the Latin letter that
// the same key gives in a US layout, so that Alt+C still closes the window
// where the C key gives a Cyrillic "с". Either may be 0 where the key gives
// none; case does not count.
bool PressesAccessKey(std::string_view caption, char32_t character, char32_t latinLetter);
