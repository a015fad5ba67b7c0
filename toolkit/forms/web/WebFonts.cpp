// The fonts that controls and boxes are lettered in.
#include "WebForms.h"

#include "Faces.h"

#include <string_view>

// Browsers resolve a generic family each in their own face (Chromium's
// sans-serif is Liberation Sans here, Firefox's DejaVu Sans), so the
// stand-ins are named: a free desktop's, then those of Windows, where a
// browser may run too.
std::string ChooseFace(const TFontDef &def)
{
    const auto quoted = [](std::string_view face) { return "\"" + std::string(face) + "\", "; };
    std::string family = quoted(def.name);
    if (const FaceStandIns *standIns = StandInsFor(def.name); standIns != nullptr) {
        for (const std::string_view face : standIns->freeDesktop) {
            family += quoted(face);
        }
        for (const std::string_view face : standIns->windows) {
            family += quoted(face);
        }
    }
    return family + "sans-serif";
}

void SetFont(int element, const TFontDef &font)
{
    // A negative height is the character height, which is CSS's font size.
    const int pixels = font.height < 0 ? -font.height : font.height;
    forms_set_font(element, ChooseFace(font).c_str(), pixels, font.style == fsBold ? 1 : 0);
}
