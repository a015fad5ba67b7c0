#pragma once

#include "Graphics.h"

#include <array>
#include <string_view>

// The faces that form descriptions name, and what stands in for each where it
// is not installed or cannot draw the program's Cyrillic texts at the height
// asked for, first choice first: outline faces of close metrics where the
// fonts are those of a free desktop or a browser, and the faces of Windows'
// own dialogs on Windows. Every side reads its stand-ins here.
struct FaceStandIns
{
    std::string_view face;
    std::array<std::string_view, 2> freeDesktop;
    std::array<std::string_view, 2> windows;
};

inline constexpr FaceStandIns kFaceStandIns[] = {
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}, {"Microsoft Sans Serif", "Tahoma"}},
};

// The stand-ins of a face that a form description names, or none.
constexpr const FaceStandIns *StandInsFor(std::string_view face)
{
    for (const FaceStandIns &row : kFaceStandIns) {
        if (row.face == face) {
            return &row;
        }
    }
    return nullptr;
}

// The font that the toolkit's own lettering uses, its boxes, menus and title
// bars: the face and height that form descriptions give a form by default.
inline constexpr TFontDef kLetteringFont{"MS Sans Serif", -11};
