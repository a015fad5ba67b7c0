#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Text rules that the forms layer follows the same way on every platform.
// All text is UTF-8.

// The application title for an executable's file name (no directory): cut
// at its first ".", every character after the first in lower case.
std::string TitleFromFileName(std::string_view fileName);

// Lower case by the platform's Unicode rules.
std::string LowerCase(std::string_view text);

// A message as a box can show it: line breaks of every kind as "\n", and, when
// the whole does not fit, its start and its end around an "…", so that a cut
// message still says how it ends ("'1111…1111' is not a valid integer
// value."). `fits` tells whether a text fits the box; `mostCharacters` bounds
// how many characters can possibly fit, so that a huge message is never
// measured whole. Keeps as many characters as fit; cuts fall between
// characters.
std::string FitMessage(std::string_view message, std::size_t mostCharacters,
                       const std::function<bool(std::string_view)> &fits);

// A box as Ctrl+C copies it, in the layout of Windows' own message boxes:
// caption, whole message and button between dashed lines, each line ended
// by `newline`.
std::string BoxAsText(std::string_view caption, std::string_view message, std::string_view button,
                      std::string_view newline);

// The most characters (UTF-16 code units, as both platforms count them) that
// a user can put into an entry: far beyond anything typed, and few enough
// that the entry, which lays out and draws its whole line for every repaint,
// still answers at once. An insertion that would pass it is refused whole,
// never cut: a cut entry could read as a different number. Text that the
// program itself sets is not bound.
inline constexpr std::size_t kMostEntryCharacters = 100000;

// What the entry tells the user when it refuses an insertion.
inline constexpr const char *kEntryFullMessage =
    "The entry holds at most 100,000 characters, so nothing was added to it.";

// Whether an entry of `length` characters takes `inserted` more in place of
// `replaced` of its own (the selection).
constexpr bool EntryTakes(std::size_t length, std::size_t replaced, std::size_t inserted)
{
    return inserted <= kMostEntryCharacters && length - replaced <= kMostEntryCharacters - inserted;
}
