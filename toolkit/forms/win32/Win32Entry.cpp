// TEdit: a one-line edit control. Every route that inserts into it asks the
// shared verdict (EntryLimit.h) once and applies the answer.
#include "Win32Forms.h"

#include "EntryLimit.h"
#include "TEdit.h"

#include <string>
#include <string_view>

namespace {

// The window procedure is replaced rather than subclassed through comctl32,
// which looks its data up on every message the entry gets.
WNDPROC g_editProc = nullptr; // the edit class's own, the same for every edit

struct Selection
{
    DWORD start = 0;
    DWORD end = 0;
};

Selection SelectionOf(HWND edit)
{
    Selection selection;
    CallWindowProcW(g_editProc, edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start),
                    reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

std::size_t LengthOf(HWND edit)
{
    return static_cast<std::size_t>(CallWindowProcW(g_editProc, edit, WM_GETTEXTLENGTH, 0, 0));
}

// Puts `text` in place of the selection; as one step that Undo takes back
// where `undoable`.
void ReplaceSelection(HWND edit, const std::wstring &text, WPARAM undoable = TRUE)
{
    CallWindowProcW(g_editProc, edit, EM_REPLACESEL, undoable, reinterpret_cast<LPARAM>(text.c_str()));
}

// An insertion in place of the selection: a paste of any kind, an input
// method's commit, a burst of characters.
void Insert(HWND edit, std::wstring_view brought)
{
    const Selection selection = SelectionOf(edit);
    const Insertion insertion =
        EntryInsertion(LengthOf(edit), selection.end - selection.start, brought.data(), brought.size());
    if (insertion.verdict == Verdict::Take) {
        ReplaceSelection(edit, std::wstring(brought.substr(0, insertion.length)));
    }
}

// Every paste: Ctrl+V, Shift+Insert, the context menu's Paste, and another
// program's WM_PASTE.
void OnPaste(HWND edit)
{
    Insert(edit, ClipboardText(edit));
}

// Whether the program itself is setting the entry's text, which no rule
// binds.
bool g_settingText = false;

// Any other WM_SETTEXT, another program's (UI Automation and MSAA set an
// edit control's value for an assistive technology so), is a change from
// outside. What WM_SETTEXT answers: whether the text was set as asked.
LRESULT OnSetText(HWND edit, LPARAM lParam)
{
    if (g_settingText) {
        return CallWindowProcW(g_editProc, edit, WM_SETTEXT, 0, lParam);
    }
    const std::wstring held = WideTextOf(edit);
    const std::wstring_view now(lParam != 0 ? reinterpret_cast<const wchar_t *>(lParam) : L"");
    const ChangeVerdict change = EntryChange(held.data(), held.size(), now.data(), now.size());
    if (change.verdict != Verdict::Take) {
        return FALSE;
    }
    const std::wstring after = AfterChange(held.data(), held.size(), now.data(), change.taken);
    CallWindowProcW(g_editProc, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(after.c_str()));
    return after == now;
}

// Another program's insertion in place of the selection (the entry's own go
// to the edit control directly) is a change from outside too, to the text
// it would leave: an empty one deletes the selection, as in a plain edit
// control.
void OnReplaceSelection(HWND edit, WPARAM undoable, LPARAM lParam)
{
    const std::wstring held = WideTextOf(edit);
    const Selection selection = SelectionOf(edit);
    std::wstring now = held;
    now.replace(selection.start, selection.end - selection.start,
                lParam != 0 ? reinterpret_cast<const wchar_t *>(lParam) : L"");
    const ChangeVerdict change = EntryChange(held.data(), held.size(), now.data(), now.size());
    if (change.verdict == Verdict::Take) {
        const TextChange &taken = change.taken;
        CallWindowProcW(g_editProc, edit, EM_SETSEL, taken.start, static_cast<LPARAM>(taken.start + taken.replaced));
        ReplaceSelection(edit, now.substr(taken.start, taken.inserted), undoable);
    }
}

// Windows' edit control sends itself WM_PASTE for Shift+Insert; Wine's
// pastes there and then, past the entry's rule. Follow Windows.
bool OnKeyDown(HWND edit, WPARAM key)
{
    const auto down = [](int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; };
    if (key == VK_INSERT && down(VK_SHIFT) && !down(VK_CONTROL) && !down(VK_MENU)) {
        SendMessageW(edit, WM_PASTE, 0, 0);
        return true;
    }
    return false;
}

// The characters of an input method's commit, while the default IME window
// sends them one by one (WM_IME_CHAR) as the edit control hands the commit
// on to it; they go in together once it is done. (Wine's edit control shows
// a composition in its text, where it stops at its limit: no refusal, since
// the commit is judged whole when it comes.)
std::wstring *g_committed = nullptr;

LRESULT OnComposition(HWND edit, WPARAM wParam, LPARAM lParam)
{
    if ((lParam & GCS_RESULTSTR) == 0) {
        return CallWindowProcW(g_editProc, edit, WM_IME_COMPOSITION, wParam, lParam);
    }
    std::wstring committed;
    g_committed = &committed;
    const LRESULT result = CallWindowProcW(g_editProc, edit, WM_IME_COMPOSITION, wParam, lParam);
    g_committed = nullptr;
    Insert(edit, committed);
    return result;
}

// Control characters are the edit control's commands (Backspace, Ctrl+A);
// a line break is a character to judge, which never gets in.
bool Insertable(WPARAM character)
{
    const auto unit = static_cast<wchar_t>(character);
    return (character >= 0x20 && character != 0x7F) || FirstLineLength(&unit, 1) == 0;
}

// A typed character, and those that wait in the queue behind it, as an
// input method's commit comes, are one insertion. A single character that
// goes in is typed by the edit control itself, which takes it as typing
// (one Undo for a word).
bool OnCharacter(HWND edit, WPARAM character, LPARAM keyData)
{
    if (!Insertable(character)) {
        return false;
    }
    std::wstring run(1, static_cast<wchar_t>(character));
    MSG next{};
    while (PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE) && next.hwnd == edit
           && (next.message == WM_CHAR || next.message == WM_IME_CHAR) && Insertable(next.wParam)) {
        PeekMessageW(&next, edit, next.message, next.message, PM_REMOVE);
        run += static_cast<wchar_t>(next.wParam);
    }
    const Selection selection = SelectionOf(edit);
    const Insertion insertion = EntryInsertion(LengthOf(edit), selection.end - selection.start, run.data(), run.size());
    if (insertion.verdict == Verdict::Take && run.size() == 1) {
        CallWindowProcW(g_editProc, edit, WM_CHAR, character, keyData);
    } else if (insertion.verdict == Verdict::Take) {
        ReplaceSelection(edit, run.substr(0, insertion.length));
    }
    return true;
}

LRESULT CALLBACK EntryProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_PASTE:
        OnPaste(edit);
        return 0;
    case WM_SETTEXT:
        return OnSetText(edit, lParam);
    case EM_REPLACESEL:
        OnReplaceSelection(edit, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(edit, wParam)) {
            return 0;
        }
        break;
    case WM_IME_COMPOSITION:
        return OnComposition(edit, wParam, lParam);
    case WM_IME_CHAR:
        if (g_committed != nullptr) {
            *g_committed += static_cast<wchar_t>(wParam);
            return 0;
        }
        [[fallthrough]];
    case WM_CHAR:
        if (OnCharacter(edit, wParam, lParam)) {
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProcW(g_editProc, edit, message, wParam, lParam);
}

} // namespace

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    CreateChild(*this, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, def, nullptr);
    // Past the edit control's own default of 32,767, so that it never stops
    // what the verdict takes; text that the program sets is not bound.
    SendMessageW(WidgetOf(*this), EM_SETLIMITTEXT, kMostEntryCharacters, 0);
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(WidgetOf(*this), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EntryProc)));
    Place(def);
}

std::string TEdit::Text() const
{
    return TextOf(WidgetOf(*this));
}

void TEdit::SetText(const std::string &text)
{
    g_settingText = true;
    SetTextOf(WidgetOf(*this), text);
    g_settingText = false;
}
