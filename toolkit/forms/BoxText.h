#pragma once

#include "Graphics.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// How the message boxes show and copy their text, the same on every
// platform. All text is UTF-8.

// A message as a box can show it: line breaks of every kind as "\n", and, when
// the whole does not fit, its start and its end around an "…", so that a cut
// message still says how it ends ("'1111…1111' is not a valid integer
// value."). `fits` tells whether a text fits the box; `mostCharacters` bounds
// how many characters can possibly fit, so that a huge message is never
// measured whole. Keeps as many characters as fit; cuts fall between
// characters.
std::string FitMessage(std::string_view message, std::size_t mostCharacters,
                       const std::function<bool(std::string_view)> &fits);

// Lines of even length rather than full ones and a word left over: the
// narrowest width, from `longestRun` to `width` pixels, at which a text
// wraps to no more lines than at `width`, where `linesAt` tells how many
// lines it wraps to at a width and `longestRun` is the width of its widest
// run of characters that has no break opportunity (its longest word, a
// quoted entry without a blank). Never narrower than that run, so a run
// that fits a line is never broken to even the lines: it keeps its line
// whole, and a break that must fall inside a run falls only where the run
// is wider than `width` itself.
int EvenLinesWidth(int width, int longestRun, const std::function<std::size_t(int)> &linesAt);

// The same for a side whose own wrapping never breaks inside a run, and so
// cannot be narrowed below one: as if its longest run were a pixel.
int EvenLinesWidth(int width, const std::function<std::size_t(int)> &linesAt);

// A box as Ctrl+C copies it, in the layout of Windows' own message boxes:
// caption, whole message and button between dashed lines, each line ended
// by `newline`.
std::string BoxAsText(std::string_view caption, std::string_view message, std::string_view button,
                      std::string_view newline);

// The most room that a box gives its text on a work area: half of it each
// way, and at most 500 pixels wide, so that a long message wraps into lines
// that read comfortably rather than across a wide screen.
constexpr TSize BoxTextRoom(const TSize &workArea)
{
    return {workArea.width / 2 < 500 ? workArea.width / 2 : 500, workArea.height / 2};
}
