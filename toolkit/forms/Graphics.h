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

// Places and sizes in pixels: a window's frame, a screen's work area.
struct TPoint
{
    int x = 0;
    int y = 0;

    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize
{
    int width = 0;
    int height = 0;

    friend bool operator==(const TSize &, const TSize &) = default;
};

struct TRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TRect &, const TRect &) = default;
};
