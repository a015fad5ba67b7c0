// factorial.exe as a user meets it, driven from another process through
// window messages, as Windows' own accessibility and test tools do. Every
// wait is bounded and waits on something: the process, or a message that the
// program has answered.
//   window_tests.exe PATH-TO-factorial.exe [gtest flags]
//   window_tests.exe PATH-TO-factorial.exe --captions | --calculate-button
//       prints the captions of the running program's result labels, or the
//       screen point at the middle of its "Вычислить"
//   SOAK_ACTIONS=N [SOAK_SEED=K] window_tests.exe PATH --gtest_filter=Soak.*
//       a seeded session of N random actions, reporting as it goes
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include "BehaviourTable.h"
#include "ReferenceInteger.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

std::wstring g_program;

constexpr DWORD kPatience = 10000; // ms for anything the program is asked to do

// The program's controls by the IDs that the form gives them, in the order
// of its description.
enum Control { Label1 = 100, Label2, Label3, Edit1, Button1, BitBtn1 };

std::string Narrow(const std::wstring &text)
{
    std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                                    nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(),
                        static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow;
}

std::wstring Widen(const std::string &text)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                                   nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()));
    return wide;
}

bool SetClipboardText(const std::wstring &text)
{
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    bool set = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!set) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return set;
}

// The text of a window of another process, which only a message can read.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatience, &length)) {
        return L"<no answer>";
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        kPatience, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT BoundsOf(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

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

void PostKey(HWND window, UINT key, wchar_t character)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    if (character != 0) {
        PostMessageW(window, WM_CHAR, character, 1);
    }
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

struct Box
{
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
    bool icon = false;
    std::vector<std::wstring> buttons;
    RECT bounds{};
};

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
        // The main window, once it is shown.
        for (DWORD waited = 0; window == nullptr && waited < kPatience; waited += 20) {
            EnumThreadWindows(m_process.dwThreadId, FindShown, reinterpret_cast<LPARAM>(&window));
            if (window == nullptr && WaitForSingleObject(m_process.hProcess, 20) == WAIT_OBJECT_0) {
                break;
            }
        }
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

    HWND Item(Control id) const { return GetDlgItem(window, id); }
    HANDLE Process() const { return m_process.hProcess; }
    std::string Text(Control id) const { return Narrow(TextOf(Item(id))); }

    // Waits until every message posted to the program before has been
    // handled: a selection posted after them is seen only then.
    void Sync() const
    {
        const HWND edit = Item(Edit1);
        SendMessageTimeoutW(edit, EM_SETSEL, 0, 0, SMTO_ABORTIFHUNG, kPatience, nullptr);
        PostMessageW(edit, EM_SETSEL, 0, 1);
        for (DWORD waited = 0; waited < kPatience; waited += 20) {
            DWORD_PTR selection = 0;
            SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kPatience, &selection);
            if (selection == MAKELONG(0, 1) || TextOf(edit).empty()) {
                return;
            }
            WaitForSingleObject(m_process.hProcess, 20);
        }
        ADD_FAILURE() << "the program did not get round to its messages";
    }

    void Enter(const std::string &entry) const
    {
        const int length = MultiByteToWideChar(CP_UTF8, 0, entry.c_str(), static_cast<int>(entry.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, entry.c_str(), static_cast<int>(entry.size()), wide.data(), length);
        SendMessageTimeoutW(Item(Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG,
                            kPatience, nullptr);
    }

    // Presses "Вычислить" as a click does; a box it opens stays open.
    void Calculate() const { PostMessageW(Item(Button1), BM_CLICK, 0, 0); }

    // The box that the program has open, waited for.
    std::optional<Box> WaitForBox() const
    {
        for (DWORD waited = 0; waited < kPatience; waited += 20) {
            HWND found = nullptr;
            EnumThreadWindows(m_process.dwThreadId, FindBox, reinterpret_cast<LPARAM>(&found));
            if (found != nullptr) {
                return Read(found);
            }
            if (WaitForSingleObject(m_process.hProcess, 20) == WAIT_OBJECT_0) {
                break;
            }
        }
        return std::nullopt;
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
    static BOOL CALLBACK FindShown(HWND candidate, LPARAM found)
    {
        if (IsWindowVisible(candidate) && ClassOf(candidate) == L"TForm") {
            *reinterpret_cast<HWND *>(found) = candidate;
            return FALSE;
        }
        return TRUE;
    }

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

    static Box Read(HWND window)
    {
        Box box;
        box.window = window;
        box.caption = TextOf(window);
        box.bounds = BoundsOf(window);
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) {
                continue;
            }
            const std::wstring kind = ClassOf(child);
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
            if (kind == L"Static" || kind == L"STATIC") {
                if ((style & SS_TYPEMASK) == SS_ICON) {
                    DWORD_PTR icon = 0;
                    SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kPatience, &icon);
                    box.icon = icon != 0;
                } else if (!TextOf(child).empty()) {
                    box.text = TextOf(child);
                }
            } else if (kind == L"Button" || kind == L"BUTTON") {
                box.buttons.push_back(TextOf(child));
            }
        }
        return box;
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

// Keys typed as a user types them, into whatever has the keyboard.
void Type(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> input;
    for (const WORD key : keys) {
        for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT one{};
            one.type = INPUT_KEYBOARD;
            one.ki.wVk = key;
            one.ki.dwFlags = flags;
            input.push_back(one);
        }
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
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

TEST(Window, OpensAsDesignedWithEmptyTextsAndTheFocusInTheEntry)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    EXPECT_EQ(Narrow(TextOf(program.window)), "Лаб.раб.№10 гр.384961 Тарвилон");
    EXPECT_EQ(Describe(BoundsOf(program.window)), "192,114 338x146");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(program.window, GWL_STYLE));
    for (const DWORD part : {DWORD{WS_CAPTION}, DWORD{WS_SYSMENU}, DWORD{WS_THICKFRAME}, DWORD{WS_MINIMIZEBOX},
                             DWORD{WS_MAXIMIZEBOX}}) {
        EXPECT_EQ(style & part, part) << std::hex << part;
    }

    struct Expected
    {
        Control id;
        const wchar_t *kind;
        const char *text;
        const char *place; // labels size themselves, so their size is left out
    };
    for (const Expected &control : {Expected{Label1, L"Static", "N:", "8,8"}, Expected{Label2, L"Static", "", "8,48"},
                                    Expected{Label3, L"Static", "", "8,80"}, Expected{Edit1, L"Edit", "", "32,8 81x24"},
                                    Expected{Button1, L"Button", "Вычислить", "128,8 105x25"},
                                    Expected{BitBtn1, L"Button", "&Close", "240,8 81x25"}}) {
        SCOPED_TRACE(control.id);
        const HWND item = program.Item(control.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(CompareStringOrdinal(ClassOf(item).c_str(), -1, control.kind, -1, TRUE), CSTR_EQUAL);
        EXPECT_EQ(program.Text(control.id), control.text);
        const std::string place = Describe(PlaceOf(item));
        EXPECT_EQ(place.substr(0, std::string(control.place).size()), control.place);
    }
    EXPECT_EQ(program.FocusOnceOn(program.Item(Edit1)), program.Item(Edit1));
    EXPECT_EQ(GetNextDlgTabItem(program.window, program.Item(Edit1), FALSE), program.Item(Button1));
    EXPECT_EQ(GetNextDlgTabItem(program.window, program.Item(Button1), FALSE), program.Item(BitBtn1));
    EXPECT_EQ(GetNextDlgTabItem(program.window, program.Item(BitBtn1), FALSE), program.Item(Edit1));
}

// Every row of the table of behaviour that the Qt suite answers too.
TEST(Window, EveryEntryGivesItsResultsOrItsBoxAndABoxLeavesTheResults)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    std::string shown2;
    std::string shown3;
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        const std::string &entry = row[1];
        SCOPED_TRACE(row[0] + ": entry '" + entry + "'");
        program.Enter(entry);
        program.Calculate();
        if (row[4].empty()) {
            program.Sync();
            EXPECT_EQ(program.Text(Label2), row[2]);
            EXPECT_EQ(program.Text(Label3), row[3]);
            shown2 = row[2];
            shown3 = row[3];
            continue;
        }
        const std::optional<Box> box = program.WaitForBox();
        ASSERT_TRUE(box.has_value()) << "no box";
        EXPECT_EQ(Narrow(box->text), row[4]);
        EXPECT_EQ(box->caption, L"factorial");
        EXPECT_EQ(box->icon, row[5] == "stop");
        EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_FALSE(IsWindowEnabled(program.window)) << "the window stays usable under the box";
        // Centred on the screen.
        const RECT work = WorkArea(program.window);
        EXPECT_LE(std::abs((box->bounds.left + box->bounds.right) - (work.left + work.right)), 2);
        EXPECT_LE(std::abs((box->bounds.top + box->bounds.bottom) - (work.top + work.bottom)), 2);
        program.CloseBox(*box, row[6] == "Enter" ? VK_RETURN : VK_ESCAPE);
        EXPECT_TRUE(IsWindowEnabled(program.window));
        EXPECT_EQ(program.Text(Label2), shown2);
        EXPECT_EQ(program.Text(Label3), shown3);
        EXPECT_EQ(program.Text(Edit1), entry);
        // A click gave the button the focus, and it has it back.
        EXPECT_EQ(program.FocusAfterBox(program.Item(Button1)), program.Item(Button1)) << "the focus is not back";
    }
}

// The rows of pastes that the Qt suite answers too: a paste at the end of
// the entry brings the clipboard's text up to its first line break.
TEST(Window, APasteBringsItsFirstLineOnly)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    for (const BehaviourRow &row : ReadBehaviour("pastes.tsv", 4)) {
        SCOPED_TRACE(row[0]);
        program.Enter(row[1]);
        ASSERT_TRUE(SetClipboardText(Widen(row[2])));
        DWORD_PTR end = 0;
        SendMessageTimeoutW(program.Item(Edit1), WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatience, &end);
        SendMessageTimeoutW(program.Item(Edit1), EM_SETSEL, end, static_cast<LPARAM>(end), SMTO_ABORTIFHUNG, kPatience,
                            nullptr);
        SendMessageTimeoutW(program.Item(Edit1), WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, kPatience, nullptr);
        EXPECT_EQ(program.Text(Edit1), row[3]);
    }
}

TEST(Window, EnterAndEscapeInTheEntryDoNothing)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    program.Enter("5");
    PostKey(program.Item(Edit1), VK_RETURN, L'\r');
    PostKey(program.Item(Edit1), VK_ESCAPE, L'\x1b');
    program.Sync();
    EXPECT_EQ(program.Text(Label2), "");
    EXPECT_EQ(program.Text(Label3), "");
    EXPECT_TRUE(IsWindowVisible(program.window));
    HWND box = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(program.window, nullptr), [](HWND w, LPARAM found) {
        if (IsWindowVisible(w) && ClassOf(w) == L"#32770") {
            *reinterpret_cast<HWND *>(found) = w;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&box));
    EXPECT_EQ(box, nullptr);
}

TEST(Window, EnterPressesTheFocusedButton)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    program.Enter("5");
    PostKey(program.Item(Edit1), VK_TAB, 0);
    program.Sync();
    ASSERT_EQ(program.FocusOnceOn(program.Item(Button1)), program.Item(Button1));
    PostKey(program.Item(Button1), VK_RETURN, L'\r');
    program.Sync();
    EXPECT_EQ(program.Text(Label2), "n!=120 (рекурсия)");
    EXPECT_EQ(program.Text(Label3), "n!=120");
    PostKey(program.Item(Button1), VK_TAB, 0);
    program.Sync();
    ASSERT_EQ(program.FocusOnceOn(program.Item(BitBtn1)), program.Item(BitBtn1));
    PostKey(program.Item(BitBtn1), VK_RETURN, L'\r');
    EXPECT_EQ(program.Exit(), std::optional<DWORD>(0));
}

// The rows of keys that the Qt suite answers too.
TEST(Window, KeysDoWhatTheSharedTableSays)
{
    for (const BehaviourRow &row : ReadBehaviour("keys.tsv", 4)) {
        SCOPED_TRACE(row[0]);
        const Program program;
        ASSERT_NE(program.window, nullptr);
        program.Enter("5");
        HWND target = program.Item(Edit1);
        if (row[1] == "Button1") {
            PostKey(target, VK_TAB, 0);
            program.Sync();
            target = program.Item(Button1);
        }
        ASSERT_EQ(program.FocusOnceOn(target), target);
        const UINT key = row[2] == "Escape" ? VK_ESCAPE : row[2] == "Space" ? VK_SPACE : VK_RETURN;
        // The keypad's Enter is Return with the extended-key bit.
        const LPARAM extended = row[2] == "KeypadEnter" ? 0x01000000 : 0;
        PostMessageW(target, WM_KEYDOWN, key, 1 | extended);
        PostMessageW(target, WM_CHAR, key == VK_ESCAPE ? L'\x1b' : key == VK_SPACE ? L' ' : L'\r', 1 | extended);
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001) | extended);
        program.Sync();
        EXPECT_EQ(program.Text(Label3), row[3] == "calculates" ? "n!=120" : "");
        EXPECT_TRUE(IsWindowVisible(program.window));
    }
}

TEST(Window, ResizingMovesNoControl)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    std::vector<std::string> before;
    for (const Control id : {Label1, Label2, Label3, Edit1, Button1, BitBtn1}) {
        before.push_back(Describe(PlaceOf(program.Item(id))));
    }
    for (const SIZE size : {SIZE{600, 400}, SIZE{150, 80}}) {
        SetWindowPos(program.window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        program.Sync();
        const RECT bounds = BoundsOf(program.window);
        EXPECT_EQ(bounds.right - bounds.left, size.cx);
        std::vector<std::string> after;
        for (const Control id : {Label1, Label2, Label3, Edit1, Button1, BitBtn1}) {
            after.push_back(Describe(PlaceOf(program.Item(id))));
        }
        EXPECT_EQ(after, before);
    }
}

TEST(Window, ALongEntryGivesABoxCutToTheScreenThatCopiesWhole)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    // Long enough to be cut; Wine's edit control takes seconds for each
    // further ten thousand characters.
    const std::string entry(20000, '7');
    const std::string message = "'" + entry + "' is not a valid integer value.";
    program.Enter(entry);
    program.Calculate();
    const std::optional<Box> box = program.WaitForBox();
    ASSERT_TRUE(box.has_value());
    const std::string shown = Narrow(box->text);
    EXPECT_EQ(shown.rfind("'777", 0), 0U);
    EXPECT_NE(shown.find("…"), std::string::npos);
    EXPECT_TRUE(shown.ends_with("7' is not a valid integer value.")) << shown.substr(shown.size() - 40);
    EXPECT_TRUE(Inside(WorkArea(program.window), box->bounds)) << Describe(box->bounds);

    // Ctrl+C in the box, typed, copies the whole message.
    EmptyTheClipboard();
    SetForegroundWindow(box->window);
    INPUT keys[4] = {};
    for (INPUT &key : keys) {
        key.type = INPUT_KEYBOARD;
    }
    // Ctrl held down across the C.
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = 'C';
    keys[2].ki.wVk = 'C';
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
    std::string copied;
    for (DWORD waited = 0; copied.empty() && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        copied = ClipboardText();
    }
    // As Windows' own boxes copy themselves, with the whole message.
    const std::string rule = "---------------------------\r\n";
    const std::string whole = rule + "factorial\r\n" + rule + message + "\r\n" + rule + "OK   \r\n" + rule;
    EXPECT_EQ(copied.size(), whole.size());
    EXPECT_TRUE(copied == whole) << copied.substr(0, 80);

    // And so does Ctrl+Insert.
    EmptyTheClipboard();
    keys[1].ki.wVk = VK_INSERT;
    keys[2].ki.wVk = VK_INSERT;
    SendInput(4, keys, sizeof(INPUT));
    copied.clear();
    for (DWORD waited = 0; copied.empty() && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        copied = ClipboardText();
    }
    EXPECT_TRUE(copied == whole) << copied.substr(0, 80);
    program.CloseBox(*box, VK_RETURN);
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
    const RECT label = BoundsOf(program.Item(Label2));
    PostMessageW(program.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.window),
                 MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2));
    HWND menu = nullptr;
    for (DWORD waited = 0; menu == nullptr && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        menu = FindWindowW(L"#32768", nullptr);
        if (menu != nullptr && !IsWindowVisible(menu)) {
            menu = nullptr;
        }
    }
    ASSERT_NE(menu, nullptr) << "no context menu";
    Type({VK_DOWN, VK_RETURN});
    std::string copied;
    for (DWORD waited = 0; copied.empty() && waited < kPatience; waited += 20) {
        WaitForSingleObject(GetCurrentProcess(), 20);
        copied = ClipboardText();
    }
    EXPECT_EQ(copied, "n!=479001600 (рекурсия)");
}

enum class Way { CloseButton, AltC, CloseBox, AltF4 };

class Closing : public testing::TestWithParam<Way>
{
};

TEST_P(Closing, EndsTheProgramAtOnceWithStatusZero)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    const HWND edit = program.Item(Edit1);
    switch (GetParam()) {
    case Way::CloseButton:
        PostMessageW(program.Item(BitBtn1), BM_CLICK, 0, 0);
        break;
    case Way::AltC:
        // Alt held: bit 29 of the key data.
        PostMessageW(edit, WM_SYSKEYDOWN, 'C', 0x20000001);
        PostMessageW(edit, WM_SYSCHAR, 'c', 0x20000001);
        break;
    case Way::CloseBox:
        PostMessageW(program.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Way::AltF4:
        PostMessageW(edit, WM_SYSKEYDOWN, VK_F4, 0x20000001);
        break;
    }
    EXPECT_EQ(program.Exit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing, testing::Values(Way::CloseButton, Way::AltC, Way::CloseBox, Way::AltF4));

// The design at 144 pixels per inch, as a user who scales the display to
// 150 % sees it; run in a session at that resolution (WINE_LOGPIXELS).
TEST(Window, ScalesItsDesignWithTheResolution)
{
    const Program program;
    ASSERT_NE(program.window, nullptr);
    ASSERT_EQ(GetDpiForWindow(program.window), 144U) << "run this one at 144 pixels per inch";
    EXPECT_EQ(Describe(BoundsOf(program.window)), "288,171 507x219");
    EXPECT_EQ(Describe(PlaceOf(program.Item(Button1))), "192,12 158x38");
    EXPECT_EQ(Describe(PlaceOf(program.Item(Edit1))), "48,12 122x36");
    program.Enter("12");
    program.Calculate();
    program.Sync();
    const RECT client = [&] {
        RECT r{};
        GetClientRect(program.window, &r);
        return r;
    }();
    EXPECT_TRUE(Inside(client, PlaceOf(program.Item(Label2)))) << Describe(PlaceOf(program.Item(Label2)));
}

// What the program holds of Windows' resources: its GDI and USER objects,
// which a leak per box or per caption makes grow (Wine counts neither, and
// answers 0), and its private bytes.
struct Holdings
{
    DWORD gdi = 0;
    DWORD user = 0;
    double privateMiB = 0;
};

Holdings HoldingsOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory), sizeof memory);
    // The commit charge is the private bytes; Wine fills in only the first.
    return {GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS),
            static_cast<double>(std::max(memory.PagefileUsage, memory.PrivateUsage)) / (1024.0 * 1024.0)};
}

// The twin of the Linux soak: entries, clicks, pastes, keys and boxes in a
// seeded random order, every result and box checked against the reference
// above, and what the program holds reported as it goes; it must stay flat.
TEST(Soak, ARandomSessionKeepsResultsRightAndWhatItHoldsFlat)
{
    const char *count = std::getenv("SOAK_ACTIONS");
    if (count == nullptr) {
        GTEST_SKIP() << "SOAK_ACTIONS=N runs it";
    }
    const int actions = std::atoi(count);
    const char *seedText = std::getenv("SOAK_SEED");
    std::mt19937 random(seedText != nullptr ? static_cast<unsigned>(std::atoi(seedText)) : 1U);
    const auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    const std::vector<std::string> pieces = {"0", "1", "5", "7", "12", "13", "9", "+", "-", "$", "x", "X", "0x", "C",
                                             "f", " ", "  ", "a", "Z", "ж", "Я", "№", "<b>", "%s", "2147483647",
                                             "FFFFFFFF", " ", "٥"};
    const char *const factorials[] = {"1", "1", "2", "6", "24", "120", "720", "5040", "40320", "362880", "3628800",
                                      "39916800", "479001600"};

    const Program program;
    ASSERT_NE(program.window, nullptr);
    SetForegroundWindow(program.window);
    std::string entry;
    std::string shown2;
    std::string shown3;
    int clicks = 0;
    int boxes = 0;
    int refused = 0;
    Holdings warm{};
    const auto report = [&](int done) {
        const Holdings now = HoldingsOf(program.Process());
        std::printf("%6d actions: %d clicks, %d boxes, %d pastes refused; GDI objects %lu, USER objects %lu, private "
                    "%.1f MiB\n", done, clicks, boxes, refused, now.gdi, now.user, now.privateMiB);
        std::fflush(stdout);
        return now;
    };
    const auto expectBox = [&](const std::string &message) {
        const std::optional<Box> box = program.WaitForBox();
        ASSERT_TRUE(box.has_value()) << "no box for '" << message << "'";
        ++boxes;
        EXPECT_EQ(Narrow(box->text), message);
        program.CloseBox(*box, pick(2) == 0 ? VK_RETURN : VK_ESCAPE);
    };
    for (int action = 0; action < actions && !testing::Test::HasFailure(); ++action) {
        switch (pick(10)) {
        case 0:
        case 1: { // a fresh entry that is often a valid N, in any of its forms
            static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
            const int value = pick(41) - 20;
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", value < 0 ? 0 : value);
            entry = std::string(static_cast<std::size_t>(pick(3)), ' ')
                + (value >= 0 && pick(2) == 0 ? std::string(prefixes[pick(5)]) + hex
                                              : (value >= 0 && pick(3) == 0 ? "+" : "") + std::to_string(value));
            program.Enter(entry);
            break;
        }
        case 2: // pieces of anything
            entry = pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))]
                + pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
            program.Enter(entry);
            break;
        case 3: // cleared
            entry.clear();
            program.Enter(entry);
            break;
        case 4: { // a paste at the end, short, or past what the entry holds and refused whole
            const bool huge = pick(4) == 0;
            const std::string piece = huge ? std::string("7") : pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
            std::wstring pasted;
            const int length = MultiByteToWideChar(CP_UTF8, 0, piece.c_str(), static_cast<int>(piece.size()), nullptr, 0);
            std::wstring wide(static_cast<std::size_t>(length), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, piece.c_str(), static_cast<int>(piece.size()), wide.data(), length);
            for (std::size_t i = 0; i < (huge ? 100001U : 1U); ++i) {
                pasted += wide;
            }
            ASSERT_TRUE(SetClipboardText(pasted));
            DWORD_PTR end = 0;
            SendMessageTimeoutW(program.Item(Edit1), WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatience, &end);
            SendMessageTimeoutW(program.Item(Edit1), EM_SETSEL, end, static_cast<LPARAM>(end), SMTO_ABORTIFHUNG,
                                kPatience, nullptr);
            SendMessageTimeoutW(program.Item(Edit1), WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, kPatience, nullptr);
            if (huge) {
                ++refused;
                expectBox("The entry holds at most 100,000 characters, so nothing was added to it.");
            } else {
                program.Sync();
                entry += piece;
            }
            EXPECT_EQ(program.Text(Edit1), entry);
            break;
        }
        default: { // "Вычислить", and what it shows
            ++clicks;
            program.Calculate();
            const std::optional<std::int32_t> value = entry.empty() ? std::nullopt : ReferenceValue(entry);
            if (value && *value <= 12) {
                program.Sync();
                const std::string n = factorials[*value < 0 ? 0 : *value];
                shown2 = "n!=" + n + " (рекурсия)";
                shown3 = "n!=" + n;
            } else {
                expectBox(entry.empty() ? "Введите значение!"
                                        : value ? "Integer overflow." : "'" + entry + "' is not a valid integer value.");
            }
            EXPECT_EQ(program.Text(Label2), shown2) << "entry '" << entry << "'";
            EXPECT_EQ(program.Text(Label3), shown3) << "entry '" << entry << "'";
            break;
        }
        }
        if (action == 1000) {
            warm = report(action);
        } else if (action % 5000 == 0) {
            report(action);
        }
    }
    const Holdings last = report(actions);
    EXPECT_GT(boxes, 0);
    EXPECT_GT(refused, 0);
    if (actions > 1000) {
        // Flat once warm: a handle a box or a caption leaks would add up.
        EXPECT_LE(last.gdi, warm.gdi + 4);
        EXPECT_LE(last.user, warm.user + 4);
        EXPECT_LE(last.privateMiB, warm.privateMiB + 4.0);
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

// What the result labels of the running program read, or where its button is.
int Report(const std::string &what)
{
    const HWND window = FindWindowW(L"TForm", nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    if (what == "--captions") {
        std::printf("%s\n%s\n", Narrow(TextOf(GetDlgItem(window, Label2))).c_str(),
                    Narrow(TextOf(GetDlgItem(window, Label3))).c_str());
    } else {
        const RECT button = BoundsOf(GetDlgItem(window, Button1));
        std::printf("%ld %ld\n", (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc >= 3 && (std::string(argv[2]) == "--captions" || std::string(argv[2]) == "--calculate-button")) {
        return Report(argv[2]);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_tests PROGRAM.exe [--captions | --calculate-button | gtest flags]\n");
        return 2;
    }
    g_program = WindowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
