#include "Win32Forms.h"

#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"

#include <windowsx.h>

#include <stdexcept>
#include <tuple>

namespace {

constexpr wchar_t kFormClass[] = L"TForm";

TForm *FormOf(HWND window)
{
    return reinterpret_cast<TForm *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TControl *ControlOf(HWND window)
{
    return reinterpret_cast<TControl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A press of one of the form's buttons, or an entry that stopped typing at
// its limit. IDOK and IDCANCEL, which Enter and Escape send, match no
// control of ours and do nothing, whichever window they name (Wine names the
// focused one).
void OnCommand(HWND form, int id, HWND control, UINT code)
{
    if (control == nullptr || GetParent(control) != form || id != GetDlgCtrlID(control)) {
        return;
    }
    if (code == EN_MAXTEXT && dynamic_cast<TEdit *>(ControlOf(control)) != nullptr) {
        PostMessageW(control, kEntryRefused, 0, 0);
    } else if (code == BN_CLICKED) {
        if (auto *button = dynamic_cast<TButton *>(ControlOf(control))) {
            button->Click();
        }
    }
}

// A form keeps the focus where the user left it: it is saved when the form
// goes inactive, a box opening over it included, and given back when it is
// active again; the first time, the first control in tab order gets it.
void OnActivate(HWND window, UINT state)
{
    TForm::Impl &form = FormOf(window)->Native();
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) {
            form.focus = focus;
        }
        return;
    }
    if (form.focus == nullptr || !IsWindow(form.focus) || !IsWindowEnabled(form.focus)) {
        form.focus = GetNextDlgTabItem(window, nullptr, FALSE);
    }
    if (form.focus != nullptr) {
        SetFocus(form.focus);
    }
}

// Moved to a monitor of another resolution: the frame takes the size that
// the system suggests, the controls and fonts follow.
void OnDpiChanged(HWND window, UINT dpi, const RECT &suggested)
{
    TForm &form = *FormOf(window);
    TForm::Impl &impl = form.Native();
    impl.dpi = dpi;
    impl.font = MakeFont(impl.fontDef, impl.dpi);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (TControl *control = ControlOf(child)) {
            ScaleControl(*control, impl.dpi);
        }
    }
}

// The system's colours or its theme changed: the form's brushes are the
// system's own and follow at the next paint; the controls, the close glyph
// among them, are drawn again, and the common controls hear of it, as
// they must from their top-level window.
void OnColoursChanged(HWND window, UINT message)
{
    TForm::Impl &form = FormOf(window)->Native();
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, message, 0, 0);
        if (TControl *control = ControlOf(child)) {
            RecolourControl(*control, form.dpi);
        }
    }
    InvalidateRect(window, nullptr, TRUE);
}

struct MenuDeleter
{
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// A label's context menu copies its whole caption, since a label that takes
// no focus cannot get Ctrl+C. Labels let the mouse through to the form, so
// the form finds the label under the point.
void OnContextMenu(HWND form, POINT at)
{
    if (at.x == -1 && at.y == -1) {
        return; // from the keyboard, which never reaches a label
    }
    POINT client = at;
    ScreenToClient(form, &client);
    const auto *label = dynamic_cast<const TLabel *>(ControlOf(ChildWindowFromPointEx(form, client, CWP_SKIPINVISIBLE)));
    if (label == nullptr) {
        return;
    }
    constexpr UINT kCopy = 1;
    const UniqueMenu menu(CreatePopupMenu());
    // The toolkit's own text, English like its others.
    AppendMenuW(menu.get(), MF_STRING, kCopy, L"&Copy");
    if (TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, form, nullptr) == kCopy) {
        CopyToClipboard(form, Widen(label->Caption()));
    }
}

// Enter presses the push button that has the focus, as in a dialog, where
// the focused button is the default one; elsewhere there is no default.
LRESULT OnGetDefId(HWND form)
{
    const HWND focus = GetFocus();
    if (focus != nullptr && GetParent(focus) == form && dynamic_cast<TButton *>(ControlOf(focus)) != nullptr) {
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
    }
    return 0;
}

// The form's background, in its colour.
BOOL OnEraseBackground(HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(FormOf(window)->Native().colorIndex));
    return TRUE;
}

// Labels stand on the form's colour in the window-text colour.
HBRUSH OnColorStatic(HWND window, HDC dc)
{
    const int colour = FormOf(window)->Native().colorIndex;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(colour));
    return GetSysColorBrush(colour);
}

// Hidden, not destroyed: the form and its controls live as long as the
// application object that owns them.
void OnClose(HWND window)
{
    ShowWindow(window, SW_HIDE);
    FormOf(window)->DoClose();
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (FormOf(window) == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        OnActivate(window, LOWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return OnGetDefId(window);
    case WM_CONTEXTMENU:
        OnContextMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(OnColorStatic(window, reinterpret_cast<HDC>(wParam)));
    case WM_DPICHANGED:
        OnDpiChanged(window, HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        OnColoursChanged(window, message);
        return 0;
    case WM_CLOSE:
        OnClose(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterFormClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kFormClass, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = instance;
    // The program's icon, by the name its resources give it, at the sizes
    // of the system's large and small icons; the caption and the taskbar
    // show it. The class keeps it for the program's life.
    static UniqueIcon large;
    static UniqueIcon small;
    for (auto [icon, width, height] : {std::tuple{&large, SM_CXICON, SM_CYICON}, std::tuple{&small, SM_CXSMICON, SM_CYSMICON}}) {
        icon->reset(static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(width), GetSystemMetrics(height), 0)));
    }
    windowClass.hIcon = large.get();
    windowClass.hIconSm = small.get();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFormClass;
    RegisterClassExW(&windowClass);
}

void PlaceForm(TForm::Impl &form)
{
    const RECT &frame = form.designedFrame;
    SetWindowPos(form.window.get(), nullptr, Scaled(frame.left, form.dpi), Scaled(frame.top, form.dpi),
                 Scaled(frame.right - frame.left, form.dpi), Scaled(frame.bottom - frame.top, form.dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TForm::TForm() : m_impl(std::make_unique<Impl>())
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance);
    // A resizable frame with the system menu and the minimise and maximise
    // boxes; hidden until shown.
    m_impl->window.reset(CreateWindowExW(0, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this));
    if (!m_impl->window) {
        throw std::runtime_error("Cannot create a window");
    }
    // The class's icons for the window too, which is where other programs
    // (a taskbar, a switcher) ask for them.
    const HWND window = m_impl->window.get();
    SendMessageW(window, WM_SETICON, ICON_BIG, static_cast<LPARAM>(GetClassLongPtrW(window, GCLP_HICON)));
    SendMessageW(window, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(GetClassLongPtrW(window, GCLP_HICONSM)));
    m_impl->dpi = GetDpiForWindow(window);
    m_impl->font = MakeFont(m_impl->fontDef, m_impl->dpi);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    m_impl->designedFrame = RECT{left, top, left + width, top + height};
    PlaceForm(*m_impl);
}

void TForm::SetCaption(const std::string &caption)
{
    SetTextOf(m_impl->window.get(), caption);
}

std::string TForm::Caption() const
{
    return TextOf(m_impl->window.get());
}

void TForm::SetColor(TColor color)
{
    switch (color) {
    case clBtnFace:
        m_impl->colorIndex = COLOR_BTNFACE;
        break;
    }
    InvalidateRect(m_impl->window.get(), nullptr, TRUE);
}

void TForm::SetFont(const TFontDef &font)
{
    m_impl->fontDef = font;
    m_impl->font = MakeFont(font, m_impl->dpi);
    SendMessageW(m_impl->window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(m_impl->font.get()), TRUE);
}

void TForm::SetTabOrder(std::initializer_list<TControl *> order)
{
    // Tab follows the order of the child windows.
    HWND previous = nullptr;
    for (const TControl *control : order) {
        if (previous != nullptr) {
            SetWindowPos(WindowOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        previous = WindowOf(*control);
    }
}

void TForm::Show()
{
    ShowWindow(m_impl->window.get(), SW_SHOWNORMAL);
    UpdateWindow(m_impl->window.get());
}

void TForm::Close()
{
    SendMessageW(m_impl->window.get(), WM_CLOSE, 0, 0);
}
