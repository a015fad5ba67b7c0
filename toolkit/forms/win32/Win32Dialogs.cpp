#include "Dialogs.h"

#include "BoxText.h"
#include "Win32Forms.h"
#include "Win32MessageBox.h"

#include <algorithm>
#include <cstring>

MessageBoxFunction ShowMessageBox = MessageBoxW;

namespace {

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

void ShowMessage(const std::string &text)
{
    ShowBox(text, 0);
}

void ShowErrorBox(const std::string &text)
{
    ShowBox(text, MB_ICONHAND);
}
