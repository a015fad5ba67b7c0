// The close glyph of a close-kind button, in the colour of its caption.
#include "Win32Forms.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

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

// A close glyph of our own, a diagonal cross in `ink`, as an icon of the
// small-icon size at the resolution. It is drawn in memory of our own (a DIB
// section), which the screen's device never sees.
UniqueIcon DrawCloseGlyph(UINT dpi, COLORREF ink)
{
    const int size = Scaled(16, dpi);
    const MemoryDC dc(nullptr);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const UniqueBitmap colour(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    const RECT all{0, 0, size, size};
    const int inset = Scaled(3, dpi);
    const int width = std::max(2, Scaled(2, dpi));
    auto cross = [&](HDC target, COLORREF stroke) {
        const UniquePen pen(CreatePen(PS_SOLID, width, stroke));
        const Selected selected(target, pen.get());
        MoveToEx(target, inset, inset, nullptr);
        LineTo(target, size - inset, size - inset);
        MoveToEx(target, size - inset - 1, inset, nullptr);
        LineTo(target, inset - 1, size - inset);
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
