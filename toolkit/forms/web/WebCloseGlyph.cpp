// The toolkit's drawings (Glyphs.h) as the page draws them: SVG paths of
// their strokes, in the colour of the text around them, sharp at any pixel
// ratio.
#include "WebForms.h"

#include "Glyphs.h"

#include <cstdio>

namespace {

// As few digits as the design's units need ("4", "10.5").
std::string Number(double value)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", value);
    return digits;
}

} // namespace

std::string SvgPath(std::span<const TStroke> strokes)
{
    std::string path;
    for (const TStroke &stroke : strokes) {
        path += 'M' + Number(stroke.x1) + ' ' + Number(stroke.y1) + 'L' + Number(stroke.x2) + ' ' + Number(stroke.y2);
    }
    return path;
}

void ShareCloseGlyph()
{
    forms_set_close_glyph(kCloseGlyphSize, SvgPath(kCloseGlyphStrokes).c_str(), kCloseGlyphStrokeWidth);
}
