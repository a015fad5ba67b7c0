// The Win32 forms layer from inside the program: what another process cannot
// see of the real TForm1 (its fonts, what its boxes ask the system for) and
// the layer's own conversions. Needs a display.
#include "Win32Forms.h"
#include "Win32MessageBox.h"

#include "Clipboard.h"
#include "Layout.h"
#include "ReferenceFacts.h"
#include "WindowParts.h"

#include <gtest/gtest.h>

#include <imm.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// What the application is titled, from the suite's executable's name.
const std::wstring kTitle = L"forms_tests";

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
        Part::Entry().SetText(entry);
        Part::CalculateButton().Click();
    }

    static TApplication *s_application;
};

TApplication *Win32FormsTest::s_application = nullptr;

// The rows of layout.tsv that the Qt suite checks too.
TEST_F(Win32FormsTest, EveryControlHasItsOwnFontThatDrawsCyrillic)
{
    for (const LayoutPart &part : LayoutControls()) {
        SCOPED_TRACE(part.role);
        const HWND control = WidgetOf(Part::ByRole(part.role));
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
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
        EXPECT_EQ(metrics.tmWeight >= FW_BOLD, part.bold) << Narrow(face);
        // Characters of the designed height in pixels at the window's
        // resolution, to within a pixel of the face's own rounding.
        const int pixels = part.pixels * static_cast<int>(GetDpiForWindow(control)) / 96;
        EXPECT_LE(std::abs(metrics.tmHeight - metrics.tmInternalLeading - pixels), 1) << Narrow(face);
        // What the system made of the description, for the record.
        std::printf("%s: %s, weight %ld, character set %d\n", part.name.c_str(), Narrow(face).c_str(),
                    metrics.tmWeight, charset);
    }
}

// Another process finds each control by the name the description gives it,
// as Qt's objectName finds it on Linux.
TEST_F(Win32FormsTest, EveryControlsWindowCarriesItsName)
{
    for (const LayoutPart &part : LayoutControls()) {
        SCOPED_TRACE(part.role);
        EXPECT_EQ(GetPropW(WidgetOf(Part::ByRole(part.role)), Widen(part.name).c_str()),
                  WidgetOf(Part::ByRole(part.role)));
    }
}

TEST_F(Win32FormsTest, TabRunsEntryCalculateCloseAndTheLabelNamesTheEntry)
{
    const HWND form = WidgetOf(*Form1);
    const HWND edit = WidgetOf(Part::Entry());
    const HWND calculate = WidgetOf(Part::CalculateButton());
    const HWND close = WidgetOf(Part::CloseButton());
    EXPECT_EQ(GetNextDlgTabItem(form, nullptr, FALSE), edit);
    EXPECT_EQ(GetNextDlgTabItem(form, edit, FALSE), calculate);
    EXPECT_EQ(GetNextDlgTabItem(form, calculate, FALSE), close);
    EXPECT_EQ(GetNextDlgTabItem(form, close, FALSE), edit);
    // Assistive technology takes the static just before a control as its name.
    EXPECT_EQ(GetWindow(edit, GW_HWNDPREV), WidgetOf(Part::EntryPrompt()));
}

namespace {

// The width of an icon's colour image, 0 when it has none.
LONG IconWidth(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

// An icon's colour image, its pixels row by row from the top.
struct IconPixels
{
    LONG width = 0;
    LONG height = 0;
    std::vector<RGBQUAD> pixels;
};

IconPixels PixelsOf(HICON icon)
{
    IconPixels image;
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return image;
    }
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    image.width = bitmap.bmWidth;
    image.height = bitmap.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    image.pixels.resize(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), image.pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image;
}

// How many pixels of an icon are partly transparent: none in 16 colours,
// where a pixel is drawn or not.
std::ptrdiff_t PartlyTransparentPixels(HICON icon)
{
    const std::vector<RGBQUAD> pixels = PixelsOf(icon).pixels;
    return std::count_if(pixels.begin(), pixels.end(), [](const RGBQUAD &pixel) {
        return pixel.rgbReserved > 0 && pixel.rgbReserved < 255;
    });
}

} // namespace

// The window's icons, at the system's sizes; the large one at 32 x 32 the
// full-colour image, whose round corners are smoothed, where the display
// has the colours.
TEST_F(Win32FormsTest, TheWindowShowsTheProgramsIcon)
{
    for (const WPARAM which : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(WidgetOf(*Form1), WM_GETICON, which, 0));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(IconWidth(icon), which == ICON_BIG ? GetSystemMetrics(SM_CXICON) : GetSystemMetrics(SM_CXSMICON));
    }
    const auto large = reinterpret_cast<HICON>(SendMessageW(WidgetOf(*Form1), WM_GETICON, ICON_BIG, 0));
    const HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(depth, 4) << "a display of 16 colours";
    ASSERT_EQ(IconWidth(large), 32) << "run at 96 pixels per inch";
    EXPECT_GT(PartlyTransparentPixels(large), 0);
}

namespace {

// An icon group as resources keep it: a header, then an entry an image,
// naming the RT_ICON resource that holds it.
#pragma pack(push, 2)
struct IconGroupHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
struct IconGroupEntry
{
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

} // namespace

// One image of the icon resource: a PNG at 64 pixels and up; below, a
// bitmap of its size in 32-bit colour, and at 32 x 32 also one in 16 colours
// (whose id goes to `sixteenColours`).
void CheckIconImage(HINSTANCE instance, const IconGroupEntry &entry, int size, WORD &sixteenColours)
{
    const HRSRC image = FindResourceW(instance, MAKEINTRESOURCEW(entry.id), RT_ICON);
    ASSERT_NE(image, nullptr) << size;
    const auto *bytes = static_cast<const BYTE *>(LockResource(LoadResource(instance, image)));
    static constexpr BYTE kPng[] = {0x89, 'P', 'N', 'G'};
    if (std::memcmp(bytes, kPng, sizeof kPng) == 0) {
        EXPECT_GE(size, 64) << "a PNG image at " << size;
        return;
    }
    BITMAPINFOHEADER bitmap{};
    std::memcpy(&bitmap, bytes, sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, size);
    EXPECT_EQ(bitmap.biHeight, 2 * size); // the colours and the mask
    if (bitmap.biBitCount == 4) {
        EXPECT_EQ(size, 32);
        EXPECT_EQ(entry.colourCount, 16);
        sixteenColours = entry.id;
    } else {
        EXPECT_EQ(bitmap.biBitCount, 32) << size;
    }
}

// The icon as the system loads it at a size: drawn at that size.
void CheckLoadedIcon(HINSTANCE instance, int size)
{
    const auto icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    EXPECT_EQ(IconWidth(icon), size);
    DestroyIcon(icon);
}

// The one icon resource holds every size that Windows picks from, each
// drawn at its size, and the 32 x 32 twice: in 16 colours, as designed, and
// in full colour, which the system takes at 32 x 32 where the display has
// more colours than 16.
TEST_F(Win32FormsTest, TheIconResourceHoldsEverySizeAnd32In16ColoursAndInFullColour)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(instance, L"MAINICON", RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto *directory = static_cast<const BYTE *>(LockResource(LoadResource(instance, group)));
    IconGroupHeader header{};
    std::memcpy(&header, directory, sizeof header);
    std::vector<int> sizes;
    WORD sixteenColours = 0;
    for (WORD i = 0; i < header.count; ++i) {
        IconGroupEntry entry{};
        std::memcpy(&entry, directory + sizeof header + i * sizeof entry, sizeof entry);
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        ASSERT_NO_FATAL_FAILURE(CheckIconImage(instance, entry, sizes.back(), sixteenColours));
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 32, 40, 48, 64, 128, 256}));
    ASSERT_NE(sixteenColours, 0);
    auto *entries = const_cast<BYTE *>(directory);
    const int chosen = LookupIconIdFromDirectoryEx(entries, TRUE, 32, 32, LR_DEFAULTCOLOR);
    EXPECT_NE(chosen, sixteenColours) << "the full-colour image at 32 x 32";
    for (const int size : sizes) {
        ASSERT_NO_FATAL_FAILURE(CheckLoadedIcon(instance, size));
    }
}

namespace {

// Which pixels of an icon it draws, by its mask, row by row from the top.
std::vector<bool> DrawnPixelsOf(HICON icon, LONG &size)
{
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return {};
    }
    BITMAP bitmap{};
    GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
    size = bitmap.bmWidth;
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<RGBQUAD> mask(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmMask, 0, static_cast<UINT>(bitmap.bmHeight), mask.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    std::vector<bool> drawn;
    for (const RGBQUAD &pixel : mask) {
        drawn.push_back(pixel.rgbRed == 0); // black in the mask: drawn
    }
    return drawn;
}

// The colour at the middle of the close button's glyph.
COLORREF InkOfTheGlyph()
{
    const IconPixels glyph = PixelsOf(
        reinterpret_cast<HICON>(SendMessageW(WidgetOf(Part::CloseButton()), BM_GETIMAGE, IMAGE_ICON, 0)));
    if (glyph.pixels.empty()) {
        return CLR_INVALID;
    }
    const RGBQUAD middle = glyph.pixels[static_cast<std::size_t>(glyph.height / 2 * glyph.width + glyph.width / 2)];
    return RGB(middle.rgbRed, middle.rgbGreen, middle.rgbBlue);
}

} // namespace

// The cross on Close at 96 pixels per inch, as the shared design draws it
// in its 16 units: two strokes from 4 to 12, 2 wide with round ends, so ink
// from 3 to 13 each way, each stroke the other mirrored left to right.
TEST_F(Win32FormsTest, TheCloseGlyphIsTheDesignsCross)
{
    ShowCloseGlyph(Part::CloseButton().Native(), USER_DEFAULT_SCREEN_DPI);
    LONG size = 0;
    const std::vector<bool> drawn = DrawnPixelsOf(
        reinterpret_cast<HICON>(SendMessageW(WidgetOf(Part::CloseButton()), BM_GETIMAGE, IMAGE_ICON, 0)), size);
    ASSERT_EQ(size, 16);
    ASSERT_EQ(drawn.size(), 256U);
    std::string picture;
    for (LONG y = 0; y < size; ++y) {
        for (LONG x = 0; x < size; ++x) {
            const bool ink = drawn[static_cast<std::size_t>(y * size + x)];
            picture += ink ? '#' : '.';
            EXPECT_EQ(ink, drawn[static_cast<std::size_t>(y * size + (size - 1 - x))]) << x << "," << y;
            EXPECT_TRUE(!ink || (x >= 3 && x < 13 && y >= 3 && y < 13)) << x << "," << y;
        }
        picture += '\n';
    }
    EXPECT_TRUE(drawn[3 * 16 + 3] && drawn[12 * 16 + 12] && drawn[3 * 16 + 12] && drawn[12 * 16 + 3]) << picture;
}

// The cross on Close is drawn as the button's caption is: with no theme,
// in the system's button-text colour, also once that changes under the
// running program.
TEST_F(Win32FormsTest, TheCloseGlyphIsDrawnInTheButtonTextColourAsItChanges)
{
    // No theme for the button: a class list that names none.
    ASSERT_EQ(SetWindowTheme(WidgetOf(Part::CloseButton()), L" ", L" "), S_OK);
    const int element = COLOR_BTNTEXT;
    const COLORREF before = GetSysColor(element);
    for (const COLORREF known : {RGB(0x12, 0x34, 0x56), RGB(0xFE, 0xDC, 0xBA)}) {
        ASSERT_TRUE(SetSysColors(1, &element, &known));
        // Windows sends it to every top-level window; Wine to those of others.
        SendMessageW(WidgetOf(*Form1), WM_SYSCOLORCHANGE, 0, 0);
        EXPECT_EQ(InkOfTheGlyph(), known);
    }
    SetSysColors(1, &element, &before);
    SendMessageW(WidgetOf(*Form1), WM_SYSCOLORCHANGE, 0, 0);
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
    GetWindowRect(WidgetOf(Part::IterativeResult()), &narrow);
    Calculate("12");
    RECT wide;
    GetWindowRect(WidgetOf(Part::IterativeResult()), &wide);
    EXPECT_GT(wide.right - wide.left, narrow.right - narrow.left);
    EXPECT_EQ(Part::RecursiveResult().Caption(), "n!=479001600 (рекурсия)");
}

TEST_F(Win32FormsTest, TheErrorBoxAsksForTheStopIconAndThePlainMessageForNone)
{
    Calculate("abc");
    Calculate("");
    ASSERT_EQ(g_boxes.size(), 2U);
    EXPECT_EQ(g_boxes[0].text, L"'abc' is not a valid integer value.");
    EXPECT_EQ(g_boxes[0].caption, kTitle);
    EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(g_boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(g_boxes[0].type & MB_MODEMASK, static_cast<UINT>(MB_APPLMODAL));
    EXPECT_EQ(g_boxes[0].owner, WidgetOf(*Form1));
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
    SetWindowTextW(WidgetOf(Part::Entry()), L"1ж №\u00A0");
    EXPECT_EQ(Part::Entry().Text(), "1ж №\u00A0");
    Part::CalculateButton().Click();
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
    const HWND edit = WidgetOf(Part::Entry());
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    EXPECT_EQ(Part::Entry().Text(), entry);
    EXPECT_EQ(static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)), kEntryHoldsAtMost);
    Part::CalculateButton().Click();
    EXPECT_EQ(Part::IterativeResult().Caption(), "n!=120");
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
    const std::size_t most = kEntryHoldsAtMost;
    const Paste pastes[] = {
        {"a short one", L"345", "12345"},
        {"one past the limit", std::wstring(most - 1, L'7'), nullptr},
        {"far past it", std::wstring(10 * most, L'7'), nullptr},
        // The edit control pastes a text's first line only, and so it counts.
        {"a short first line", L"7\r\n" + std::wstring(most, L'7'), "127"},
    };
    const HWND edit = WidgetOf(Part::Entry());
    for (const Paste &paste : pastes) {
        SCOPED_TRACE(paste.name);
        g_boxes.clear();
        Part::Entry().SetText("12");
        SendMessageW(edit, EM_SETSEL, 2, 2);
        CopyToClipboard(Narrow(paste.clipboard));
        ASSERT_EQ(ClipboardText(edit), paste.clipboard);
        SendMessageW(edit, WM_PASTE, 0, 0);
        Pump();
        if (paste.after != nullptr) {
            EXPECT_EQ(Part::Entry().Text(), paste.after);
            EXPECT_TRUE(g_boxes.empty());
            continue;
        }
        EXPECT_EQ(Part::Entry().Text(), "12");
        ASSERT_EQ(g_boxes.size(), 1U);
        EXPECT_EQ(g_boxes[0].text, Widen(kEntryFullText));
        EXPECT_EQ(g_boxes[0].caption, kTitle);
        EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
    }
}

// Composes `text` in the window's input method and completes it, as a
// user's composition ends.
void CommitThroughTheInputMethod(HWND edit, const std::wstring &text)
{
    const HIMC context = ImmGetContext(edit);
    ASSERT_NE(context, nullptr);
    ImmSetOpenStatus(context, TRUE);
    ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t *>(text.c_str()),
                                         static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0));
    Pump();
    ASSERT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    ImmReleaseContext(edit, context);
    Pump();
}

// An input method's commit goes in as a paste does: its first line, whole
// or not at all. Committed here through Wine's own input method, as a user's
// composition ends.
TEST_F(Win32FormsTest, AnInputMethodsCommitIsTakenAsAPasteIs)
{
    // Wine's edit control shows a composition in the entry's text, where
    // it stops at the limit; the entry tells of the commit only. (Showing
    // 100,000 characters takes Wine seconds.)
    const struct
    {
        const char *name;
        std::string before;
        std::wstring committed;
        const char *after; // nullptr: refused
    } commits[] = {
        {"a short one", "12", L"345", "12345"},
        {"two lines", "12", L"3\r4", "123"},
        {"a line separator", "12", L"3\u20284", "123"},
        {"one past the limit", "12", std::wstring(kEntryHoldsAtMost - 1, L'7'), nullptr},
    };
    const HWND edit = WidgetOf(Part::Entry());
    SetFocus(edit);
    for (const auto &commit : commits) {
        SCOPED_TRACE(commit.name);
        g_boxes.clear();
        Part::Entry().SetText(commit.before);
        SendMessageW(edit, EM_SETSEL, commit.before.size(), static_cast<LPARAM>(commit.before.size()));
        ASSERT_NO_FATAL_FAILURE(CommitThroughTheInputMethod(edit, commit.committed));
        if (commit.after != nullptr) {
            EXPECT_EQ(Part::Entry().Text(), commit.after);
            EXPECT_TRUE(g_boxes.empty());
            continue;
        }
        EXPECT_TRUE(Part::Entry().Text() == commit.before) << Part::Entry().Text().size() << " characters";
        ASSERT_EQ(g_boxes.size(), 1U);
        EXPECT_EQ(g_boxes[0].text, Widen(kEntryFullText));
    }
}

// Typing at the limit: a character that would pass it is refused, and a
// burst of them (keys held, or typed faster than the program answers) is
// told once. (The entry is filled once: Wine's edit control takes seconds
// to set, select in or type into 100,000 characters. A burst in place of a
// selection is the input method's route of the paste table.)
TEST_F(Win32FormsTest, TypingAtTheLimitIsRefusedAndToldOncePerBurst)
{
    const struct
    {
        const char *name;
        std::wstring typed; // posted together, as a burst waits in the queue
    } rows[] = {{"one character", L"5"}, {"a burst of them", L"567"}};
    const HWND edit = WidgetOf(Part::Entry());
    Part::Entry().SetText(std::string(kEntryHoldsAtMost, '7'));
    SendMessageW(edit, EM_SETSEL, kEntryHoldsAtMost, kEntryHoldsAtMost);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        g_boxes.clear();
        for (const wchar_t character : row.typed) {
            PostMessageW(edit, WM_CHAR, character, 1);
        }
        Pump();
        EXPECT_TRUE(Part::Entry().Text() == std::string(kEntryHoldsAtMost, '7'));
        ASSERT_EQ(g_boxes.size(), 1U);
        EXPECT_EQ(g_boxes[0].text, Widen(kEntryFullText));
    }
}

TEST_F(Win32FormsTest, TheDesignScalesWithTheResolution)
{
    ScaleControl(Part::CalculateButton(), 144);
    RECT button;
    GetWindowRect(WidgetOf(Part::CalculateButton()), &button);
    EXPECT_EQ(button.right - button.left, 158); // 105 at 96 dpi
    EXPECT_EQ(button.bottom - button.top, 38);  // 25 at 96 dpi
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(WidgetOf(Part::CalculateButton()), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -24);
}

} // namespace
