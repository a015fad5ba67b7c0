#include "Win32Forms.h"

#include "Dialogs.h"
#include "TBitBtn.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "EntryLimit.h"


#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

UniqueFont CreateFace(const TFontDef &def, const wchar_t *face, UINT dpi, BYTE charset)
{
    LOGFONTW font{};
    font.lfHeight = Scaled(def.height, dpi);
    font.lfWeight = def.style == fsBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::wstring_view(face).substr(0, LF_FACESIZE - 1).copy(font.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&font));
}

// Whether the font can letter the program's Cyrillic texts at the height
// asked for: a bitmap face comes in a few sizes only, and one far from the
// height would not scale with the display.
bool DrawsCyrillicAt(HFONT font, int height)
{
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    FONTSIGNATURE signature{};
    const int charset = GetTextCharsetInfo(dc, &signature, 0);
    if (charset != RUSSIAN_CHARSET && (signature.fsCsb[0] & FS_CYRILLIC) == 0) {
        return false;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if ((metrics.tmPitchAndFamily & TMPF_VECTOR) != 0) {
        return true; // outlines scale to any height
    }
    const int wanted = std::abs(height);
    return std::abs(metrics.tmHeight - metrics.tmInternalLeading - wanted) <= std::max(1, wanted / 8);
}

// Whether the font mapper gave the face asked for rather than another.
bool IsFace(HFONT font, const wchar_t *face)
{
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    wchar_t realized[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, realized);
    return lstrcmpiW(realized, face) == 0;
}

// The size of a label's caption in its font, as a static control draws it.
SIZE CaptionExtent(HWND label, HFONT font)
{
    const std::wstring text = Widen(TextOf(label));
    // A memory DC measures as the screen does, without the screen's clipping.
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

// A static control repaints itself for a new text or font; only its size is
// ours to keep, and resizing costs far more than measuring, so it is done
// only when the size changes.
void FitToCaption(TLabel &label)
{
    const HWND window = WindowOf(label);
    const SIZE size = CaptionExtent(window, label.Native().font.get());
    RECT now{};
    GetWindowRect(window, &now);
    if (now.right - now.left != size.cx || now.bottom - now.top != size.cy) {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Where a control goes in its form's client area at a resolution.
RECT ScaledPlace(const TControlDef &def, UINT dpi)
{
    const int left = Scaled(def.left, dpi);
    const int top = Scaled(def.top, dpi);
    return RECT{left, top, left + Scaled(def.width, dpi), top + Scaled(def.height, dpi)};
}

// A child window of the control's form, in its place, which finds the
// control again by it.
void CreateChild(TControl &control, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                 const TControlDef &def)
{
    TForm::Impl &form = control.Owner().Native();
    TControl::Impl &impl = control.Native();
    impl.id = form.nextId++;
    const RECT place = ScaledPlace(def, form.dpi);
    impl.window.reset(CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, place.left,
                                      place.top, place.right - place.left, place.bottom - place.top, form.window.get(),
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(impl.id)),
                                      GetModuleHandleW(nullptr), nullptr));
    if (!impl.window) {
        throw std::runtime_error("Cannot create a control");
    }
    SetWindowLongPtrW(impl.window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
}

// How many characters a paste into a one-line edit brings: the clipboard's
// text up to its first line break, where the edit control stops.
std::size_t PastedLength(HWND edit)
{
    std::size_t length = 0;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(edit)) {
        return 0;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::wstring_view whole(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
            length = std::min(whole.size(), whole.find_first_of(L"\r\n"));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}

// The entry refuses a paste that would make it longer than it holds whole,
// where the edit control would cut it short, into what could read as
// another number. Typing stops at the limit, which the edit control keeps,
// and the form hears of it (EN_MAXTEXT); either way the user is told once
// the edit control is done.
// (The window procedure is replaced rather than subclassed through
// comctl32, which looks its data up on every message the entry gets.)
WNDPROC g_editProc = nullptr; // the edit class's own, the same for every edit

// Whether a paste fits whole; one that does not is refused, and the user is
// told once the edit control is done.
bool OnPaste(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (EntryTakes(static_cast<std::size_t>(GetWindowTextLengthW(edit)), end - start, PastedLength(edit))) {
        return true;
    }
    PostMessageW(edit, kEntryRefused, 0, 0);
    return false;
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
        return OnPaste(edit) ? CallWindowProcW(g_editProc, edit, message, wParam, lParam) : 0;
    case kEntryRefused:
        OnEntryRefused();
        return 0;
    default:
        return CallWindowProcW(g_editProc, edit, message, wParam, lParam);
    }
}

// The colour a push button's caption is drawn in: the theme's where the
// button is themed, whose face the theme draws whatever the system colours
// say, and the system's button-text colour otherwise.
COLORREF CaptionInk(HWND button)
{
    if (IsAppThemed()) {
        if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
            COLORREF ink = 0;
            const HRESULT got = GetThemeColor(theme, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &ink);
            CloseThemeData(theme);
            if (SUCCEEDED(got)) {
                return ink;
            }
        }
    }
    return GetSysColor(COLOR_BTNTEXT);
}

// A close glyph of our own, a diagonal cross in `ink`, as an icon of the
// small-icon size at the resolution. It is drawn in memory of our own (a DIB
// section), which the screen's device never sees.
UniqueIcon DrawCloseGlyph(UINT dpi, COLORREF ink)
{
    const int size = Scaled(16, dpi);
    const MemoryDC dc(nullptr);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const UniqueBitmap colour(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    const RECT all{0, 0, size, size};
    const int inset = Scaled(3, dpi);
    const int width = std::max(2, Scaled(2, dpi));
    auto cross = [&](HDC target, COLORREF stroke) {
        const UniquePen pen(CreatePen(PS_SOLID, width, stroke));
        const Selected selected(target, pen.get());
        MoveToEx(target, inset, inset, nullptr);
        LineTo(target, size - inset, size - inset);
        MoveToEx(target, size - inset - 1, inset, nullptr);
        LineTo(target, inset - 1, size - inset);
    };
    {
        // Black where the glyph is see-through, ink where it is drawn ...
        const Selected selected(dc, colour.get());
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        cross(dc, ink);
    }
    {
        // ... and the mask the other way round.
        const Selected selected(dc, mask.get());
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        cross(dc, RGB(0, 0, 0));
    }
    ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
    return UniqueIcon(CreateIconIndirect(&info));
}

void ShowCloseGlyph(TControl::Impl &button, UINT dpi)
{
    button.glyph = DrawCloseGlyph(dpi, CaptionInk(button.window.get()));
    SendMessageW(button.window.get(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(button.glyph.get()));
}

} // namespace

namespace {

struct FaceChoice {
    std::wstring face;
    BYTE charset;
};

// How many pixels "Вычислить" inks in a font.
int InkOf(HFONT font)
{
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    constexpr wchar_t sample[] = L"Вычислить";
    constexpr int length = static_cast<int>(std::size(sample) - 1);
    SIZE extent{};
    GetTextExtentPoint32W(dc, sample, length, &extent);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), extent.cx, -extent.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const UniqueBitmap canvas(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas) {
        return 0;
    }
    const Selected drawnOn(dc, canvas.get());
    const RECT all{0, 0, extent.cx, extent.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 0, 0, sample, length);
    GdiFlush();
    const auto *pixels = static_cast<const DWORD *>(bits);
    const auto count = static_cast<std::size_t>(extent.cx) * static_cast<std::size_t>(extent.cy);
    return static_cast<int>(std::count_if(pixels, pixels + count, [](DWORD pixel) { return (pixel & 0xFF) < 0x80; }));
}

// Whether a bold face is drawn bold: with clearly more ink than its regular
// weight (Wine draws Tahoma's bold about as thin as its regular).
bool DrawsBold(const TFontDef &def, const wchar_t *face, UINT dpi, BYTE charset)
{
    if (def.style != fsBold) {
        return true;
    }
    TFontDef regular = def;
    regular.style = fsRegular;
    const int bold = InkOf(CreateFace(def, face, dpi, charset).get());
    return bold * 10 > InkOf(CreateFace(regular, face, dpi, charset).get()) * 12;
}

FaceChoice ChooseFace(const TFontDef &def, UINT dpi)
{
    const std::wstring face = Widen(def.name);
    const int height = Scaled(def.height, dpi);
    if (DrawsCyrillicAt(CreateFace(def, face.c_str(), dpi, DEFAULT_CHARSET).get(), height)
        && DrawsBold(def, face.c_str(), dpi, DEFAULT_CHARSET)) {
        return {face, DEFAULT_CHARSET};
    }
    // The face's Cyrillic version, where one is installed; where the mapper
    // would put some other face in its place, or the face has no size near
    // the height, the classic faces of Windows' own dialogs that carry
    // Cyrillic: the TrueType redrawing of MS Sans Serif, then Tahoma, where
    // its bold is drawn bold. (Under Wine the mapper's choice can be a host
    // font whose positioning tables Wine's edit control crashes on; for bold
    // captions, which no edit control letters, it is the last resort.)
    for (const wchar_t *candidate : {face.c_str(), L"Microsoft Sans Serif", L"Tahoma"}) {
        const UniqueFont cyrillic = CreateFace(def, candidate, dpi, RUSSIAN_CHARSET);
        if (IsFace(cyrillic.get(), candidate) && DrawsCyrillicAt(cyrillic.get(), height)
            && DrawsBold(def, candidate, dpi, RUSSIAN_CHARSET)) {
            return {candidate, RUSSIAN_CHARSET};
        }
    }
    return {face, RUSSIAN_CHARSET};
}

} // namespace

UniqueFont MakeFont(const TFontDef &def, UINT dpi)
{
    // Controls share a few fonts, and asking the mapper is most of what
    // start-up costs, so each font and resolution is chosen once.
    using Key = std::tuple<std::string, int, int, UINT>;
    static std::map<Key, FaceChoice> chosen;
    const Key key{def.name, def.height, static_cast<int>(def.style), dpi};
    auto found = chosen.find(key);
    if (found == chosen.end()) {
        found = chosen.emplace(key, ChooseFace(def, dpi)).first;
    }
    return CreateFace(def, found->second.face.c_str(), dpi, found->second.charset);
}

void RecolourControl(TControl &control, UINT dpi)
{
    TControl::Impl &impl = control.Native();
    if (impl.glyph) {
        ShowCloseGlyph(impl, dpi);
    }
    InvalidateRect(impl.window.get(), nullptr, TRUE);
}

void ScaleControl(TControl &control, UINT dpi)
{
    TControl::Impl &impl = control.Native();
    const TControlDef &def = impl.def;
    impl.font = MakeFont(def.font, dpi);
    // Moving a window costs far more than asking where it is.
    const RECT place = ScaledPlace(def, dpi);
    RECT now{};
    GetWindowRect(impl.window.get(), &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(impl.window.get()), reinterpret_cast<POINT *>(&now), 2);
    if (!EqualRect(&now, &place)) {
        SetWindowPos(impl.window.get(), nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SendMessageW(impl.window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(impl.font.get()), TRUE);
    if (auto *label = dynamic_cast<TLabel *>(&control)) {
        FitToCaption(*label);
    }
    if (impl.glyph) {
        ShowCloseGlyph(impl, dpi);
    }
}

void TControl::Place(const TControlDef &def)
{
    m_impl->def = def;
    ScaleControl(*this, m_owner.Native().dpi);
}

TLabel::TLabel(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    // Plain text: "&" is a character, not an access key.
    CreateChild(*this, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, def);
    Place(def);
}

void TLabel::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(*this), caption);
    FitToCaption(*this);
}

std::string TLabel::Caption() const
{
    return TextOf(WindowOf(*this));
}

void TLabel::SetFocusControl(TControl &control)
{
    // Assistive technology names a control by the label just before it in
    // the order of the child windows; labels are no tab stops, so Tab is not
    // affected.
    const HWND before = GetWindow(WindowOf(control), GW_HWNDPREV);
    if (before != WindowOf(*this)) {
        SetWindowPos(WindowOf(*this), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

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

TButton::TButton(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    CreateChild(*this, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, def);
    Place(def);
}

void TButton::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(*this), caption);
}

std::string TButton::Caption() const
{
    return TextOf(WindowOf(*this));
}

void TBitBtn::ShowGlyph()
{
    ShowCloseGlyph(Native(), Owner().Native().dpi);
}
