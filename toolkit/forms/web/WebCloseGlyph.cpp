// The close glyph of a close-kind button and of a title bar's close box,
// from its strokes (Glyphs.h), which the page draws as SVG in the colour of
// the text around it, sharp at any pixel ratio.
#include "WebForms.h"

#include "Glyphs.h"

#include <iterator>

void ShareCloseGlyph()
{
    forms_set_close_glyph(kCloseGlyphSize, kCloseGlyphStrokes, static_cast<int>(std::size(kCloseGlyphStrokes)),
                          kCloseGlyphStrokeWidth);
}
