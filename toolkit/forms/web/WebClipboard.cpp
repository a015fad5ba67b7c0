// The clipboard: what the boxes' Ctrl+C put there, and what a paste into the
// entry brings, its first line. The page reads a paste itself (WebForms.js),
// as a text of megabytes is measured there and never copied in; it cuts it
// at the line breaks that every platform cuts at.
#include "WebForms.h"

#include "LineBreaks.h"

#include <iterator>
#include <vector>

void CopyToClipboard(const std::string &text)
{
    forms_copy(text.c_str());
}

void ShareLineBreaks()
{
    std::vector<int> characters(std::begin(kLineBreaks), std::end(kLineBreaks));
    forms_set_line_breaks(characters.data(), static_cast<int>(characters.size()));
}
