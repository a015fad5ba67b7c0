#include "Win32MessageBox.h"

#include "BoxText.h"
#include "Dialogs.h"
#include "ToolkitTexts.h"
#include "Win32Forms.h"

#include <algorithm>

MessageBoxFunction ShowMessageBox = MessageBoxW;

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
        CopyToClipboard(*g_boxText, GetAncestor(message->hwnd, GA_ROOT));
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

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

// Lines of even length rather than full ones and a word left over, as the
// box's own text control draws them: it is narrowed to the least width at
// which its font wraps the text to as few lines as at its own width.
void EvenTheLines(HWND box)
{
    const HWND text = TextOfBox(box);
    if (text == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(text, &client);
    const std::wstring content = WideTextOf(text);
    const ScreenDC dc;
    const Selected selected(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const LONG lineHeight = std::max(1L, metrics.tmHeight);
    // What a left-aligned static control draws with.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(text, GWL_STYLE));
    const UINT flags = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
    const int width = EvenLinesWidth(client.right, [&](int candidate) {
        RECT extent{0, 0, candidate, 0};
        DrawTextW(dc, content.c_str(), static_cast<int>(content.size()), &extent, flags);
        return static_cast<std::size_t>((extent.bottom + lineHeight - 1) / lineHeight);
    });
    if (width < client.right) {
        SetWindowPos(text, nullptr, 0, 0, width, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// As the box is about to show: its button reads "OK" whatever the language
// of the system, the toolkit's own texts being English, as on Linux; and its
// text stands in lines of even length.
LRESULT CALLBACK FinishTheBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t kind[16] = {};
        GetClassNameW(box, kind, 16);
        if (lstrcmpW(kind, L"#32770") == 0) {
            SetDlgItemTextW(box, IDOK, Widen(kOkCaption).c_str());
            EvenTheLines(box);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

ModalBox::ModalBox(const std::string &text, UINT icon, HWND owner)
    : m_owner(owner),
      m_icon(icon),
      m_caption(Widen(BoxCaption())),
      m_shown(FitToBox(text, owner)),
      m_copied(Widen(BoxAsText(BoxCaption(), text, kOkCaption, "\r\n")))
{
}

int ModalBox::Exec()
{
    // The hooks are this thread's, for as long as the box is open; a box
    // opened over a box puts the outer one's text back when it closes.
    const std::wstring *const outer = g_boxText;
    g_boxText = &m_copied;
    const UniqueHook copy(SetWindowsHookExW(WH_MSGFILTER, CopyWholeMessage, nullptr, GetCurrentThreadId()));
    const UniqueHook button(SetWindowsHookExW(WH_CBT, FinishTheBox, nullptr, GetCurrentThreadId()));
    const int result = ShowMessageBox(m_owner, m_shown.c_str(), m_caption.c_str(), MB_OK | MB_APPLMODAL | m_icon);
    g_boxText = outer;
    return result;
}

std::wstring FitToBox(const std::string &message, HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    // The system's box lays the text out itself, as wide as it sees fit;
    // kept to this room, the text fits any box that leaves it as much.
    const TSize room = BoxTextRoom({work.right - work.left, work.bottom - work.top});
    const int width = room.width;
    const int height = room.height;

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
