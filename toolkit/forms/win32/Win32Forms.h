#pragma once

// The Win32 side of the forms layer: what each toolkit object holds of the
// API, the handles it owns, and the helpers the implementation shares. For
// the implementation and its own tests only; no header that the program
// includes pulls this in.
#include "Graphics.h"
#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"

class TLabel;

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Text crosses between the layer's UTF-8 and the API's UTF-16 only here.
// Whatever a control holds converts: an unpaired surrogate becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Handles that are released with their owner, on every path.
struct GdiObjectDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using UniquePen = std::unique_ptr<std::remove_pointer_t<HPEN>, GdiObjectDeleter>;

struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct WindowDeleter
{
    void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// A device context of the screen, for measuring text.
class ScreenDC
{
public:
    ScreenDC() : m_dc(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, m_dc); }
    ScreenDC(const ScreenDC &) = delete;
    ScreenDC &operator=(const ScreenDC &) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

// A memory device context compatible with another, for drawing off screen.
class MemoryDC
{
public:
    explicit MemoryDC(HDC compatible) : m_dc(CreateCompatibleDC(compatible)) {}
    ~MemoryDC() { DeleteDC(m_dc); }
    MemoryDC(const MemoryDC &) = delete;
    MemoryDC &operator=(const MemoryDC &) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

// Selects an object into a device context for the scope.
class Selected
{
public:
    Selected(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(m_dc, m_previous); }
    Selected(const Selected &) = delete;
    Selected &operator=(const Selected &) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A design measure, in pixels at 96 pixels per inch, at the given resolution.
inline int Scaled(int designed, UINT dpi)
{
    return MulDiv(designed, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The font of a description at a resolution. The face is kept where it can
// draw the program's Cyrillic texts at the height asked for; where it cannot
// in the system's code page, it is asked for with the Cyrillic character set,
// which gives the face's Cyrillic version where one is installed, and
// otherwise a classic Windows dialog face that has one and scales.
UniqueFont MakeFont(const TFontDef &def, UINT dpi);

struct TApplication::Impl
{
    HINSTANCE instance = nullptr;
};

struct TForm::Impl
{
    UniqueWindow window;
    RECT designedFrame{}; // at 96 dpi
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    TFontDef fontDef{"MS Sans Serif", -11};
    UniqueFont font;
    int colorIndex = COLOR_BTNFACE;
    HWND focus = nullptr; // the control that had the focus when the form was last active
    UINT nextId = 100;     // clear of IDOK and IDCANCEL, which the dialog keys send
};

struct TControl::Impl
{
    // The control owns its child window. ~TForm destroys the controls, and
    // so their windows, before the form's window, which then has no child
    // left to destroy.
    UniqueWindow window;
    TControlDef def{};
    UniqueFont font;
    UniqueIcon glyph;
    UINT id = 0;
};

// The window of a form or a control.
inline HWND WindowOf(const TForm &form)
{
    return form.Native().window.get();
}

inline HWND WindowOf(const TControl &control)
{
    return control.Native().window.get();
}

// The text of a window, UTF-8.
std::string TextOf(HWND window);
void SetTextOf(HWND window, const std::string &text);

// Asks an entry to tell the user that it refused an insertion, once the
// edit control's own handling of it is over; a form posts it on EN_MAXTEXT.
constexpr UINT kEntryRefused = WM_APP + 1;

// A child window of the control's form, in its place, which finds the
// control again by it (Win32Controls.cpp).
void CreateChild(TControl &control, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                 const TControlDef &def);

// Places a form's controls and letters them for the form's resolution.
void ScaleControl(TControl &control, UINT dpi);

// Draws a control again in the system's colours and theme, once they change.
void RecolourControl(TControl &control, UINT dpi);

// Sizes a label to its caption (Win32Label.cpp).
void FitToCaption(TLabel &label);

// Gives a close-kind button its glyph at a resolution (Win32CloseGlyph.cpp).
void ShowCloseGlyph(TControl::Impl &button, UINT dpi);

// What a paste into a one-line entry brings: the clipboard's text up to its
// first line break (Win32Clipboard.cpp).
std::wstring ClipboardFirstLine(HWND owner);

// The message box that ShowMessage and the error display open, replaceable
// so that the layer's own tests can see what it asks for.
using MessageBoxFunction = int(WINAPI *)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
extern MessageBoxFunction ShowMessageBox;

// The message as the box shows it: cut to fit half the work area of the
// owner's monitor in the system's message font.
std::wstring FitToBox(const std::string &message, HWND owner);

// The whole text of the box that is open, which Ctrl+C copies.
bool CopyToClipboard(HWND owner, const std::wstring &text);
