// The close glyph of a close-kind button, in the colour of its caption.
#include "Win32Forms.h"

#include "Glyphs.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cmath>

namespace {

// The colour a push button's caption is drawn in: the theme's where the
// button is themed, whose face the theme draws whatever the system colours
// say, and the system's button-text colour otherwise.
COLORREF CaptionInk(HWND button)
{
    if (IsAppThemed()) {
        if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
            COLORREF ink = 0;
            const HRESULT got = GetThemeColor(theme, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &ink);
            CloseThemeData(theme);
            if (SUCCEEDED(got)) {
                return ink;
            }
        }
    }
    return GetSysColor(COLOR_BTNTEXT);
}

// A point of the glyph's design in pixels of an icon `size` wide: GDI's
// pen strokes between pixel coordinates, which are the design's units
// scaled.
POINT GlyphPoint(double x, double y, int size)
{
    const double scale = static_cast<double>(size) / kCloseGlyphSize;
    return {static_cast<LONG>(std::lround(x * scale)), static_cast<LONG>(std::lround(y * scale))};
}

// The close glyph, a diagonal cross in `ink`, as an icon of the small-icon
// size at the resolution. It is drawn in memory of our own (a DIB section),
// which the screen's device never sees.
UniqueIcon DrawCloseGlyph(UINT dpi, COLORREF ink)
{
    const int size = Scaled(kCloseGlyphSize, dpi);
    const MemoryDC dc(nullptr);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const UniqueBitmap colour(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    const RECT all{0, 0, size, size};
    // A pen wider than a pixel has round ends.
    const int width = std::max(2, static_cast<int>(std::lround(kCloseGlyphStrokeWidth * size / kCloseGlyphSize)));
    auto cross = [&](HDC target, COLORREF stroke) {
        const UniquePen pen(CreatePen(PS_SOLID, width, stroke));
        const Selected selected(target, pen.get());
        for (const TStroke &line : kCloseGlyphStrokes) {
            const POINT from = GlyphPoint(line.x1, line.y1, size);
            const POINT to = GlyphPoint(line.x2, line.y2, size);
            MoveToEx(target, from.x, from.y, nullptr);
            LineTo(target, to.x, to.y);
        }
    };
    {
        // Black where the glyph is see-through, ink where it is drawn ...
        const Selected selected(dc, colour.get());
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        cross(dc, ink);
    }
    {
        // ... and the mask the other way round.
        const Selected selected(dc, mask.get());
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        cross(dc, RGB(0, 0, 0));
    }
    ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
    return UniqueIcon(CreateIconIndirect(&info));
}

} // namespace

void ShowCloseGlyph(TControl::Impl &button, UINT dpi)
{
    const StartupStep step("close glyph drawn");
    button.glyph = DrawCloseGlyph(dpi, CaptionInk(button.window.get()));
    SendMessageW(button.window.get(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(button.glyph.get()));
}
