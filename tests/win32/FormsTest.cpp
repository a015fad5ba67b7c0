// The Win32 forms layer from inside the program: what another process cannot
// see of the real TForm1 (its fonts, what its boxes ask the system for) and
// the layer's own conversions. Needs a display.
#include "Win32Forms.h"

#include "TBitBtn.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "EntryLimit.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Box
{
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

std::vector<Box> g_boxes;

int WINAPI RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    g_boxes.push_back(Box{owner, text, caption, type});
    return IDOK;
}

class Win32FormsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "factorial.exe";
        static char *argv[] = {name, nullptr};
        s_application = new TApplication(argc, argv);
        Application->Initialize();
    }

    static void TearDownTestSuite()
    {
        delete s_application;
        s_application = nullptr;
    }

    void SetUp() override
    {
        ShowMessageBox = RecordBox;
        g_boxes.clear();
        Application->CreateForm(Form1);
    }

    void TearDown() override
    {
        delete Form1;
        Form1 = nullptr;
        ShowMessageBox = MessageBoxW;
    }

    static void Calculate(const std::string &entry)
    {
        Form1->Edit1->SetText(entry);
        Form1->Button1->Click();
    }

    static TApplication *s_application;
};

TApplication *Win32FormsTest::s_application = nullptr;

struct Lettering
{
    const char *control;
    int height;
    bool bold;
};

TEST_F(Win32FormsTest, EveryControlHasItsOwnFontThatDrawsCyrillic)
{
    const std::vector<Lettering> expected = {{"Label1", -16, true},  {"Label2", -16, true},  {"Label3", -16, true},
                                             {"Edit1", -13, false},  {"Button1", -16, true}, {"BitBtn1", -16, true}};
    const std::vector<TControl *> controls = {Form1->Label1, Form1->Label2,  Form1->Label3,
                                              Form1->Edit1,  Form1->Button1, Form1->BitBtn1};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].control);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*controls[i]), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        const ScreenDC dc;
        const Selected selected(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        FONTSIGNATURE signature{};
        const int charset = GetTextCharsetInfo(dc, &signature, 0);
        EXPECT_TRUE(charset == RUSSIAN_CHARSET || (signature.fsCsb[0] & FS_CYRILLIC) != 0)
            << Narrow(face) << " has character set " << charset;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        EXPECT_EQ(metrics.tmWeight >= FW_BOLD, expected[i].bold) << Narrow(face);
        // Characters of the designed height in pixels at the window's
        // resolution, to within a pixel of the face's own rounding.
        const int pixels = -expected[i].height * static_cast<int>(GetDpiForWindow(WindowOf(*controls[i]))) / 96;
        EXPECT_LE(std::abs(metrics.tmHeight - metrics.tmInternalLeading - pixels), 1) << Narrow(face);
        // What the system made of the description, for the record.
        std::printf("%s: %s, weight %ld, character set %d\n", expected[i].control, Narrow(face).c_str(),
                    metrics.tmWeight, charset);
    }
}

TEST_F(Win32FormsTest, TabRunsEntryCalculateCloseAndTheLabelNamesTheEntry)
{
    const HWND form = WindowOf(*Form1);
    const HWND edit = WindowOf(*Form1->Edit1);
    EXPECT_EQ(GetNextDlgTabItem(form, nullptr, FALSE), edit);
    EXPECT_EQ(GetNextDlgTabItem(form, edit, FALSE), WindowOf(*Form1->Button1));
    EXPECT_EQ(GetNextDlgTabItem(form, WindowOf(*Form1->Button1), FALSE), WindowOf(*Form1->BitBtn1));
    EXPECT_EQ(GetNextDlgTabItem(form, WindowOf(*Form1->BitBtn1), FALSE), edit);
    // Assistive technology takes the static just before a control as its name.
    EXPECT_EQ(GetWindow(edit, GW_HWNDPREV), WindowOf(*Form1->Label1));
}

TEST_F(Win32FormsTest, TheWindowShowsTheProgramsIcon)
{
    for (const WPARAM which : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(WindowOf(*Form1), WM_GETICON, which, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(colour.bmWidth, which == ICON_BIG ? GetSystemMetrics(SM_CXICON) : GetSystemMetrics(SM_CXSMICON));
    }
}

namespace {

// The colour at the middle of the close button's glyph.
COLORREF InkOfTheGlyph()
{
    const auto icon = reinterpret_cast<HICON>(SendMessageW(WindowOf(*Form1->BitBtn1), BM_GETIMAGE, IMAGE_ICON, 0));
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return CLR_INVALID;
    }
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const RGBQUAD middle = pixels[static_cast<std::size_t>(bitmap.bmHeight / 2 * bitmap.bmWidth + bitmap.bmWidth / 2)];
    return RGB(middle.rgbRed, middle.rgbGreen, middle.rgbBlue);
}

// The colour the button's caption is drawn in, as the theme or the system
// colours say.
COLORREF InkOfTheCaption()
{
    if (HTHEME theme = IsAppThemed() ? OpenThemeData(WindowOf(*Form1->BitBtn1), L"BUTTON") : nullptr) {
        COLORREF ink = 0;
        const bool got = SUCCEEDED(GetThemeColor(theme, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &ink));
        CloseThemeData(theme);
        if (got) {
            return ink;
        }
    }
    return GetSysColor(COLOR_BTNTEXT);
}

} // namespace

// The cross on Close is drawn as the button's caption is, also once the
// system's colours change under the running program.
TEST_F(Win32FormsTest, TheCloseGlyphIsDrawnInTheCaptionsColourAsColoursChange)
{
    EXPECT_EQ(InkOfTheGlyph(), InkOfTheCaption());
    const int element = COLOR_BTNTEXT;
    const COLORREF before = GetSysColor(element);
    const COLORREF changed = before == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    // Windows sends it to every top-level window; Wine to those of others.
    SendMessageW(WindowOf(*Form1), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(InkOfTheGlyph(), InkOfTheCaption());
    SetSysColors(1, &element, &before);
    SendMessageW(WindowOf(*Form1), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(InkOfTheGlyph(), InkOfTheCaption());
}

TEST_F(Win32FormsTest, TheProgramCarriesItsVersion)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(data.size()), data.data()));
    void *value = nullptr;
    UINT length = 0;
    const auto field = [&](const wchar_t *name) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        return VerQueryValueW(data.data(), query.c_str(), &value, &length) ? Narrow(static_cast<const wchar_t *>(value))
                                                                           : std::string("(none)");
    };
    EXPECT_EQ(field(L"FileVersion"), FACTORIAL_VERSION);
    EXPECT_EQ(field(L"ProductVersion"), FACTORIAL_VERSION);
    // The name that Task Manager and the installer show.
    EXPECT_EQ(field(L"FileDescription"), "Factorial");
    EXPECT_EQ(field(L"ProductName"), "Factorial");
    EXPECT_EQ(field(L"LegalCopyright"), "Copyright (c) 2026 factorial developers");
}

TEST_F(Win32FormsTest, LabelsSizeThemselvesToTheirCaption)
{
    Calculate("5");
    RECT narrow;
    GetWindowRect(WindowOf(*Form1->Label3), &narrow);
    Calculate("12");
    RECT wide;
    GetWindowRect(WindowOf(*Form1->Label3), &wide);
    EXPECT_GT(wide.right - wide.left, narrow.right - narrow.left);
    EXPECT_EQ(Form1->Label2->Caption(), "n!=479001600 (рекурсия)");
}

TEST_F(Win32FormsTest, TheErrorBoxAsksForTheStopIconAndThePlainMessageForNone)
{
    Calculate("abc");
    Calculate("");
    ASSERT_EQ(g_boxes.size(), 2U);
    EXPECT_EQ(g_boxes[0].text, L"'abc' is not a valid integer value.");
    EXPECT_EQ(g_boxes[0].caption, Widen(Application->Title()));
    EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(g_boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(g_boxes[0].type & MB_MODEMASK, static_cast<UINT>(MB_APPLMODAL));
    EXPECT_EQ(g_boxes[0].owner, WindowOf(*Form1));
    EXPECT_EQ(g_boxes[1].text, L"Введите значение!");
    EXPECT_EQ(g_boxes[1].type & MB_ICONMASK, 0U);
    EXPECT_EQ(g_boxes[1].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST_F(Win32FormsTest, AHugeMessageGivesABoxTextCutInTheMiddleThatFitsTheScreen)
{
    // The message for a million-character entry. (Wine's edit control takes
    // time that grows with the square of its length, seconds for 100,000
    // characters, so the entry itself is not typed here.)
    Application->ShowException("'" + std::string(1000000, '7') + "' is not a valid integer value");
    ASSERT_EQ(g_boxes.size(), 1U);
    const std::wstring &shown = g_boxes[0].text;
    EXPECT_EQ(shown.rfind(L"'777", 0), 0U);
    EXPECT_NE(shown.find(L'\u2026'), std::wstring::npos);
    EXPECT_TRUE(shown.ends_with(L"7' is not a valid integer value."));
    EXPECT_LT(shown.size(), 20000U);
}

TEST_F(Win32FormsTest, WhateverTheEntryHoldsConvertsAndIsQuotedAsTyped)
{
    SetWindowTextW(WindowOf(*Form1->Edit1), L"1ж №\u00A0");
    EXPECT_EQ(Form1->Edit1->Text(), "1ж №\u00A0");
    Form1->Button1->Click();
    ASSERT_EQ(g_boxes.size(), 1U);
    EXPECT_EQ(g_boxes[0].text, L"'1ж №\u00A0' is not a valid integer value.");

    // A surrogate pair converts to its one character, and an unpaired
    // surrogate, which no UTF-8 can hold, becomes U+FFFD. (Neither is put in
    // the edit control here: Wine's crashes on a surrogate in a TrueType
    // face, where Windows' does not.)
    const wchar_t surrogates[] = {L'1', 0xD835, 0xDFD8, L'2', 0xD800, L'3', 0xDC00, 0};
    EXPECT_EQ(Narrow(surrogates), "1\U0001D7D82\uFFFD3\uFFFD");

    EXPECT_EQ(Narrow(Widen("Лаб.раб.№10")), "Лаб.раб.№10");
    EXPECT_EQ(Widen("\xFF"), L"\uFFFD");
    EXPECT_EQ(Narrow(L""), "");
}

TEST_F(Win32FormsTest, TheEntryTakesUpToItsLimitPastTheEditControlsDefault)
{
    // Past the 32,767 characters that an edit control takes by default, and
    // pasted, which the limit applies to.
    const std::string entry = std::string(40000, '0') + "5";
    const HWND edit = WindowOf(*Form1->Edit1);
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    EXPECT_EQ(Form1->Edit1->Text(), entry);
    EXPECT_EQ(static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)), kMostEntryCharacters);
    Form1->Button1->Click();
    EXPECT_EQ(Form1->Label3->Caption(), "n!=120");
}

// What the message loop would do with the messages waiting.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

struct Paste
{
    const char *name;
    std::wstring clipboard;
    const char *after; // the entry "12" after the paste, or nullptr when refused
};

// A paste goes in whole or not at all. (That one reaching the limit exactly
// goes in is the shared rule's test: Wine's edit control would take seconds
// to insert 100,000 characters.)
TEST_F(Win32FormsTest, APastePastTheLimitIsRefusedWholeWithAMessage)
{
    const std::size_t most = kMostEntryCharacters;
    const Paste pastes[] = {
        {"a short one", L"345", "12345"},
        {"one past the limit", std::wstring(most - 1, L'7'), nullptr},
        {"far past it", std::wstring(10 * most, L'7'), nullptr},
        // The edit control pastes a text's first line only, and so it counts.
        {"a short first line", L"7\r\n" + std::wstring(most, L'7'), "127"},
    };
    const HWND edit = WindowOf(*Form1->Edit1);
    for (const Paste &paste : pastes) {
        SCOPED_TRACE(paste.name);
        g_boxes.clear();
        Form1->Edit1->SetText("12");
        SendMessageW(edit, EM_SETSEL, 2, 2);
        ASSERT_TRUE(CopyToClipboard(edit, paste.clipboard));
        SendMessageW(edit, WM_PASTE, 0, 0);
        Pump();
        if (paste.after != nullptr) {
            EXPECT_EQ(Form1->Edit1->Text(), paste.after);
            EXPECT_TRUE(g_boxes.empty());
            continue;
        }
        EXPECT_EQ(Form1->Edit1->Text(), "12");
        ASSERT_EQ(g_boxes.size(), 1U);
        EXPECT_EQ(g_boxes[0].text, Widen(kEntryFullMessage));
        EXPECT_EQ(g_boxes[0].caption, Widen(Application->Title()));
        EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
    }
}

// Typing stops at the limit, which the edit control itself keeps and tells
// the form of.
TEST_F(Win32FormsTest, TypingPastTheLimitIsToldOnce)
{
    const HWND edit = WindowOf(*Form1->Edit1);
    SendMessageW(WindowOf(*Form1), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_MAXTEXT), reinterpret_cast<LPARAM>(edit));
    EXPECT_TRUE(g_boxes.empty()); // not while the edit control is inserting
    Pump();
    ASSERT_EQ(g_boxes.size(), 1U);
    EXPECT_EQ(g_boxes[0].text, Widen(kEntryFullMessage));
}

TEST_F(Win32FormsTest, TheDesignScalesWithTheResolution)
{
    ScaleControl(*Form1->Button1, 144);
    RECT button;
    GetWindowRect(WindowOf(*Form1->Button1), &button);
    EXPECT_EQ(button.right - button.left, 158); // 105 at 96 dpi
    EXPECT_EQ(button.bottom - button.top, 38);  // 25 at 96 dpi
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(WindowOf(*Form1->Button1), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -24);
}

} // namespace
