// factorial.exe as a user meets it, driven from another process through
// window messages, as Windows' own accessibility and test tools do. Every
// wait is bounded and waits on something: the process, or a message that the
// program has answered. Controls are found by their names, which layout.tsv
// gives for each role.
//   window_tests.exe PATH-TO-factorial.exe [gtest flags]
//   SOAK_ACTIONS=N [SOAK_SEED=K] window_tests.exe PATH --gtest_filter=Soak.*
//       a seeded session of N random actions, reporting as it goes
#include "ProcessHoldings.h"
#include "WindowReading.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include "BehaviourTable.h"
#include "Layout.h"
#include "ReferenceFacts.h"
#include "ReferenceInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::wstring g_program;

// A child's bounds in its parent's client area.
RECT PlaceOf(HWND child)
{
    RECT bounds = BoundsOf(child);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&bounds), 2);
    return bounds;
}

std::string Describe(const RECT &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x"
        + std::to_string(r.bottom - r.top);
}

std::string Describe(int left, int top, int width, int height)
{
    return Describe(RECT{left, top, left + width, top + height});
}

// Every message a test sends to the program is checked: sent, that it was
// delivered and answered, and its answer; posted, that it was queued.
DWORD_PTR Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    const std::optional<DWORD_PTR> answer = Answer(window, message, wParam, lParam);
    EXPECT_TRUE(answer.has_value()) << "message 0x" << std::hex << message << " was not answered";
    return answer.value_or(0);
}

void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    EXPECT_TRUE(PostMessageW(window, message, wParam, lParam)) << "message 0x" << std::hex << message << " was not posted";
}

// What follows a key's first message may find its window gone, where the
// key closed it, as a user's key up then goes to whatever has the focus:
// only a window that is still there must have queued it.
void PostUnlessGone(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EXPECT_TRUE(PostMessageW(window, message, wParam, lParam) || !IsWindow(window))
        << "message 0x" << std::hex << message << " was not posted to a window that is still there";
}

void PostKey(HWND window, UINT key, wchar_t character)
{
    Post(window, WM_KEYDOWN, key, 1);
    if (character != 0) {
        PostUnlessGone(window, WM_CHAR, character, 1);
    }
    PostUnlessGone(window, WM_KEYUP, key, 0xC0000001);
}

struct Box
{
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
    HWND textControl = nullptr;
    bool icon = false;
    std::vector<std::wstring> buttons;
    RECT bounds{};
};

// What a box's child adds to what the box shows: its icon, its text or a button.
void ReadBoxChild(Box &box, HWND child)
{
    const std::wstring kind = ClassOf(child);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    if (kind == L"Static" || kind == L"STATIC") {
        if ((style & SS_TYPEMASK) == SS_ICON) {
            box.icon = Send(child, STM_GETICON) != 0;
        } else if (!TextOf(child).empty()) {
            box.text = TextOf(child);
            box.textControl = child;
        }
    } else if (kind == L"Button" || kind == L"BUTTON") {
        box.buttons.push_back(TextOf(child));
    }
}

Box ReadBox(HWND window)
{
    Box box;
    box.window = window;
    box.caption = TextOf(window);
    box.bounds = BoundsOf(window);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) {
            ReadBoxChild(box, child);
        }
    }
    return box;
}

// One run of the program, ended when the test ends.
class Program
{
public:
    Program()
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + g_program + L"\"";
        if (!CreateProcessW(g_program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process)) {
            ADD_FAILURE() << "cannot start " << Narrow(g_program) << ": error " << GetLastError();
            return;
        }
        WaitForInputIdle(m_process.hProcess, kPatience);
        window = WaitForThreadWindow(FindMain);
        if (window == nullptr) {
            ADD_FAILURE() << "the program showed no window";
        }
    }

    ~Program()
    {
        if (m_process.hProcess != nullptr) {
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_process.hProcess, 1);
                WaitForSingleObject(m_process.hProcess, kPatience);
            }
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
    }

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The control that plays a role of layout.tsv, by its name.
    HWND Part(const std::string &role) const { return ControlNamed(window, LayoutOf(role).name); }
    HANDLE Process() const { return m_process.hProcess; }
    DWORD Thread() const { return m_process.dwThreadId; }
    std::string Text(const std::string &role) const { return Narrow(TextOf(Part(role))); }

    // Waits until every message posted to the program before has been
    // handled: a mark posted after them is seen only then. The mark is a
    // limit of the entry's own edit control, which nothing else changes
    // (the entry's rule, not that limit, decides what it takes), and which
    // shows whatever the entry holds; it is put back at once.
    void Sync() const
    {
        static DWORD_PTR marks = 0;
        const HWND edit = Part("entry");
        const DWORD_PTR limit = Send(edit, EM_GETLIMITTEXT);
        const DWORD_PTR mark = limit + 1 + ++marks % 1000;
        Post(edit, EM_SETLIMITTEXT, mark);
        for (DWORD waited = 0; waited < kPatience; waited += 20) {
            if (Send(edit, EM_GETLIMITTEXT) == mark) {
                Send(edit, EM_SETLIMITTEXT, limit);
                return;
            }
            WaitForSingleObject(m_process.hProcess, 20);
        }
        ADD_FAILURE() << "the program did not get round to its messages";
    }

    // Sets the entry's text as another program does; the entry holds it.
    void Enter(const std::string &entry) const
    {
        EXPECT_EQ(Send(Part("entry"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(entry).c_str())), TRUE)
            << "the entry did not take '" << entry << "'";
    }

    // Pastes `text` at the end of the entry, as another program's WM_PASTE does.
    bool PasteAtEnd(const std::wstring &text) const
    {
        if (!SetClipboardText(text)) {
            return false;
        }
        const HWND edit = Part("entry");
        const DWORD_PTR end = Send(edit, WM_GETTEXTLENGTH);
        Send(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
        Send(edit, WM_PASTE);
        return true;
    }

    // Presses "Вычислить" as a click does; a box it opens stays open.
    void Calculate() const { Post(Part("calculate"), BM_CLICK); }

    // The box that the program has open, waited for.
    std::optional<Box> WaitForBox() const
    {
        const HWND found = WaitForThreadWindow(FindBox);
        return found != nullptr ? std::optional<Box>(ReadBox(found)) : std::nullopt;
    }

    // The box that the program has open now, if any.
    HWND OpenBox() const
    {
        HWND found = nullptr;
        EnumThreadWindows(m_process.dwThreadId, FindBox, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // Closes a box with a key and waits until the window is back in use.
    void CloseBox(const Box &box, UINT key) const
    {
        PostKey(GetFocusIn(box.window), key, key == VK_RETURN ? L'\r' : L'\x1b');
        for (DWORD waited = 0; IsWindow(box.window) && waited < kPatience; waited += 20) {
            WaitForSingleObject(m_process.hProcess, 20);
        }
        EXPECT_FALSE(IsWindow(box.window)) << "the box stayed open";
        Sync();
    }

    // The focus, once it is on `expected`: a window gets its activation back
    // from a closed box in messages of its own.
    HWND FocusOnceOn(HWND expected, DWORD patience = kPatience) const
    {
        HWND focus = Focus();
        for (DWORD waited = 0; focus != expected && waited < patience; waited += 20) {
            WaitForSingleObject(m_process.hProcess, 20);
            focus = Focus();
        }
        return focus;
    }

    // The focus once the window is active again after a box. Under Wine with
    // no window manager the X server can take the activation away as the box
    // goes, where Windows gives it back; the window is then activated as a
    // user's click would, and must put the focus back itself.
    HWND FocusAfterBox(HWND expected) const
    {
        HWND focus = FocusOnceOn(expected, 2000);
        if (focus != expected && GetForegroundWindow() != window) {
            SetForegroundWindow(window);
            focus = FocusOnceOn(expected);
        }
        return focus;
    }

    HWND Focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(m_process.dwThreadId, &info);
        return info.hwndFocus;
    }

    // The exit status, once the program has ended by itself.
    std::optional<DWORD> Exit() const
    {
        if (WaitForSingleObject(m_process.hProcess, kPatience) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD status = 0;
        GetExitCodeProcess(m_process.hProcess, &status);
        return status;
    }

    HWND window = nullptr;

private:
    // The first visible top-level window of the program's thread that `find` takes, waited for.
    HWND WaitForThreadWindow(WNDENUMPROC find) const
    {
        for (DWORD waited = 0; waited < kPatience; waited += 20) {
            HWND found = nullptr;
            EnumThreadWindows(m_process.dwThreadId, find, reinterpret_cast<LPARAM>(&found));
            if (found != nullptr) {
                return found;
            }
            if (WaitForSingleObject(m_process.hProcess, 20) == WAIT_OBJECT_0) {
                break;
            }
        }
        return nullptr;
    }

    // The main window is the one that no other window owns; a box is owned.
    static BOOL CALLBACK FindMain(HWND candidate, LPARAM found)
    {
        if (IsWindowVisible(candidate) && GetWindow(candidate, GW_OWNER) == nullptr) {
            *reinterpret_cast<HWND *>(found) = candidate;
            return FALSE;
        }
        return TRUE;
    }

    // A message box, of the system's dialog class.
    static BOOL CALLBACK FindBox(HWND candidate, LPARAM found)
    {
        if (IsWindowVisible(candidate) && ClassOf(candidate) == L"#32770") {
            *reinterpret_cast<HWND *>(found) = candidate;
            return FALSE;
        }
        return TRUE;
    }

    HWND GetFocusIn(HWND box) const
    {
        const HWND focus = Focus();
        return focus != nullptr && IsChild(box, focus) ? focus : box;
    }

    PROCESS_INFORMATION m_process{};
};

RECT WorkArea(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

bool Inside(const RECT &outer, const RECT &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Keys typed as a user types them, into whatever has the keyboard, each
// pressed and released; with a modifier (VK_CONTROL, VK_SHIFT) held down
// across them.
void Type(std::initializer_list<WORD> keys, WORD held = 0)
{
    std::vector<INPUT> input;
    const auto add = [&input](WORD key, DWORD flags) {
        INPUT one{};
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = key;
        one.ki.dwFlags = flags;
        input.push_back(one);
    };
    if (held != 0) {
        add(held, 0);
    }
    for (const WORD key : keys) {
        add(key, 0);
        add(key, KEYEVENTF_KEYUP);
    }
    if (held != 0) {
        add(held, KEYEVENTF_KEYUP);
    }
    EXPECT_EQ(SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT)), input.size()) << "keys not sent";
}

// Whatever an earlier test copied is gone.
void EmptyTheClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

std::string ClipboardText()
{
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = Narrow(static_cast<const wchar_t *>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}

// The clipboard's text, once the program has put one there.
std::string WaitForClipboard()
{
    std::string copied;
    for (DWORD waited = 0; copied.empty() && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        copied = ClipboardText();
    }
    return copied;
}

// The Win32 class of each kind of control in layout.tsv.
const wchar_t *ClassOfKind(const std::string &kind)
{
    return kind == "label" ? L"Static" : kind == "entry" ? L"Edit" : L"Button";
}

// A design measure at 144 pixels per inch, rounded as Windows rounds.
int AtOneAndAHalf(int designed)
{
    return static_cast<int>(std::lround(designed * 1.5));
}

TEST(Window, OpensAsDesignedWithEmptyTextsAndTheFocusInTheEntry)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    const LayoutPart window = LayoutOf("window");
    EXPECT_EQ(Narrow(TextOf(program.window)), window.text);
    EXPECT_EQ(Describe(BoundsOf(program.window)), Describe(window.left, window.top, window.width, window.height));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(program.window, GWL_STYLE));
    for (const DWORD part : {DWORD{WS_CAPTION}, DWORD{WS_SYSMENU}, DWORD{WS_THICKFRAME}, DWORD{WS_MINIMIZEBOX},
                             DWORD{WS_MAXIMIZEBOX}}) {
        EXPECT_EQ(style & part, part) << std::hex << part;
    }
    const HWND entry = program.Part("entry");
    EXPECT_EQ(program.FocusOnceOn(entry), entry);
    EXPECT_EQ(GetNextDlgTabItem(program.window, entry, FALSE), program.Part("calculate"));
    EXPECT_EQ(GetNextDlgTabItem(program.window, program.Part("calculate"), FALSE), program.Part("close"));
    EXPECT_EQ(GetNextDlgTabItem(program.window, program.Part("close"), FALSE), entry);
}

// The rows that the Qt suite and the real-window script check too.
TEST(Window, EveryControlSitsWhereTheLayoutPutsItWithItsText)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    for (const LayoutPart &part : LayoutControls()) {
        SCOPED_TRACE(part.role + " (" + part.name + ")");
        const HWND control = program.Part(part.role);
        ASSERT_NE(control, nullptr) << "no control of that name";
        EXPECT_EQ(CompareStringOrdinal(ClassOf(control).c_str(), -1, ClassOfKind(part.kind), -1, TRUE), CSTR_EQUAL);
        EXPECT_EQ(program.Text(part.role), part.text);
        const RECT place = PlaceOf(control);
        if (part.kind == "label") { // it sizes itself, so only its place is fixed
            EXPECT_EQ(std::to_string(place.left) + "," + std::to_string(place.top),
                      std::to_string(part.left) + "," + std::to_string(part.top));
        } else {
            EXPECT_EQ(Describe(place), Describe(part.left, part.top, part.width, part.height));
        }
    }
}

// What a box shows and does, and what the window is while it is open.
void ExpectBoxAsTheTableSays(const Program &program, const Box &box, const BehaviourRow &row)
{
    EXPECT_EQ(Narrow(box.text), row[4]);
    EXPECT_EQ(box.caption, L"factorial");
    EXPECT_EQ(box.icon, row[5] == "stop");
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(IsWindowEnabled(program.window)) << "the window stays usable under the box";
    // Centred on the screen.
    const RECT work = WorkArea(program.window);
    EXPECT_LE(std::abs((box.bounds.left + box.bounds.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((box.bounds.top + box.bounds.bottom) - (work.top + work.bottom)), 2);
}

// Every row of the table of behaviour that the Qt suite answers too.
TEST(Window, EveryEntryGivesItsResultsOrItsBoxAndABoxLeavesTheResults)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    std::string recursive;
    std::string iterative;
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        const std::string &entry = row[1];
        SCOPED_TRACE(row[0] + ": entry '" + entry + "'");
        program.Enter(entry);
        program.Calculate();
        if (row[4].empty()) {
            program.Sync();
            recursive = row[2];
            iterative = row[3];
        } else {
            const std::optional<Box> box = program.WaitForBox();
            ASSERT_TRUE(box.has_value()) << "no box";
            ExpectBoxAsTheTableSays(program, *box, row);
            program.CloseBox(*box, row[6] == "Enter" ? VK_RETURN : VK_ESCAPE);
            EXPECT_TRUE(IsWindowEnabled(program.window));
            EXPECT_EQ(program.Text("entry"), entry);
            // A click gave the button the focus, and it has it back.
            EXPECT_EQ(program.FocusAfterBox(program.Part("calculate")), program.Part("calculate")) << "the focus is not back";
        }
        EXPECT_EQ(program.Text("recursive"), recursive);
        EXPECT_EQ(program.Text("iterative"), iterative);
    }
}

// What the clipboard holds for a row of pastes.
bool PutOnTheClipboard(const std::string &holds, const std::wstring &text)
{
    if (holds == "text") {
        return SetClipboardText(text);
    }
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    bool set = true;
    if (holds == "bitmap") {
        const HDC screen = GetDC(nullptr);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
        ReleaseDC(nullptr, screen);
        // The clipboard owns the bitmap once it has taken it.
        set = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
        if (!set) {
            DeleteObject(bitmap);
        }
    }
    CloseClipboard();
    return set;
}

enum class Route { CtrlV, ShiftInsert, ContextMenu, AnotherProgram, Drop, Commit, SetText, ReplaceSelection };

// Whether `route` brings text of its own rather than the clipboard's.
bool BringsItsOwnText(Route route)
{
    return route == Route::Commit || route == Route::SetText || route == Route::ReplaceSelection;
}

// Keys typed with a modifier held, as a user types them.
void TypeWith(WORD modifier, WORD key)
{
    INPUT keys[4] = {};
    for (INPUT &one : keys) {
        one.type = INPUT_KEYBOARD;
    }
    keys[0].ki.wVk = modifier;
    keys[1].ki.wVk = key;
    keys[2].ki.wVk = key;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = modifier;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(SendInput(4, keys, sizeof(INPUT)), 4U) << "keys not sent";
}

HWND OpenMenu()
{
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

// Pastes with the entry's own menu, as a user's click on Paste does.
void PasteFromTheContextMenu(HWND edit)
{
    const RECT bounds = BoundsOf(edit);
    Post(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(bounds.left + 5, bounds.top + 5));
    for (DWORD waited = 0; OpenMenu() == nullptr && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
    }
    ASSERT_NE(OpenMenu(), nullptr) << "no context menu";
    // Paste by its place, the same in every language: after Undo, a
    // rule, Cut and Copy.
    Type({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    for (DWORD waited = 0; OpenMenu() != nullptr && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
    }
}

// Commits `text` as an input method does: its characters posted while the
// program is busy, so that they wait in its queue together; unless
// `refused`, End and "x" after them.
void CommitAsAnInputMethod(const Program &program, HWND edit, const std::wstring &text, bool refused)
{
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, program.Thread());
    ASSERT_NE(thread, nullptr);
    SuspendThread(thread);
    for (const wchar_t character : text) {
        Post(edit, WM_IME_CHAR, character, 1);
    }
    // Whatever comes next is not part of the commit.
    Post(edit, WM_NULL, 0, 0);
    if (!refused) {
        PostKey(edit, VK_END, 0);
        Post(edit, WM_CHAR, L'x', 1);
    }
    ResumeThread(thread);
    CloseHandle(thread);
}

// Sets the entry's whole text to what it holds with `text` in place of its
// selection, as an assistive technology's set value does through UI
// Automation or MSAA.
void SetTextInPlaceOfTheSelection(HWND edit, const std::wstring &text)
{
    const DWORD_PTR selection = Send(edit, EM_GETSEL);
    std::wstring whole = TextOf(edit);
    whole.replace(LOWORD(selection), HIWORD(selection) - LOWORD(selection), text);
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(whole.c_str()));
}

// Puts what the clipboard holds into the entry by `route`, or `text` as an
// input method commits it. Unless `refused`, End and "x" typed after it tell
// when the program has done with it: the keys come after the route's own
// input, and with no box in the way the "x" lands at the entry's end.
void Insert(const Program &program, Route route, const std::wstring &text, bool refused)
{
    const HWND edit = program.Part("entry");
    switch (route) {
    case Route::CtrlV:
        TypeWith(VK_CONTROL, 'V');
        break;
    case Route::ShiftInsert:
        TypeWith(VK_SHIFT, VK_INSERT);
        break;
    case Route::ContextMenu:
        PasteFromTheContextMenu(edit);
        break;
    case Route::AnotherProgram:
        Send(edit, WM_PASTE, 0, 0);
        break;
    case Route::Drop:
        return;
    case Route::Commit:
        return CommitAsAnInputMethod(program, edit, text, refused);
    case Route::SetText:
        SetTextInPlaceOfTheSelection(edit, text);
        break;
    case Route::ReplaceSelection:
        Send(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        break;
    }
    if (!refused) {
        Type({VK_END, 'X'});
    }
}

// One row of pastes.tsv by one route: what the entry then holds, and a box
// where the row refuses the insertion.
void InsertAsTheRowSays(const Program &program, Route route, const BehaviourRow &row)
{
    const HWND edit = program.Part("entry");
    const std::wstring before = Widen(row[1]);
    const auto selected = static_cast<std::size_t>(std::stoi(row[2]));
    const bool refused = row[6] == "refused";
    program.Enter(row[1]);
    Send(edit, EM_SETSEL, before.size() - selected, static_cast<LPARAM>(before.size()));
    const std::wstring pasted = Widen(row[4]);
    ASSERT_TRUE(PutOnTheClipboard(BringsItsOwnText(route) ? "nothing" : row[3], pasted));
    Insert(program, route, pasted, refused);
    if (refused) {
        const std::optional<Box> box = program.WaitForBox();
        ASSERT_TRUE(box.has_value()) << "no box";
        EXPECT_EQ(Narrow(box->text), kEntryFullText);
        program.CloseBox(*box, VK_RETURN);
        ASSERT_EQ(program.FocusAfterBox(edit), edit) << "the focus is not back";
        EXPECT_EQ(program.Text("entry"), row[5]);
        return;
    }
    std::string now = program.Text("entry");
    for (DWORD waited = 0; !now.ends_with('x') && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        now = program.Text("entry");
    }
    EXPECT_EQ(now, row[5] + "x");
    program.Sync();
    EXPECT_EQ(program.OpenBox(), nullptr);
    if (const std::optional<Box> box = program.OpenBox() != nullptr ? program.WaitForBox() : std::nullopt) {
        program.CloseBox(*box, VK_RETURN);
        program.FocusAfterBox(edit);
    }
}

// Every route that inserts answers every row of the table that the Qt suite
// answers too: the first line, whole or refused with a box, and with nothing
// to bring, nothing changed.
TEST(Window, EveryRouteInsertsAsTheSharedTableSays)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    SetForegroundWindow(program.window);
    const HWND edit = program.Part("entry");
    ASSERT_EQ(program.FocusOnceOn(edit), edit);
    const std::pair<const char *, Route> routes[] = {
        {"Ctrl+V", Route::CtrlV},           {"Shift+Insert", Route::ShiftInsert}, {"the context menu", Route::ContextMenu},
        {"another program's WM_PASTE", Route::AnotherProgram}, {"a drop", Route::Drop},
        {"an input method's commit", Route::Commit}, {"another program's WM_SETTEXT", Route::SetText},
        {"another program's EM_REPLACESEL", Route::ReplaceSelection}};
    for (const auto &[name, route] : routes) {
        if (route == Route::Drop) {
            // RegisterDragDrop marks a drop target with this property.
            EXPECT_EQ(GetPropW(edit, L"OleDropTargetInterface"), nullptr) << "the entry takes drops: test them";
            std::printf("[  SKIPPED ] a drop: the entry is no drop target, as the edit control is none\n");
            continue;
        }
        for (const BehaviourRow &row : ReadBehaviour("pastes.tsv", 7)) {
            SCOPED_TRACE(std::string(name) + ", " + row[0]);
            // An input method, and another program that sets or inserts
            // text, brings only text; with nothing to commit an input method
            // sends nothing.
            if (!BringsItsOwnText(route) || row[3] == "text") {
                ASSERT_NO_FATAL_FAILURE(InsertAsTheRowSays(program, route, row));
            }
        }
    }
}

// What another program deletes is deleted, as in a plain edit control: a
// dictation tool's "delete that" replaces the selection with nothing, or
// sets the text without it.
TEST(Window, AnotherProgramsDeletionIsTaken)
{
    const struct
    {
        const char *name;
        UINT message;
        std::size_t selected; // of the last characters of "123"
        const wchar_t *text;
        const char *after;
    } rows[] = {
        {"EM_REPLACESEL of nothing over a selection", EM_REPLACESEL, 2, L"", "1"},
        {"EM_REPLACESEL of nothing at the caret", EM_REPLACESEL, 0, L"", "123"},
        {"WM_SETTEXT without the selection", WM_SETTEXT, 2, L"1", "1"},
        {"WM_SETTEXT of nothing", WM_SETTEXT, 0, L"", ""},
    };
    const Program program;
    ASSERT_NE(program.window, nullptr);
    const HWND edit = program.Part("entry");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        program.Enter("123");
        Send(edit, EM_SETSEL, 3 - row.selected, 3);
        Send(edit, row.message, TRUE, reinterpret_cast<LPARAM>(row.text));
        EXPECT_EQ(program.Text("entry"), row.after);
        program.Sync();
        EXPECT_EQ(program.OpenBox(), nullptr);
    }
}

// A line break that comes as a typed character stays out of the entry.
TEST(Window, ALineBreakTypedAsACharacterStaysOut)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    for (const wchar_t character : {L'\r', L'\n', L'\u2028', L'\u2029'}) {
        SCOPED_TRACE(static_cast<int>(character));
        program.Enter("5");
        Post(program.Part("entry"), WM_CHAR, character, 1);
        program.Sync();
        EXPECT_EQ(program.Text("entry"), "5");
    }
}

TEST(Window, EnterAndEscapeInTheEntryDoNothing)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    program.Enter("5");
    PostKey(program.Part("entry"), VK_RETURN, L'\r');
    PostKey(program.Part("entry"), VK_ESCAPE, L'\x1b');
    program.Sync();
    EXPECT_EQ(program.Text("recursive"), "");
    EXPECT_EQ(program.Text("iterative"), "");
    EXPECT_TRUE(IsWindowVisible(program.window));
    EXPECT_EQ(program.OpenBox(), nullptr);
}

TEST(Window, EnterPressesTheFocusedButton)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    program.Enter("5");
    PostKey(program.Part("entry"), VK_TAB, 0);
    program.Sync();
    ASSERT_EQ(program.FocusOnceOn(program.Part("calculate")), program.Part("calculate"));
    PostKey(program.Part("calculate"), VK_RETURN, L'\r');
    program.Sync();
    EXPECT_EQ(program.Text("recursive"), "n!=120 (рекурсия)");
    EXPECT_EQ(program.Text("iterative"), "n!=120");
    PostKey(program.Part("calculate"), VK_TAB, 0);
    program.Sync();
    ASSERT_EQ(program.FocusOnceOn(program.Part("close")), program.Part("close"));
    PostKey(program.Part("close"), VK_RETURN, L'\r');
    EXPECT_EQ(program.Exit(), std::optional<DWORD>(0));
}

// Posts a key of keys.tsv as the keyboard would send it.
void PostTableKey(HWND target, const std::string &name)
{
    const UINT key = name == "Escape" ? VK_ESCAPE : name == "Space" ? VK_SPACE : VK_RETURN;
    // The keypad's Enter is Return with the extended-key bit.
    const LPARAM extended = name == "KeypadEnter" ? 0x01000000 : 0;
    Post(target, WM_KEYDOWN, key, 1 | extended);
    Post(target, WM_CHAR, key == VK_ESCAPE ? L'\x1b' : key == VK_SPACE ? L' ' : L'\r', 1 | extended);
    Post(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001) | extended);
}

// The rows of keys that the Qt suite answers too.
TEST(Window, KeysDoWhatTheSharedTableSays)
{
    for (const BehaviourRow &row : ReadBehaviour("keys.tsv", 4)) {
        SCOPED_TRACE(row[0]);
        const Program program;
        ASSERT_NE(program.window, nullptr);
        program.Enter("5");
        const HWND target = program.Part(row[1]);
        if (target != program.Part("entry")) {
            PostKey(program.Part("entry"), VK_TAB, 0);
            program.Sync();
        }
        ASSERT_EQ(program.FocusOnceOn(target), target);
        PostTableKey(target, row[2]);
        program.Sync();
        EXPECT_EQ(program.Text("iterative"), row[3] == "calculates" ? "n!=120" : "");
        EXPECT_TRUE(IsWindowVisible(program.window));
    }
}

// Where every control of the layout is.
std::vector<std::string> PlacesOf(const Program &program)
{
    std::vector<std::string> places;
    for (const LayoutPart &part : LayoutControls()) {
        places.push_back(Describe(PlaceOf(program.Part(part.role))));
    }
    return places;
}

TEST(Window, ResizingMovesNoControl)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    const std::vector<std::string> before = PlacesOf(program);
    for (const SIZE size : {SIZE{600, 400}, SIZE{150, 80}}) {
        EXPECT_TRUE(SetWindowPos(program.window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
        program.Sync();
        const RECT bounds = BoundsOf(program.window);
        EXPECT_EQ(bounds.right - bounds.left, size.cx);
        EXPECT_EQ(PlacesOf(program), before);
    }
}

// A box as Windows' own boxes copy themselves, with the whole message.
std::string CopiedBox(const std::string &message)
{
    const std::string rule = "---------------------------\r\n";
    return rule + "factorial\r\n" + rule + message + "\r\n" + rule + "OK   \r\n" + rule;
}

TEST(Window, ALongEntryGivesABoxCutToTheScreenThatCopiesWhole)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    // Long enough to be cut; Wine's edit control takes seconds for each
    // further ten thousand characters.
    const std::string entry(20000, '7');
    program.Enter(entry);
    program.Calculate();
    const std::optional<Box> box = program.WaitForBox();
    ASSERT_TRUE(box.has_value());
    const std::string shown = Narrow(box->text);
    EXPECT_EQ(shown.rfind("'777", 0), 0U);
    EXPECT_NE(shown.find("…"), std::string::npos);
    EXPECT_TRUE(shown.ends_with("7' is not a valid integer value.")) << shown.substr(shown.size() - 40);
    EXPECT_TRUE(Inside(WorkArea(program.window), box->bounds)) << Describe(box->bounds);

    // Ctrl+C and Ctrl+Insert in the box, typed, copy the whole message.
    const std::string whole = CopiedBox("'" + entry + "' is not a valid integer value.");
    SetForegroundWindow(box->window);
    for (const WORD key : {WORD{'C'}, WORD{VK_INSERT}}) {
        SCOPED_TRACE(key == 'C' ? "Ctrl+C" : "Ctrl+Insert");
        EmptyTheClipboard();
        Type({key}, VK_CONTROL);
        const std::string copied = WaitForClipboard();
        EXPECT_EQ(copied.size(), whole.size());
        EXPECT_TRUE(copied == whole) << copied.substr(0, 80);
    }
    program.CloseBox(*box, VK_RETURN);
}

// The shade of every pixel that a window shows on the screen, row by row.
std::vector<int> ShadesOnScreen(const RECT &bounds)
{
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    std::vector<int> shade(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto *pixels = static_cast<const std::uint32_t *>(bits);
    for (std::size_t i = 0; i < shade.size(); ++i) {
        const std::uint32_t p = pixels[i];
        shade[i] = static_cast<int>(((p >> 16 & 0xFF) * 30 + (p >> 8 & 0xFF) * 59 + (p & 0xFF) * 11) / 100);
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shade;
}

// Where a row of shades has ink, what stands out from the ground: its first
// and last column, or nothing.
std::optional<std::pair<int, int>> InkOfRow(const std::vector<int> &shade, int width, int y, int ground)
{
    std::optional<std::pair<int, int>> ink;
    for (int x = 0; x < width; ++x) {
        if (std::abs(shade[static_cast<std::size_t>(y * width + x)] - ground) > 96) {
            ink = std::pair<int, int>{ink ? ink->first : x, x};
        }
    }
    return ink;
}

// The lines of text that a window shows on the screen, as bands of rows with
// ink, and how wide each is; the ground is the commonest shade.
std::vector<int> DrawnLineWidths(HWND window)
{
    const RECT bounds = BoundsOf(window);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::vector<int> shade = ShadesOnScreen(bounds);
    std::vector<int> count(256);
    for (const int s : shade) {
        ++count[static_cast<std::size_t>(s)];
    }
    const int ground = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    std::vector<int> widths;
    int left = width;
    int right = -1;
    for (int y = 0; y <= height; ++y) {
        const auto ink = y < height ? InkOfRow(shade, width, y, ground) : std::nullopt;
        if (ink) {
            left = std::min(left, ink->first);
            right = std::max(right, ink->second);
        } else if (right >= 0) {
            widths.push_back(right - left + 1);
            left = width;
            right = -1;
        }
    }
    return widths;
}

// A message wider than a box's line is wrapped into lines of about even
// length, with no word left alone on the last: judged by the lines that the
// box really draws on the screen, in the face Wine draws it in, for messages
// on either side of each width at which one more line is needed.
TEST(Window, LongMessagesWrapIntoLinesOfEvenLengthAsDrawn)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    std::size_t mostLines = 0;
    std::string entry = "seven";
    for (int words = 1; words <= 24; ++words, entry += " seven") {
        SCOPED_TRACE(std::to_string(words) + " words");
        program.Enter(entry);
        program.Calculate();
        const std::optional<Box> box = program.WaitForBox();
        ASSERT_TRUE(box.has_value());
        ASSERT_NE(box->textControl, nullptr);
        // Drawn once the box has painted: until its text is all there.
        std::vector<int> widths;
        for (DWORD waited = 0; waited < kPatience; waited += 50) {
            widths = DrawnLineWidths(box->textControl);
            if (!widths.empty()) {
                break;
            }
            WaitForSingleObject(program.Process(), 50);
        }
        ASSERT_FALSE(widths.empty());
        const auto [shortest, longest] = std::minmax_element(widths.begin(), widths.end());
        std::string seen;
        for (const int width : widths) {
            seen += " " + std::to_string(width);
        }
        EXPECT_GE(*shortest * 2, *longest) << "drawn widths:" << seen;
        mostLines = std::max(mostLines, widths.size());
        program.CloseBox(*box, VK_RETURN);
    }
    // The longest messages take three lines, each seen on its own.
    EXPECT_GE(mostLines, 3U);
}

// How wide the ink of a text is, drawn on one line in the message font that
// the system's boxes letter in, at a resolution.
int InkWidthInTheMessageFont(const std::wstring &text, UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const int width = extent.cx + extent.cy; // room for overhangs
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -extent.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ drawnOn = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, extent.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc, extent.cy / 2, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    int left = width;
    int right = -1;
    const auto *pixels = static_cast<const std::uint32_t *>(bits);
    for (int i = 0; i < width * extent.cy; ++i) {
        if ((pixels[i] & 0xFF) < 0x80) {
            left = std::min(left, i % width);
            right = std::max(right, i % width);
        }
    }
    SelectObject(dc, drawnOn);
    DeleteObject(bitmap);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return right - left + 1;
}

// The longest run of a text that no line may break: between blanks and line
// breaks, and up to the "…" of a cut message, where its start and its end
// meet and a line may break.
std::wstring LongestWord(const std::wstring &text)
{
    std::wstring longest;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool cut = i > 0 && text[i - 1] == L'\u2026';
        if (i == text.size() || text[i] == L' ' || text[i] == L'\n' || cut) {
            if (i - start > longest.size()) {
                longest = text.substr(start, i - start);
            }
            start = cut ? i : i + 1;
        }
    }
    return longest;
}

// The lines that a box's text control has drawn, once they are there.
std::vector<int> DrawnLinesOf(const Program &program, const Box &box)
{
    std::vector<int> widths;
    for (DWORD waited = 0; widths.empty() && waited < kPatience; waited += 50) {
        WaitForSingleObject(program.Process(), 50);
        widths = DrawnLineWidths(box.textControl);
    }
    return widths;
}

// Every box draws each word of its message whole: no line of even length is
// narrower than the longest run that cannot be broken, in the rows of boxes
// that every side answers (a long unbroken entry among them), and for an
// entry too long to show, whose box keeps its start and end around an "…".
TEST(Window, EveryBoxDrawsEachWordWhole)
{
    std::vector<std::pair<std::string, std::string>> entries; // name, entry
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        if (!row[4].empty()) {
            entries.emplace_back(row[0], row[1]);
        }
    }
    entries.emplace_back("3,000 x's", std::string(3000, 'x'));
    const Program program;
    ASSERT_NE(program.window, nullptr);
    for (const auto &[name, entry] : entries) {
        SCOPED_TRACE(name);
        program.Enter(entry);
        program.Calculate();
        const std::optional<Box> box = program.WaitForBox();
        ASSERT_TRUE(box.has_value() && box->textControl != nullptr) << "no box";
        if (entry.size() == 3000) {
            EXPECT_NE(box->text.find(L'\u2026'), std::wstring::npos) << Narrow(box->text);
            EXPECT_TRUE(box->text.ends_with(L"x' is not a valid integer value.")) << Narrow(box->text);
        }
        const std::vector<int> drawn = DrawnLinesOf(program, *box);
        ASSERT_FALSE(drawn.empty());
        const std::wstring word = LongestWord(box->text);
        std::string seen;
        for (const int width : drawn) {
            seen += " " + std::to_string(width);
        }
        EXPECT_GE(*std::max_element(drawn.begin(), drawn.end()),
                  InkWidthInTheMessageFont(word, GetDpiForWindow(box->window)))
            << "'" << Narrow(word) << "' is not drawn whole; drawn widths:" << seen;
        program.CloseBox(*box, VK_RETURN);
    }
}

// What a window shows once it has stopped changing on the screen.
std::vector<int> SettledOnScreen(const Program &program, HWND window)
{
    std::vector<int> last = ShadesOnScreen(BoundsOf(window));
    for (DWORD waited = 0; waited < kPatience; waited += 100) {
        WaitForSingleObject(program.Process(), 100);
        std::vector<int> now = ShadesOnScreen(BoundsOf(window));
        if (now == last) {
            break;
        }
        last = std::move(now);
    }
    return last;
}

// A result label shows its whole new text, also where it grows from an
// older one: what it shows is what it draws when asked to draw itself afresh.
TEST(Window, EveryResultIsShownWhole)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        if (!row[4].empty()) {
            continue; // a box, which leaves the results
        }
        SCOPED_TRACE(row[0] + ": entry '" + row[1] + "'");
        program.Enter(row[1]);
        program.Calculate();
        program.Sync();
        for (const char *role : {"recursive", "iterative"}) {
            const HWND label = program.Part(role);
            const std::vector<int> shown = SettledOnScreen(program, label);
            EXPECT_TRUE(RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
            const std::vector<int> afresh = SettledOnScreen(program, label);
            ASSERT_FALSE(afresh.empty());
            EXPECT_TRUE(shown == afresh) << "'" << program.Text(role) << "' is shown in part";
        }
    }
}

// The context menu that the program has open, waited for.
HWND WaitForMenu()
{
    for (DWORD waited = 0; waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu != nullptr && IsWindowVisible(menu)) {
            return menu;
        }
    }
    return nullptr;
}

TEST(Window, AResultCopiesWholeFromItsContextMenu)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    program.Enter("12");
    program.Calculate();
    program.Sync();
    EmptyTheClipboard();
    // Typed keys go to the active window, whose menu it is.
    SetForegroundWindow(program.window);
    const RECT label = BoundsOf(program.Part("recursive"));
    Post(program.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.window),
                 MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2));
    ASSERT_NE(WaitForMenu(), nullptr) << "no context menu";
    Type({VK_DOWN, VK_RETURN});
    EXPECT_EQ(WaitForClipboard(), "n!=479001600 (рекурсия)");
}

// The results are out of the tab order; from either button the context-menu
// key or Shift+F10 opens the form's menu, which copies each of them.
TEST(Window, TheKeyboardCopiesEachResultFromTheFormsMenu)
{
    struct Row
    {
        const char *name;
        bool shiftF10; // or the context-menu key
        std::initializer_list<WORD> inMenu;
        const char *copied;
    };
    for (const Row &row : {Row{"the context-menu key, the first item", false, {VK_RETURN}, "n!=479001600 (рекурсия)"},
                           Row{"Shift+F10, the second item", true, {VK_DOWN, VK_RETURN}, "n!=479001600"}}) {
        SCOPED_TRACE(row.name);
        const Program program;
        ASSERT_NE(program.window, nullptr);
        // As a keyboard user calculates: Tab to "Вычислить" and Enter.
        program.Enter("12");
        const HWND calculate = program.Part("calculate");
        PostKey(program.Part("entry"), VK_TAB, 0);
        program.Sync();
        ASSERT_EQ(program.FocusOnceOn(calculate), calculate);
        PostKey(calculate, VK_RETURN, L'\r');
        program.Sync();
        ASSERT_EQ(program.Text("iterative"), "n!=479001600");
        EmptyTheClipboard();
        // Typed keys go to the active window.
        SetForegroundWindow(program.window);
        for (DWORD waited = 0; GetForegroundWindow() != program.window && waited < kPatience; waited += 20) {
            WaitForSingleObject(GetCurrentProcess(), 20);
        }
        Type({row.shiftF10 ? WORD{VK_F10} : WORD{VK_APPS}}, row.shiftF10 ? WORD{VK_SHIFT} : WORD{0});
        const HWND menu = WaitForMenu();
        ASSERT_NE(menu, nullptr) << "no menu";
        // It opens below the focused control, on the screen.
        EXPECT_GE(BoundsOf(menu).top, BoundsOf(calculate).bottom - 1);
        Type(row.inMenu);
        EXPECT_EQ(WaitForClipboard(), row.copied);
        // The focus stays where it was.
        EXPECT_EQ(program.FocusOnceOn(calculate), calculate);
    }
}

// What assistive technology hears from the program, as a screen reader
// listens: events out of context, which come as messages to this thread.
struct HeardEvent
{
    DWORD event;
    HWND window;
    bool operator==(const HeardEvent &) const = default;
};
std::vector<HeardEvent> g_heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if ((object == OBJID_CLIENT || object == OBJID_WINDOW) && child == CHILDID_SELF) {
        g_heard.push_back(HeardEvent{event, window});
    }
}

// The name that MSAA gives a window's client area.
std::string AccessibleName(HWND window)
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void **>(&accessible)))) {
        return "<no accessible object>";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text = SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr ? Narrow(name) : "<no name>";
    SysFreeString(name);
    accessible->Release();
    return text;
}

// A new result is announced: each result label, a live region, says that it
// changed, once a calculation, and MSAA reads the result as its name.
TEST(Window, ANewResultIsAnnouncedToAssistiveTechnology)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Program program;
    ASSERT_NE(program.window, nullptr);
    g_heard.clear();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Hear,
                                               GetProcessId(program.Process()), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const HWND recursive = program.Part("recursive");
    const HWND iterative = program.Part("iterative");
    const auto times = [](DWORD event, HWND window) {
        return std::count(g_heard.begin(), g_heard.end(), HeardEvent{event, window});
    };
    program.Enter("5");
    program.Calculate();
    program.Sync();
    for (DWORD waited = 0; times(EVENT_OBJECT_LIVEREGIONCHANGED, iterative) == 0 && waited < kPatience; waited += 20) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        WaitForSingleObject(GetCurrentProcess(), 20);
    }
    UnhookWinEvent(hook);
    EXPECT_EQ(times(EVENT_OBJECT_LIVEREGIONCHANGED, recursive), 1);
    EXPECT_EQ(times(EVENT_OBJECT_LIVEREGIONCHANGED, iterative), 1);
    EXPECT_EQ(times(EVENT_OBJECT_LIVEREGIONCHANGED, program.Part("prompt")), 0);
    // Windows sends EVENT_OBJECT_NAMECHANGE for the new text too; Wine 8
    // does not, so it is not asked for here.
    EXPECT_EQ(AccessibleName(recursive), "n!=120 (рекурсия)");
    EXPECT_EQ(AccessibleName(iterative), "n!=120");
    CoUninitialize();
}

enum class Way { CloseButton, AltC, AltCInARussianLayout, CloseBox, AltF4 };

class Closing : public testing::TestWithParam<Way>
{
};

TEST_P(Closing, EndsTheProgramAtOnceWithStatusZero)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    const HWND edit = program.Part("entry");
    switch (GetParam()) {
    case Way::CloseButton:
        Post(program.Part("close"), BM_CLICK, 0, 0);
        break;
    case Way::AltC:
        // Alt held: bit 29 of the key data; the C key: its scan code.
        Post(edit, WM_SYSKEYDOWN, 'C', 0x202E0001);
        PostUnlessGone(edit, WM_SYSCHAR, 'c', 0x202E0001);
        break;
    case Way::AltCInARussianLayout:
        // What the same key gives there: a Cyrillic "с". (Its key down is
        // left out, which the program would translate in this session's
        // layout, not a Russian one.)
        Post(edit, WM_SYSCHAR, L'\u0441', 0x202E0001);
        break;
    case Way::CloseBox:
        Post(program.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Way::AltF4:
        Post(edit, WM_SYSKEYDOWN, VK_F4, 0x20000001);
        break;
    }
    EXPECT_EQ(program.Exit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing, testing::Values(Way::CloseButton, Way::AltC, Way::AltCInARussianLayout,
                                                             Way::CloseBox, Way::AltF4));

// A part's place and size as designed, at 144 pixels per inch.
std::string DesignAt144(const LayoutPart &part)
{
    return Describe(AtOneAndAHalf(part.left), AtOneAndAHalf(part.top), AtOneAndAHalf(part.width),
                    AtOneAndAHalf(part.height));
}

// The design at 144 pixels per inch, as a user who scales the display to
// 150 % sees it; run in a session at that resolution (WINE_LOGPIXELS).
TEST(Window, ScalesItsDesignWithTheResolution)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    ASSERT_EQ(GetDpiForWindow(program.window), 144U) << "run this one at 144 pixels per inch";
    EXPECT_EQ(Describe(BoundsOf(program.window)), DesignAt144(LayoutOf("window")));
    for (const char *role : {"calculate", "entry", "close"}) {
        EXPECT_EQ(Describe(PlaceOf(program.Part(role))), DesignAt144(LayoutOf(role))) << role;
    }
    program.Enter("12");
    program.Calculate();
    program.Sync();
    RECT client{};
    GetClientRect(program.window, &client);
    EXPECT_TRUE(Inside(client, PlaceOf(program.Part("recursive")))) << Describe(PlaceOf(program.Part("recursive")));
}

// At its designed place scaled to the resolution, moved only as far as keeps
// the frame wholly on the work area; run also at 192 pixels per inch on a
// 1024 x 768 screen, where the designed place puts the frame's right edge
// past the screen's.
TEST(Window, OpensWhollyOnTheWorkArea)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    const int dpi = static_cast<int>(GetDpiForWindow(program.window));
    const RECT work = WorkArea(program.window);
    SCOPED_TRACE("at " + std::to_string(dpi) + " pixels per inch on a work area of " + Describe(work));
    const LayoutPart design = LayoutOf("window");
    const int width = MulDiv(design.width, dpi, 96);
    const int height = MulDiv(design.height, dpi, 96);
    const int left = std::max<int>(work.left, std::min<int>(MulDiv(design.left, dpi, 96), work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(MulDiv(design.top, dpi, 96), work.bottom - height));
    EXPECT_EQ(Describe(BoundsOf(program.window)), Describe(RECT{left, top, left + width, top + height}));
    EXPECT_TRUE(Inside(work, BoundsOf(program.window))) << Describe(BoundsOf(program.window));
}

// The twin of the Linux soak: entries, clicks, pastes, keys and boxes in a
// seeded random order, every result and box checked against the references
// of tests/support, and what the program holds reported as it goes.
class WindowSoak
{
public:
    WindowSoak(const Program &program, unsigned seed) : m_program(program), m_random(seed) {}

    // One action, chosen at random.
    void Step()
    {
        switch (Pick(10)) {
        case 0:
        case 1:
            return EnterAFreshNumber();
        case 2:
            return EnterPieces();
        case 3:
            return ClearTheEntry();
        case 4:
            return PasteAtTheEnd();
        default:
            return CalculateAndCheck();
        }
    }

    Holdings Report(int done) const
    {
        const Holdings now = HoldingsOf(m_program.Process(), m_program.Thread());
        std::printf("%6d actions: %d clicks, %d boxes, %d pastes refused; GDI objects %lu (%s), windows %lu, private "
                    "%.1f MiB\n", done, m_clicks, m_boxes, m_refused, now.gdi, now.gdiCounted, now.windows,
                    now.privateMiB);
        std::fflush(stdout);
        return now;
    }

    int Boxes() const { return m_boxes; }
    int Refused() const { return m_refused; }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    std::string Piece()
    {
        static const std::vector<std::string> pieces = {"0", "1", "5", "7", "12", "13", "9", "+", "-", "$", "x", "X",
                                                        "0x", "C", "f", " ", "  ", "a", "Z", "ж", "Я", "№", "<b>",
                                                        "%s", "2147483647", "FFFFFFFF", " ", "٥"};
        return pieces[static_cast<std::size_t>(Pick(static_cast<int>(pieces.size())))];
    }

    void Enter(const std::string &entry)
    {
        m_entry = entry;
        m_program.Enter(entry);
    }

    // A fresh entry that is often a valid N, in any of its forms.
    void EnterAFreshNumber()
    {
        static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
        const int value = Pick(41) - 20;
        const std::string blanks(static_cast<std::size_t>(Pick(3)), ' ');
        if (value >= 0 && Pick(2) == 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", value);
            return Enter(blanks + prefixes[Pick(5)] + hex);
        }
        Enter(blanks + (value >= 0 && Pick(3) == 0 ? "+" : "") + std::to_string(value));
    }

    void EnterPieces() { Enter(Piece() + Piece()); }

    void ClearTheEntry() { Enter(""); }

    // A paste at the end, short, or past what the entry holds and refused whole.
    void PasteAtTheEnd()
    {
        const bool huge = Pick(4) == 0;
        const std::string piece = huge ? std::string(kEntryHoldsAtMost + 1, '7') : Piece();
        ASSERT_TRUE(m_program.PasteAtEnd(Widen(piece)));
        if (huge) {
            ++m_refused;
            ExpectBox(kEntryFullText);
        } else {
            m_program.Sync();
            m_entry += piece;
        }
        EXPECT_EQ(m_program.Text("entry"), m_entry);
    }

    // "Вычислить", and what it shows.
    void CalculateAndCheck()
    {
        ++m_clicks;
        m_program.Calculate();
        const std::optional<std::int32_t> value = m_entry.empty() ? std::nullopt : ReferenceValue(m_entry);
        if (value && *value <= 12) {
            m_program.Sync();
            const std::string n = std::to_string(kReferenceFactorials[*value < 0 ? 0 : *value]);
            m_recursive = "n!=" + n + " (рекурсия)";
            m_iterative = "n!=" + n;
        } else {
            ExpectBox(m_entry.empty() ? "Введите значение!"
                      : value         ? "Integer overflow."
                                      : "'" + m_entry + "' is not a valid integer value.");
        }
        EXPECT_EQ(m_program.Text("recursive"), m_recursive) << "entry '" << m_entry << "'";
        EXPECT_EQ(m_program.Text("iterative"), m_iterative) << "entry '" << m_entry << "'";
    }

    void ExpectBox(const std::string &message)
    {
        const std::optional<Box> box = m_program.WaitForBox();
        ASSERT_TRUE(box.has_value()) << "no box for '" << message << "'";
        ++m_boxes;
        EXPECT_EQ(Narrow(box->text), message);
        m_program.CloseBox(*box, Pick(2) == 0 ? VK_RETURN : VK_ESCAPE);
    }

    const Program &m_program;
    std::mt19937 m_random;
    std::string m_entry;
    std::string m_recursive;
    std::string m_iterative;
    int m_clicks = 0;
    int m_boxes = 0;
    int m_refused = 0;
};

TEST(Soak, ARandomSessionKeepsResultsRightAndWhatItHoldsFlat)
{
    const char *count = std::getenv("SOAK_ACTIONS");
    if (count == nullptr) {
        GTEST_SKIP() << "SOAK_ACTIONS=N runs it";
    }
    const int actions = std::atoi(count);
    const char *seed = std::getenv("SOAK_SEED");
    const Program program;
    ASSERT_NE(program.window, nullptr);
    SetForegroundWindow(program.window);
    WindowSoak soak(program, seed != nullptr ? static_cast<unsigned>(std::atoi(seed)) : 1U);
    std::optional<Holdings> warm;
    int done = 0;
    for (; done < actions && !testing::Test::HasFailure(); ++done) {
        soak.Step();
        if (done == 1000) {
            warm = soak.Report(done);
        } else if (done % 5000 == 0) {
            soak.Report(done);
        }
    }
    const Holdings last = soak.Report(done);
    EXPECT_GT(soak.Boxes(), 0);
    EXPECT_GT(soak.Refused(), 0);
    if (warm) {
        // Flat once warm: a handle a box or a caption leaks would add up.
        EXPECT_LE(last.gdi, warm->gdi + 4);
        EXPECT_LE(last.windows, warm->windows);
        EXPECT_LE(last.privateMiB, warm->privateMiB + 4.0);
    }
}

// The path as Windows sees it: Wine's Z: drive is the Unix root.
std::wstring WindowsPath(const char *path)
{
    std::wstring wide;
    for (const char *c = path; *c != '\0'; ++c) {
        wide += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    }
    return path[0] == '/' ? L"Z:" + wide : wide;
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_tests PROGRAM.exe [gtest flags]\n");
        return 2;
    }
    g_program = WindowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
