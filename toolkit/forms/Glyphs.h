#pragma once

// The toolkit's own drawings, the same on every platform, each in a square
// of design units that a side scales to its pixels. Where a platform draws
// its own (a theme's stop icon), that one is used instead.

// A straight stroke with round ends, from one point to another.
struct TStroke
{
    double x1;
    double y1;
    double x2;
    double y2;
};

// The close glyph of a close-kind button: a diagonal cross in the colour of
// the button's caption.
inline constexpr int kCloseGlyphSize = 16;
inline constexpr double kCloseGlyphStrokeWidth = 2;
inline constexpr TStroke kCloseGlyphStrokes[] = {{4, 4, 12, 12}, {12, 4, 4, 12}};

// The error box's stop sign: a white cross on a red disc with a darker rim.
inline constexpr int kStopSignSize = 32;
inline constexpr double kStopSignDiscRadius = 15; // about the square's centre
inline constexpr double kStopSignRimWidth = 1;
inline constexpr double kStopSignStrokeWidth = 3;
inline constexpr TStroke kStopSignStrokes[] = {{10.5, 10.5, 21.5, 21.5}, {21.5, 10.5, 10.5, 21.5}};
// As 0xRRGGBB.
inline constexpr unsigned kStopSignDisc = 0xC42B1C;
inline constexpr unsigned kStopSignRim = 0x8B1010;
inline constexpr unsigned kStopSignCross = 0xFFFFFF;
