#include "Win32MessageBox.h"

#include "BoxText.h"
#include "Win32Forms.h"

#include <algorithm>

namespace {

// What Ctrl+C copies of the box that is open; one UI thread, and a box
// opened over a box puts the outer one's back when it closes.
const std::wstring *g_boxText = nullptr;

// Ctrl+C or Ctrl+Insert in a box copies it as Windows' own boxes do, with
// the whole message rather than the part shown.
LRESULT CALLBACK CopyWholeMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    if (code == MSGF_DIALOGBOX && g_boxText != nullptr && message->message == WM_KEYDOWN
        && (message->wParam == 'C' || message->wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0
        && GetKeyState(VK_MENU) >= 0) {
        CopyToClipboard(GetAncestor(message->hwnd, GA_ROOT), *g_boxText);
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The button reads "OK" whatever the language of the system: the toolkit's
// own texts are English, as on Linux.
LRESULT CALLBACK LetterTheButton(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t kind[16] = {};
        GetClassNameW(box, kind, 16);
        if (lstrcmpW(kind, L"#32770") == 0) {
            SetDlgItemTextW(box, IDOK, L"OK");
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

BoxHooks::BoxHooks(const std::wstring &copied)
    : m_outer(g_boxText),
      m_copy(SetWindowsHookExW(WH_MSGFILTER, CopyWholeMessage, nullptr, GetCurrentThreadId())),
      m_button(SetWindowsHookExW(WH_CBT, LetterTheButton, nullptr, GetCurrentThreadId()))
{
    g_boxText = &copied;
}

BoxHooks::~BoxHooks()
{
    g_boxText = m_outer;
}

std::wstring FitToBox(const std::string &message, HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    const int width = (work.right - work.left) / 2;
    const int height = (work.bottom - work.top) / 2;

    const UINT dpi = owner != nullptr ? GetDpiForWindow(owner) : GetDpiForSystem();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    const UniqueFont font(CreateFontIndirectW(&metrics.lfMessageFont));
    const ScreenDC dc;
    const Selected selected(dc, font.get());
    TEXTMETRICW text{};
    GetTextMetricsW(dc, &text);

    // No character is narrower than a pixel, so no more than this can fit.
    const auto lines = static_cast<std::size_t>(height / std::max(1L, text.tmHeight) + 1);
    const std::size_t most = static_cast<std::size_t>(width + 1) * lines;
    const std::string fitted = FitMessage(message, most, [&](std::string_view candidate) {
        const std::wstring wide = Widen(candidate);
        RECT extent{0, 0, width, 0};
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &extent,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        return extent.right <= width && extent.bottom <= height;
    });
    return Widen(fitted);
}
