#include "Win32MessageBox.h"

#include "BoxText.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "ToolkitTexts.h"
#include "Win32Forms.h"

MessageBoxFunction ShowMessageBox = MessageBoxW;

namespace {

// What Ctrl+C copies of the box that is open; one UI thread, and a box
// opened over a box puts the outer one's back when it closes.
const std::string *g_boxText = nullptr;

// Ctrl+C or Ctrl+Insert in a box copies it as Windows' own boxes do, with
// the whole message rather than the part shown.
LRESULT CALLBACK CopyWholeMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    if (code == MSGF_DIALOGBOX && g_boxText != nullptr && message->message == WM_KEYDOWN
        && (message->wParam == 'C' || message->wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0
        && GetKeyState(VK_MENU) >= 0) {
        CopyToClipboard(*g_boxText);
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Once the box has laid itself out, before it shows: its button reads "OK"
// whatever the language of the system, the toolkit's own texts being
// English, as on Linux; and its text is drawn whole, in lines of even
// length.
LRESULT CALLBACK FinishTheBox(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        wchar_t kind[16] = {};
        GetClassNameW(call->hwnd, kind, 16);
        if (lstrcmpW(kind, L"#32770") == 0) {
            SetDlgItemTextW(call->hwnd, IDOK, Widen(kOkCaption).c_str());
            LayOutTheText(call->hwnd);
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
      m_copied(BoxAsText(BoxCaption(), text, kOkCaption, "\r\n"))
{
}

int ModalBox::Exec()
{
    // The hooks are this thread's, for as long as the box is open; a box
    // opened over a box puts the outer one's text back when it closes.
    const std::string *const outer = g_boxText;
    g_boxText = &m_copied;
    const UniqueHook copy(SetWindowsHookExW(WH_MSGFILTER, CopyWholeMessage, nullptr, GetCurrentThreadId()));
    const UniqueHook finish(SetWindowsHookExW(WH_CALLWNDPROCRET, FinishTheBox, nullptr, GetCurrentThreadId()));
    const int result = ShowMessageBox(m_owner, m_shown.c_str(), m_caption.c_str(), MB_OK | MB_APPLMODAL | m_icon);
    g_boxText = outer;
    return result;
}
