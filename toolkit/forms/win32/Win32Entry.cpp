// TEdit: a one-line edit control that refuses, whole and with a message,
// what would make it longer than it holds.
#include "Win32Forms.h"

#include "Dialogs.h"
#include "EntryLimit.h"
#include "TEdit.h"

namespace {

// The entry refuses a paste that would make it longer than it holds whole,
// where the edit control would cut it short, into what could read as
// another number. Typing stops at the limit, which the edit control keeps,
// and the form hears of it (EN_MAXTEXT); either way the user is told once
// the edit control is done.
// (The window procedure is replaced rather than subclassed through
// comctl32, which looks its data up on every message the entry gets.)
WNDPROC g_editProc = nullptr; // the edit class's own, the same for every edit

// Pastes the clipboard's first line in place of the selection, as one step
// that Undo takes back, when it fits whole; one that does not is refused,
// and the user is told once the edit control is done.
void OnPaste(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring line = ClipboardFirstLine(edit);
    if (!EntryTakes(static_cast<std::size_t>(GetWindowTextLengthW(edit)), end - start, line.size())) {
        PostMessageW(edit, kEntryRefused, 0, 0);
        return;
    }
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// Tells the user of a refusal. Refusals that queued up while the box was
// due or open (a burst of keys) add no second box.
void OnEntryRefused()
{
    static bool telling = false;
    if (!telling) {
        telling = true;
        Application->HandleEvent([] { ShowErrorBox(kEntryFullMessage); });
        telling = false;
    }
}

LRESULT CALLBACK EntryProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_PASTE:
        OnPaste(edit);
        return 0;
    case kEntryRefused:
        OnEntryRefused();
        return 0;
    default:
        return CallWindowProcW(g_editProc, edit, message, wParam, lParam);
    }
}

} // namespace

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    CreateChild(*this, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, def);
    // What the user can put in; text that the program sets is not bound.
    SendMessageW(WindowOf(*this), EM_SETLIMITTEXT, kMostEntryCharacters, 0);
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(WindowOf(*this), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EntryProc)));
    Place(def);
}

std::string TEdit::Text() const
{
    return TextOf(WindowOf(*this));
}

void TEdit::SetText(const std::string &text)
{
    SetTextOf(WindowOf(*this), text);
}
