// The clipboard: what a paste into the entry brings, its first line. The
// page reads a paste itself (WebEntry.js), as a text of megabytes is
// measured there and never copied in, and cuts it at the line breaks that
// every platform cuts at. What a menu's item or a box's Ctrl+C copies, the
// page puts there itself (WebClipboard.js).
#include "WebForms.h"

#include "LineBreaks.h"

#include <iterator>
#include <vector>

void ShareLineBreaks()
{
    std::vector<int> characters(std::begin(kLineBreaks), std::end(kLineBreaks));
    forms_set_line_breaks(characters.data(), static_cast<int>(characters.size()));
}
