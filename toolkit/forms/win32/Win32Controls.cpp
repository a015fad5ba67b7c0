// What every control does: its place, lettering and colours at the form's
// resolution.
#include "Win32Forms.h"

#include "TLabel.h"

#include <stdexcept>

namespace {

// Where a control goes in its form's client area at a resolution.
RECT ScaledPlace(const TControlDef &def, UINT dpi)
{
    const int left = Scaled(def.left, dpi);
    const int top = Scaled(def.top, dpi);
    return RECT{left, top, left + Scaled(def.width, dpi), top + Scaled(def.height, dpi)};
}

} // namespace

// Moving a window costs far more than asking where it is.
void MoveIfElsewhere(HWND window, const RECT &place)
{
    RECT now{};
    GetWindowRect(window, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT *>(&now), 2);
    if (!EqualRect(&now, &place)) {
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A child window of the control's form, in its place, which finds the
// control again by it, as the form does to hand it its notifications.
void CreateChild(TControl &control, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                 const TControlDef &def, NotificationHandler notified)
{
    const HWND parent = FormWindow(control.Owner());
    TForm::Impl &form = control.Owner().Native();
    TControl::Impl &impl = control.Native();
    impl.id = form.nextId++;
    const RECT place = ScaledPlace(def, form.dpi);
    const StartupStep step("controls created");
    impl.window.reset(CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, place.left,
                                      place.top, place.right - place.left, place.bottom - place.top, parent,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(impl.id)),
                                      GetModuleHandleW(nullptr), nullptr));
    if (!impl.window) {
        throw std::runtime_error("Cannot create a control");
    }
    impl.notified = notified;
    SetWindowLongPtrW(impl.window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    // Named as on Qt (objectName), where another process can read it.
    impl.name = Widen(control.Name());
    SetPropW(impl.window.get(), impl.name.c_str(), impl.window.get());
}

TControl::Impl::~Impl()
{
    if (window) {
        RemovePropW(window.get(), name.c_str());
    }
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
    SendMessageW(impl.window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(impl.font.get()), TRUE);
    const RECT place = ScaledPlace(def, dpi);
    if (auto *label = dynamic_cast<TLabel *>(&control)) {
        // Its place, and the size of its caption in the new font.
        FitToCaption(*label, POINT{place.left, place.top});
    } else {
        MoveIfElsewhere(impl.window.get(), place);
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
