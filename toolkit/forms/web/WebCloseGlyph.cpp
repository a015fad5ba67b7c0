// The close glyph of a close-kind button: a diagonal cross of our own, which
// the page draws as SVG in the colour of the button's text, sharp at any
// pixel ratio.
#include "WebForms.h"

const char *CloseGlyphPath()
{
    return "M4 4L12 12M12 4L4 12";
}
