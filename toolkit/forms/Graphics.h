#pragma once

#include <QFont>
#include <QPalette>

class QWidget;

enum TFontStyle { fsRegular, fsBold };

// A font as a form description gives it: a face, a height in pixels (negative,
// as in the description: -16 is a 16-pixel character height) and a style.
// The colour is always the window-text one, Qt's default.
struct TFontDef
{
    const char *name;
    int height;
    TFontStyle style = fsRegular;
};

QFont MakeFont(const TFontDef &def);

// The system colours a form can ask for, as palette roles of the style in use.
enum TColor { clBtnFace = QPalette::Button };

void ApplyColor(QWidget &widget, TColor color);
