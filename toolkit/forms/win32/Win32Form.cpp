#include "Win32Forms.h"

#include "AccessKeys.h"
#include "Clipboard.h"
#include "TButton.h"
#include "ToolkitTexts.h"
#include "WorkArea.h"

#include <windowsx.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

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

// Hands a notification about one of the form's child windows to the control
// behind it, which answers it in its own file; nothing where the window is
// no control of this form or the control leaves the message to the form.
std::optional<LRESULT> Notify(HWND form, HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (child == nullptr || GetParent(child) != form) {
        return std::nullopt;
    }
    TControl *control = ControlOf(child);
    if (control == nullptr || control->Native().notified == nullptr) {
        return std::nullopt;
    }
    return control->Native().notified(*control, message, wParam, lParam);
}

// The control that a command names. IDOK and IDCANCEL, which Enter and
// Escape send, match no control of ours and do nothing, whichever window
// they name (Wine names the focused one).
HWND CommandSender(int id, HWND control)
{
    return control != nullptr && id == GetDlgCtrlID(control) ? control : nullptr;
}

// The child that a context menu is for: labels let the mouse through to the
// form, so the one under the point; from the keyboard, the one that has it.
HWND MenuOwner(HWND form, HWND window, POINT at)
{
    if (at.x == -1 && at.y == -1) {
        return window;
    }
    POINT client = at;
    ScreenToClient(form, &client);
    return ChildWindowFromPointEx(form, client, CWP_SKIPINVISIBLE);
}

// A form keeps the focus where the user left it: it is saved when the form
// goes inactive, a box opening over it included, and given back when it is
// active again; the first time, the first control in tab order gets it.
void OnActivate(TForm &form, UINT state)
{
    TForm::Impl &impl = form.Native();
    const HWND window = WidgetOf(form);
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) {
            impl.focus = focus;
        }
        return;
    }
    if (impl.focus == nullptr || !IsWindow(impl.focus) || !IsWindowEnabled(impl.focus)) {
        impl.focus = GetNextDlgTabItem(window, nullptr, FALSE);
    }
    if (impl.focus != nullptr) {
        SetFocus(impl.focus);
    }
}

// Moved to a monitor of another resolution: the frame takes the size that
// the system suggests, the controls and fonts follow.
void OnDpiChanged(TForm &form, UINT dpi, const RECT &suggested)
{
    TForm::Impl &impl = form.Native();
    const HWND window = WidgetOf(form);
    impl.dpi = dpi;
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
void OnColoursChanged(TForm &form, UINT message)
{
    const HWND window = WidgetOf(form);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, message, 0, 0);
        if (TControl *control = ControlOf(child)) {
            RecolourControl(*control, form.Native().dpi);
        }
    }
    InvalidateRect(window, nullptr, TRUE);
}

// The keyboard reaches no label, so the context-menu key or Shift+F10 on
// anything but the entry, whose own menu is about its text, opens the
// form's: a Copy of each result, worded as the label's Copy, which a screen
// reader reads out with the result. It opens below the focused control.
void OnKeyboardContextMenu(const TForm &form)
{
    const std::vector<TCopyItem> items = form.CopyMenuItems(kCopyCaption);
    if (items.empty()) {
        return;
    }
    constexpr UINT kFirst = 1;
    const UniqueMenu menu(CreatePopupMenu());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Plain text, where a menu reads "&" as an access key.
        AppendMenuW(menu.get(), MF_STRING, kFirst + i, Widen(LiteralAmpersands(items[i].text)).c_str());
    }
    const HWND window = WidgetOf(form);
    const HWND focus = GetFocus();
    RECT control{};
    GetWindowRect(focus != nullptr && IsChild(window, focus) ? focus : window, &control);
    // Opened from the keyboard, it opens with its first item chosen, as the
    // system's own menus do, so that Enter copies at once.
    PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    const auto chosen = static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                         control.left, control.bottom, 0, window, nullptr));
    if (chosen >= kFirst && chosen < kFirst + items.size()) {
        CopyToClipboard(items[chosen - kFirst].copied);
    }
}

// A context menu asked for over a control goes to the control; one from
// the keyboard that no control opened is the form's.
void OnContextMenu(const TForm &form, WPARAM wParam, LPARAM lParam)
{
    const HWND window = WidgetOf(form);
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!Notify(window, MenuOwner(window, reinterpret_cast<HWND>(wParam), at), WM_CONTEXTMENU, wParam, lParam)
        && at.x == -1 && at.y == -1) {
        OnKeyboardContextMenu(form);
    }
}

// The form's background, in its colour.
BOOL OnEraseBackground(const TForm &form, HDC dc)
{
    RECT client;
    GetClientRect(WidgetOf(form), &client);
    FillRect(dc, &client, GetSysColorBrush(form.Native().colourIndex));
    return TRUE;
}

// Hidden, not destroyed: the form and its controls live as long as the
// application object that owns them.
void OnClose(TForm &form)
{
    ShowWindow(WidgetOf(form), SW_HIDE);
    form.DoClose();
}

// The window is being made: it finds its form from now on.
LRESULT OnNcCreate(HWND window, WPARAM wParam, LPARAM lParam)
{
    const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return DefWindowProcW(window, WM_NCCREATE, wParam, lParam);
}

// The window's icons, which other programs (a taskbar, a switcher) ask it
// for, are its class's: answered so rather than given to the window with
// WM_SETICON, which would make Wine convert each for the X window again
// before the first frame, where it takes the class's already.
LRESULT OnGetIcon(HWND window, WPARAM which, LPARAM lParam)
{
    if (const LRESULT own = DefWindowProcW(window, WM_GETICON, which, lParam)) {
        return own;
    }
    return static_cast<LRESULT>(GetClassLongPtrW(window, which == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
}

// The form's own messages go to its handlers here; those of its child
// windows to the controls' own.
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_NCCREATE) {
        return OnNcCreate(window, wParam, lParam);
    }
    TForm *form = FormOf(window);
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        Notify(window, CommandSender(LOWORD(wParam), reinterpret_cast<HWND>(lParam)), message, wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return Notify(window, GetFocus(), message, wParam, lParam).value_or(0);
    case WM_CONTEXTMENU:
        OnContextMenu(*form, wParam, lParam);
        return 0;
    case WM_CTLCOLORSTATIC:
        if (const std::optional<LRESULT> brush = Notify(window, reinterpret_cast<HWND>(lParam), message, wParam, lParam)) {
            return *brush;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_ACTIVATE:
        OnActivate(*form, LOWORD(wParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(*form, reinterpret_cast<HDC>(wParam));
    case WM_GETICON:
        return OnGetIcon(window, wParam, lParam);
    case WM_DPICHANGED:
        OnDpiChanged(*form, HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        OnColoursChanged(*form, message);
        return 0;
    case WM_CLOSE:
        OnClose(*form);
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
    const StartupStep step("icons loaded");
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

// The designed frame at a resolution, kept on the work area of the monitor
// it falls on.
TRect KeptFrame(const TRect &design, UINT dpi)
{
    const TRect frame{Scaled(design.left, dpi), Scaled(design.top, dpi), Scaled(design.width, dpi),
                      Scaled(design.height, dpi)};
    const RECT bounds{frame.left, frame.top, frame.left + frame.width, frame.top + frame.height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &work = monitor.rcWork;
    const TPoint at = KeptOnWorkArea(frame, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    return {at.x, at.y, frame.width, frame.height};
}

void PlaceForm(TForm::Impl &form)
{
    const TRect frame = KeptFrame(form.designedFrame, form.dpi);
    SetWindowPos(form.window.get(), nullptr, frame.left, frame.top, frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The Latin letter or digit that a key gives in a US layout, by its virtual
// key, which Windows gives a letter key from its place whatever the layout
// (the C key is VK_C in a Russian layout too); 0 for any other key.
char32_t LatinLetterOf(LPARAM keyData)
{
    const UINT scanCode = (static_cast<UINT>(keyData) >> 16) & 0xFF;
    const UINT key = MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK);
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ? static_cast<char32_t>(key) : 0;
}

} // namespace

bool PressAccessKey(const TForm &form, WPARAM character, LPARAM keyData)
{
    const HWND window = WidgetOf(form);
    const char32_t latin = LatinLetterOf(keyData);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto *button = dynamic_cast<const TButton *>(ControlOf(child));
        if (button != nullptr && IsWindowVisible(child) && IsWindowEnabled(child)
            && PressesAccessKey(button->Caption(), static_cast<char32_t>(character), latin)) {
            SendMessageW(child, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

HWND FormWindow(TForm &form)
{
    TForm::Impl &impl = form.Native();
    if (impl.window) {
        return impl.window.get();
    }
    // A resizable frame with the system menu and the minimise and maximise
    // boxes; hidden until shown. Made where it goes, at the resolution of
    // the screen, and placed again where the monitor it falls on has
    // another.
    const StartupStep step("form window created");
    const UINT dpi = GetDpiForSystem();
    const TRect frame = impl.placed ? KeptFrame(impl.designedFrame, dpi) : TRect{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    impl.window.reset(CreateWindowExW(0, kFormClass, impl.caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                      frame.left, frame.top, frame.width, frame.height, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), &form));
    if (!impl.window) {
        throw std::runtime_error("Cannot create a window");
    }
    impl.dpi = GetDpiForWindow(impl.window.get());
    if (impl.placed && impl.dpi != dpi) {
        PlaceForm(impl);
    }
    return impl.window.get();
}

TForm::TForm() : m_impl(std::make_unique<Impl>())
{
    RegisterFormClass(GetModuleHandleW(nullptr));
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    m_impl->designedFrame = TRect{left, top, width, height};
    m_impl->placed = true;
    if (m_impl->window) {
        PlaceForm(*m_impl);
    }
}

void TForm::SetCaption(const std::string &caption)
{
    m_impl->caption = Widen(caption);
    if (m_impl->window) {
        SetWindowTextW(m_impl->window.get(), m_impl->caption.c_str());
    }
}

std::string TForm::Caption() const
{
    return m_impl->window ? TextOf(m_impl->window.get()) : Narrow(m_impl->caption);
}

void TForm::SetColor(TColor colour)
{
    switch (colour) {
    case clBtnFace:
        m_impl->colourIndex = COLOR_BTNFACE;
        break;
    }
    if (m_impl->window) {
        InvalidateRect(m_impl->window.get(), nullptr, TRUE);
    }
}

void TForm::SetFont(const TFontDef &font)
{
    // A top-level window letters nothing in its font, and a control takes
    // none from its form (each has its own), so no face is chosen for it.
    m_impl->fontDef = font;
}

void TForm::SetTabOrder(std::initializer_list<TControl *> order)
{
    // Tab follows the order of the child windows.
    HWND previous = nullptr;
    for (const TControl *control : order) {
        if (previous != nullptr) {
            SetWindowPos(WidgetOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        previous = WidgetOf(*control);
    }
}

void TForm::Show()
{
    {
        const HWND window = FormWindow(*this);
        const StartupStep step("shown and painted");
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    WriteStartupSteps();
}

void TForm::Close()
{
    if (m_impl->window) {
        SendMessageW(m_impl->window.get(), WM_CLOSE, 0, 0);
    }
}
