#pragma once

#include <string>

// Puts a text (UTF-8) on the system's clipboard, as a menu's Copy and a box's
// Ctrl+C do. A side whose menus and boxes copy in its C++ defines it; the
// page copies in its DOM half instead, within the user's gesture, outside
// which a browser refuses a page the clipboard.
void CopyToClipboard(const std::string &text);
