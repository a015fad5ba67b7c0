#pragma once

#include "Graphics.h"

#include <string>

// The box's icon: none, or the error box's stop sign.
enum class BoxIcon { None, Stop };

// A modal box with one OK button (both default and cancel), captioned with
// the application title: a <dialog> shown modally, whose text is plain,
// never markup, and cut to what fits the box's room on the page; Ctrl+C
// copies the whole box. Its text is in `language`, or in the page's where
// that is empty. Returns when the box has closed.
void ModalBox(const std::string &text, BoxIcon icon, const char *language);

// The message as the box made ready shows it in `room`: whole, or cut in
// the middle to what fits.
std::string FitToBox(const std::string &message, const TSize &room);
