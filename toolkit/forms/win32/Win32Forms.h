#pragma once

// The Win32 side of the forms layer: what each toolkit object holds of the
// API, the handles it owns, and the helpers the implementation shares. For
// the implementation and its own tests only; no header that the program
// includes pulls this in.
#include "Faces.h"
#include "Graphics.h"
#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"

class TLabel;

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Text crosses between the layer's UTF-8 and the API's UTF-16 only here.
// Whatever a control holds converts: an unpaired surrogate becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Handles that are released with their owner, on every path, each by the
// function of the API that releases its kind.
template <auto Release>
struct ReleasedBy
{
    template <typename Handle>
    void operator()(Handle handle) const
    {
        Release(handle);
    }
};
template <typename Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, ReleasedBy<Release>>;
using UniqueFont = Owned<HFONT, DeleteObject>;
using UniqueBitmap = Owned<HBITMAP, DeleteObject>;
using UniquePen = Owned<HPEN, DeleteObject>;
using UniqueMenu = Owned<HMENU, DestroyMenu>;
using UniqueIcon = Owned<HICON, DestroyIcon>;
using UniqueWindow = Owned<HWND, DestroyWindow>;
using UniqueHook = Owned<HHOOK, UnhookWindowsHookEx>;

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
    Impl(int &argc, char **argv);
    HINSTANCE instance = nullptr;
    // Work deferred to after the event at hand, and the message-only window
    // whose posted messages run it, one each, in whatever loop is running
    // then (a box's too); made when first needed (Win32Application.cpp).
    std::deque<std::function<void()>> deferred;
    UniqueWindow deferrals;
};

struct TForm::Impl
{
    UniqueWindow window; // made when first needed (FormWindow)
    std::wstring caption;
    TRect designedFrame; // at 96 dpi
    bool placed = false; // whether the description gave the frame
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    TFontDef fontDef = kLetteringFont; // as designed; it letters nothing
    int colourIndex = COLOR_BTNFACE;
    HWND focus = nullptr; // the control that had the focus when the form was last active
    UINT nextId = 100;     // clear of IDOK and IDCANCEL, which the dialog keys send
};

// What a control does with a notification of its child window that the
// form's procedure hands it (a command, a colour or menu request): the
// message's result, or nothing where the control leaves it to the form.
// Each control's file has its own.
using NotificationHandler = std::optional<LRESULT> (*)(TControl &control, UINT message, WPARAM wParam,
                                                       LPARAM lParam);

// A label that UI Automation takes for a live region, which screen readers
// read out when it says that it changed (Win32Label.cpp). The mark comes off
// before the window goes.
class LiveRegion
{
public:
    LiveRegion() = default;
    ~LiveRegion();
    LiveRegion(const LiveRegion &) = delete;
    LiveRegion &operator=(const LiveRegion &) = delete;

    // Marks the window a polite live region the first time, then tells
    // assistive technology that its text changed.
    void Announce(HWND window);

private:
    HWND m_marked = nullptr;
};

struct TControl::Impl
{
    ~Impl();

    // The control owns its child window. ~TForm destroys the controls, and
    // so their windows, before the form's window, which then has no child
    // left to destroy.
    UniqueWindow window;
    // The control's name, a property of its window that finds it.
    std::wstring name;
    LiveRegion liveRegion; // after the window, so that it goes first
    TControlDef def{};
    UniqueFont font;
    UniqueIcon glyph;
    UINT id = 0;
    NotificationHandler notified = nullptr;
};

// The window of a form or a control.
inline HWND WidgetOf(const TForm &form)
{
    return form.Native().window.get();
}

inline HWND WidgetOf(const TControl &control)
{
    return control.Native().window.get();
}

// The text of a window, UTF-8.
std::wstring WideTextOf(HWND window);
std::string TextOf(HWND window);
void SetTextOf(HWND window, const std::string &text);

// A step of start-up, timed in the start-up bench's build, where the
// environment variable FORMS_STARTUP_TRACE names a file: once the first
// form has been painted, each step's name and its start and end, in the
// ticks of QueryPerformanceCounter, go there, a line each
// (Win32StartupTrace.cpp). In the program, a step is nothing.
#ifdef FORMS_STARTUP_TRACE
class StartupStep
{
public:
    explicit StartupStep(const char *name);
    ~StartupStep();
    StartupStep(const StartupStep &) = delete;
    StartupStep &operator=(const StartupStep &) = delete;

private:
    const char *m_name;
    LONGLONG m_start = 0;
};

// Writes the steps timed so far, once; later steps are not timed.
void WriteStartupSteps();
#else
class StartupStep
{
public:
    explicit constexpr StartupStep(const char * /*name*/) {}
};

inline void WriteStartupSteps() {}
#endif

// A child window of the control's form, in its place, which finds the
// control again by it and hands it its notifications (Win32Controls.cpp).
void CreateChild(TControl &control, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                 const TControlDef &def, NotificationHandler notified);

// The form's window, made the first time it is needed, for its first
// control or its showing, at its designed place and with its caption; in
// one step, rather than made and then moved (Win32Form.cpp).
HWND FormWindow(TForm &form);

// Alt with a key, as WM_SYSCHAR brings it (the character, and the key data
// that name the key): presses the form's button whose access key it is, by
// the character or by the key's Latin letter; whether one was pressed
// (Win32Form.cpp).
bool PressAccessKey(const TForm &form, WPARAM character, LPARAM keyData);

// Places a form's controls and letters them for the form's resolution.
void ScaleControl(TControl &control, UINT dpi);

// Draws a control again in the system's colours and theme, once they change.
void RecolourControl(TControl &control, UINT dpi);

// Moves a child window to its place in its form, where it is not there
// already (Win32Controls.cpp).
void MoveIfElsewhere(HWND window, const RECT &place);

// Sizes a label to its caption, at its place or the one given
// (Win32Label.cpp).
void FitToCaption(TLabel &label, std::optional<POINT> at = std::nullopt);

// Gives a close-kind button its glyph at a resolution (Win32CloseGlyph.cpp).
void ShowCloseGlyph(TControl::Impl &button, UINT dpi);

// The clipboard's text; what is put on it is Clipboard.h's
// (Win32Clipboard.cpp).
std::wstring ClipboardText(HWND owner);
