#pragma once

#include <string>

// The plain message dialog: no icon, one OK; returns when it is closed.
void ShowMessage(const std::string &text);

// The error box of the application's error display: a stop icon, one OK.
void ShowErrorBox(const std::string &text);

// What both boxes are captioned with: the application's title, or nothing
// while there is no application.
std::string BoxCaption();
