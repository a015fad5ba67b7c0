// How a box's text is fitted to the screen and laid out as Windows draws it:
// whole, and in lines of even length.
#include "Win32MessageBox.h"

#include "BoxText.h"
#include "Win32Forms.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The box's text control, the one static that holds text rather than the icon.
HWND TextOfBox(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (lstrcmpiW(kind, L"Static") == 0 && (style & SS_TYPEMASK) != SS_ICON && GetWindowTextLengthW(child) > 0) {
            return child;
        }
    }
    return nullptr;
}

// Whether anything is drawn in the columns of a canvas from `from` on.
bool InkFrom(const DWORD *pixels, int width, int height, int from)
{
    for (int y = 0; y < height; ++y) {
        for (int x = from; x < width; ++x) {
            if ((pixels[y * width + x] & 0xFF) < 0x80) {
                return true;
            }
        }
    }
    return false;
}

// In how many lines a text is drawn at a width, in a font, with the flags of
// DrawText that a text control draws with; none where some of it is drawn
// past the width (a word wider than that, which a text control cuts off at
// its edge). Drawn and looked at: Wine measures some letters narrower than
// it draws them (an "x" of its Tahoma 5 pixels, drawn 6 apart), and so
// DT_CALCRECT with them.
std::optional<std::size_t> LinesDrawnWithin(HFONT font, const std::wstring &text, int width, UINT flags)
{
    const MemoryDC dc(nullptr);
    const Selected lettered(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int length = static_cast<int>(text.size());
    RECT area{0, 0, width, 0};
    // Drawn once on the device context's own pixel to learn its height.
    const int height = DrawTextW(dc, text.c_str(), length, &area, flags | DT_NOCLIP);
    if (height <= 0) {
        return 0;
    }
    const int canvasWidth = width + 2 * std::max(4L, metrics.tmMaxCharWidth);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), canvasWidth, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const UniqueBitmap canvas(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas) {
        return std::nullopt;
    }
    const Selected drawnOn(dc, canvas.get());
    const RECT all{0, 0, canvasWidth, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), length, &area, flags | DT_NOCLIP);
    GdiFlush();
    if (InkFrom(static_cast<const DWORD *>(bits), canvasWidth, height, width)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>((height + metrics.tmHeight - 1) / std::max(1L, metrics.tmHeight));
}

// The box's text control and how it draws its text.
struct BoxTextControl
{
    HWND window = nullptr;
    std::wstring text;
    HFONT font = nullptr;
    UINT flags = 0;
    RECT client{};

    // In how many lines it draws its text at a width, none where not within it.
    std::optional<std::size_t> LinesAt(int width) const { return LinesDrawnWithin(font, text, width, flags); }
};

BoxTextControl TextControlOf(HWND window)
{
    BoxTextControl control{window, WideTextOf(window), reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))};
    // What a left-aligned static control draws with.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    control.flags = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
    GetClientRect(window, &control.client);
    return control;
}

// Whether the text control draws its text within a width, in no more lines
// than its height holds.
bool Holds(const BoxTextControl &control, int width)
{
    TEXTMETRICW metrics{};
    {
        const MemoryDC dc(nullptr);
        const Selected lettered(dc, control.font);
        GetTextMetricsW(dc, &metrics);
    }
    const std::optional<std::size_t> lines = control.LinesAt(width);
    return lines && static_cast<LONG>(*lines) * metrics.tmHeight <= control.client.bottom;
}

// The least width, from the control's own up to `most`, at which it holds
// its text; its own where it does, or none.
std::optional<int> WidthThatHolds(const BoxTextControl &control, int most)
{
    int low = control.client.right;
    if (Holds(control, low)) {
        return low;
    }
    if (!Holds(control, most)) {
        return std::nullopt;
    }
    int high = most; // holds at high, not at low
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (Holds(control, middle) ? high : low) = middle;
    }
    return high;
}

// Widens the box by so many pixels, centred on its work area, with its
// buttons in its middle.
void WidenTheBox(HWND box, int grow, const RECT &work)
{
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (lstrcmpiW(kind, L"Button") == 0) {
            RECT place{};
            GetWindowRect(child, &place);
            MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT *>(&place), 2);
            SetWindowPos(child, nullptr, place.left + grow / 2, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    RECT frame{};
    GetWindowRect(box, &frame);
    const int width = frame.right - frame.left + grow;
    SetWindowPos(box, nullptr, work.left + (work.right - work.left - width) / 2, frame.top, width,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where the box laid its text out narrower than the text is drawn (Wine
// measures some letters narrower than it draws them; Windows does not),
// the text control and the box grow to the least width that draws it
// whole in the lines the control holds, as far as the work area allows.
void MakeRoomForTheText(HWND box, BoxTextControl &control)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    RECT frame{};
    GetWindowRect(box, &frame);
    const int most = control.client.right + (work.right - work.left) - (frame.right - frame.left);
    const std::optional<int> width = WidthThatHolds(control, most);
    if (!width || *width == control.client.right) {
        return;
    }
    WidenTheBox(box, *width - control.client.right, work);
    control.client.right = *width;
    SetWindowPos(control.window, nullptr, 0, 0, *width, control.client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lines of even length rather than full ones and a word left over: the
// box's text control is narrowed to the least width at which it draws its
// text, every word whole, in as few lines as at its own width.
void EvenTheLines(const BoxTextControl &control)
{
    const int own = control.client.right;
    if (!control.LinesAt(own)) {
        return; // drawn as the box laid it out
    }
    const int width = EvenLinesWidth(
        own, [&](int candidate) { return control.LinesAt(candidate).value_or(std::numeric_limits<std::size_t>::max()); });
    if (width < own) {
        SetWindowPos(control.window, nullptr, 0, 0, width, control.client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

void LayOutTheText(HWND box)
{
    if (const HWND text = TextOfBox(box)) {
        BoxTextControl control = TextControlOf(text);
        MakeRoomForTheText(box, control);
        EvenTheLines(control);
    }
}

std::wstring FitToBox(const std::string &message, HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    // The room every side's box gives its text. The system's box lays the
    // text out itself (and is widened where it measured it narrower than it
    // draws it); what fits this room fits a box that gives it as much.
    const TSize room = BoxTextRoom({work.right - work.left, work.bottom - work.top});
    const int width = room.width;
    const int height = room.height;

    const UINT dpi = owner != nullptr ? GetDpiForWindow(owner) : GetDpiForSystem();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    const UniqueFont font(CreateFontIndirectW(&metrics.lfMessageFont));
    TEXTMETRICW text{};
    {
        const MemoryDC dc(nullptr);
        const Selected selected(dc, font.get());
        GetTextMetricsW(dc, &text);
    }
    const auto mostLines = static_cast<std::size_t>(height / std::max(1L, text.tmHeight));
    // No character is narrower than a pixel, so no more than this can fit.
    const std::size_t most = static_cast<std::size_t>(width + 1) * (mostLines + 1);
    const std::string fitted = FitMessage(message, most, [&](std::string_view candidate) {
        const std::optional<std::size_t> lines =
            LinesDrawnWithin(font.get(), Widen(candidate), width, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        return lines && *lines <= mostLines;
    });
    return Widen(fitted);
}
