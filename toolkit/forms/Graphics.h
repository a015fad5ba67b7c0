#pragma once

enum TFontStyle { fsRegular, fsBold };

// A font as a form description gives it: a face, a height in pixels at 96
// pixels per inch (negative, as in the description: -16 is a 16-pixel
// character height) and a style. The colour is always the window-text one.
struct TFontDef
{
    const char *name;
    int height;
    TFontStyle style = fsRegular;
};

// The system colours a form can ask for.
enum TColor { clBtnFace };
