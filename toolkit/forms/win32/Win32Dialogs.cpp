#include "Dialogs.h"

#include "Win32Forms.h"
#include "Win32MessageBox.h"

namespace {

void ShowBox(const std::string &text, UINT icon)
{
    // Modal to the active form, which is disabled meanwhile and gets its
    // activation, and so its focus, back when the box closes.
    HWND owner = GetActiveWindow();
    if (owner == nullptr && Application != nullptr && Application->MainForm() != nullptr) {
        owner = WidgetOf(*Application->MainForm());
    }
    ModalBox box(text, icon, owner);
    const HWND focus = GetFocus();
    box.Exec();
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
