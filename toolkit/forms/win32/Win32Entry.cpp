// TEdit: a one-line edit control that refuses, whole and with a message,
// what would make it longer than it holds.
#include "Win32Forms.h"

#include "EntryLimit.h"
#include "LineBreaks.h"
#include "TEdit.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

// Every route that inserts, a paste of any kind or an input method's
// commit, takes its text's first line whole or refuses it, where the edit
// control would cut it short, into what could read as another number.
// Typing stops at the limit, which the edit control keeps and reports to
// the form (EN_MAXTEXT), which hands it back to the entry; either way the
// user is told once the edit control is done.
// (The window procedure is replaced rather than subclassed through
// comctl32, which looks its data up on every message the entry gets.)
WNDPROC g_editProc = nullptr; // the edit class's own, the same for every edit

// Puts `text`'s first line in place of the selection as one step that Undo
// takes back, when it fits whole; one that does not is refused, and the
// user is told once the edit control is done. With nothing to bring, the
// selection stays.
void InsertWhole(HWND edit, const std::wstring &text)
{
    const std::wstring line = FirstLine(text);
    if (line.empty()) {
        return;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (!EntryTakes(static_cast<std::size_t>(GetWindowTextLengthW(edit)), end - start, line.size())) {
        TellEntryRefused();
        return;
    }
    CallWindowProcW(g_editProc, edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// Every paste: Ctrl+V, Shift+Insert, the context menu's Paste, and another
// program's WM_PASTE.
void OnPaste(HWND edit)
{
    InsertWhole(edit, ClipboardText(edit));
}

// Whether the program itself is setting the entry's text, which no rule
// binds.
bool g_settingText = false;

// Any other WM_SETTEXT, another program's (UI Automation and MSAA set an
// edit control's value for an assistive technology so), is held to the
// rules as a paste of what it changed: its first line, whole or refused.
// What WM_SETTEXT answers: whether the text was set.
LRESULT OnSetText(HWND edit, LPARAM lParam)
{
    if (g_settingText) {
        return CallWindowProcW(g_editProc, edit, WM_SETTEXT, 0, lParam);
    }
    const std::wstring held = WideTextOf(edit);
    const std::wstring_view now(lParam != 0 ? reinterpret_cast<const wchar_t *>(lParam) : L"");
    const TextChange change = ChangeBetween(held.data(), held.size(), now.data(), now.size());
    const std::optional<TextChange> taken = TakenChange(change, held.size(), now.data());
    if (!taken) {
        TellEntryRefused();
        return FALSE;
    }
    if (*taken == change) {
        return CallWindowProcW(g_editProc, edit, WM_SETTEXT, 0, lParam);
    }
    const std::wstring kept = held.substr(0, taken->start) + std::wstring(now.substr(taken->start, taken->inserted))
        + held.substr(taken->start + taken->replaced);
    return CallWindowProcW(g_editProc, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kept.c_str()));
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

// Whether an input method is composing. Wine's edit control shows the
// composition in its text, and stops it at the limit, which is no refusal:
// the commit is taken or refused whole when it comes.
bool g_composing = false;

// The characters of an input method's commit, while the default IME window
// sends them one by one (WM_IME_CHAR) as the edit control hands the commit
// on to it; they go in together once it is done.
std::wstring *g_committed = nullptr;

LRESULT OnComposition(HWND edit, WPARAM wParam, LPARAM lParam)
{
    if ((lParam & GCS_RESULTSTR) == 0) {
        return CallWindowProcW(g_editProc, edit, WM_IME_COMPOSITION, wParam, lParam);
    }
    // The commit is an insertion: should an edit control insert it itself,
    // it is told at the limit as typing is.
    g_composing = false;
    std::wstring committed;
    g_committed = &committed;
    const LRESULT result = CallWindowProcW(g_editProc, edit, WM_IME_COMPOSITION, wParam, lParam);
    g_committed = nullptr;
    InsertWhole(edit, committed);
    return result;
}

bool IsLineBreak(WPARAM character)
{
    const auto unit = static_cast<wchar_t>(character);
    return FirstLineLength(&unit, 1) == 0;
}

bool Insertable(WPARAM character)
{
    return (character >= 0x20 && character != 0x7F) || IsLineBreak(character);
}

// Characters that wait in the queue together, as an input method's commit
// comes, are one insertion, taken like a paste: up to the first line break,
// whole or not at all. A lone one goes to the edit control as a typed
// character, which it stops at the limit, there and then (Wine's would
// post it again, behind what came after it); a line break never gets into
// the entry.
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
    if (run.size() == 1 && !IsLineBreak(character)) {
        CallWindowProcW(g_editProc, edit, WM_CHAR, character, keyData);
    } else {
        InsertWhole(edit, run);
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
    // Another program's insertion in place of the selection; the entry's
    // own go to the edit control directly.
    case EM_REPLACESEL:
        InsertWhole(edit, lParam != 0 ? reinterpret_cast<const wchar_t *>(lParam) : L"");
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(edit, wParam)) {
            return 0;
        }
        break;
    case WM_IME_STARTCOMPOSITION:
        g_composing = true;
        break;
    case WM_IME_ENDCOMPOSITION:
        g_composing = false;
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

// The edit control stopped typing at its limit.
void OnCommand(UINT code)
{
    if (code == EN_MAXTEXT && !g_composing) {
        TellEntryRefused();
    }
}

std::optional<LRESULT> EntryNotified(TControl & /*control*/, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(HIWORD(wParam));
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    CreateChild(*this, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, def, EntryNotified);
    // What the user can put in; text that the program sets is not bound.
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
