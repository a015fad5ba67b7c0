#include "Dialogs.h"

#include "BoxText.h"
#include "Win32Forms.h"

#include <algorithm>
#include <cstring>

MessageBoxFunction ShowMessageBox = MessageBoxW;

namespace {

struct HookDeleter
{
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using UniqueHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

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

// What a box does beyond the system's, for as long as it is open.
class BoxHooks
{
public:
    explicit BoxHooks(const std::wstring &text)
        : m_outer(g_boxText),
          m_copy(SetWindowsHookExW(WH_MSGFILTER, CopyWholeMessage, nullptr, GetCurrentThreadId())),
          m_button(SetWindowsHookExW(WH_CBT, LetterTheButton, nullptr, GetCurrentThreadId()))
    {
        g_boxText = &text;
    }
    ~BoxHooks() { g_boxText = m_outer; }
    BoxHooks(const BoxHooks &) = delete;
    BoxHooks &operator=(const BoxHooks &) = delete;

private:
    const std::wstring *m_outer;
    UniqueHook m_copy;
    UniqueHook m_button;
};

void ShowBox(const std::string &text, UINT icon)
{
    // Modal to the active form, which is disabled meanwhile and gets its
    // activation, and so its focus, back when the box closes.
    HWND owner = GetActiveWindow();
    if (owner == nullptr && Application != nullptr && Application->MainForm() != nullptr) {
        owner = WindowOf(*Application->MainForm());
    }
    const std::string title = Application != nullptr ? Application->Title() : std::string();
    const std::wstring copied = Widen(BoxAsText(title, text, "OK", "\r\n"));
    const std::wstring shown = FitToBox(text, owner);
    const std::wstring caption = Widen(title);
    const HWND focus = GetFocus();
    {
        const BoxHooks hooks(copied);
        ShowMessageBox(owner, shown.c_str(), caption.c_str(), MB_OK | MB_APPLMODAL | icon);
    }
    // Back to where the user was, whether or not the system reactivates the
    // owner by itself (Wine, busy, at times does not).
    if (owner != nullptr && IsWindow(owner) && IsWindowVisible(owner)) {
        SetActiveWindow(owner);
        if (focus != nullptr && IsWindow(focus) && IsChild(owner, focus)) {
            SetFocus(focus);
        }
    }
}

} // namespace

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

bool CopyToClipboard(HWND owner, const std::wstring &text)
{
    if (!OpenClipboard(owner)) {
        return false;
    }
    bool copied = false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (EmptyClipboard()) {
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void *locked = GlobalLock(memory)) {
                std::memcpy(locked, text.c_str(), bytes);
                GlobalUnlock(memory);
                // The clipboard owns the memory once it has taken it.
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!copied) {
                GlobalFree(memory);
            }
        }
    }
    CloseClipboard();
    return copied;
}

void ShowMessage(const std::string &text)
{
    ShowBox(text, 0);
}

void ShowErrorBox(const std::string &text)
{
    ShowBox(text, MB_ICONHAND);
}
