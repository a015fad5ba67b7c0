#pragma once

#include <string>

// The box's icon: none, or the error box's stop sign.
enum class BoxIcon { None, Stop };

// A modal box with one OK button (both default and cancel), captioned with
// the application title: a <dialog> shown modally, whose text is plain,
// never markup, and cut to what fits in half the page; Ctrl+C copies the
// whole box. Returns when the box has closed.
void ModalBox(const std::string &text, BoxIcon icon);

// The message as the box shows it: cut in the middle to what fits half the
// page.
std::string FitToBox(const std::string &message);
