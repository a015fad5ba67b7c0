// TLabel: a static control that sizes itself to its caption.
#include "Win32Forms.h"

#include "Clipboard.h"
#include "TLabel.h"
#include "ToolkitTexts.h"

#include <oleacc.h>
#include <windowsx.h>

namespace {

// A label's context menu copies its whole caption, since a label that takes
// no focus cannot get Ctrl+C. (Labels let the mouse through, so the form
// hands the label the menu asked for over it.)
void OnContextMenu(const TLabel &label, POINT at)
{
    if (at.x == -1 && at.y == -1) {
        return; // from the keyboard, which never reaches a label
    }
    const HWND form = WidgetOf(label.Owner());
    constexpr UINT kCopy = 1;
    const UniqueMenu menu(CreatePopupMenu());
    AppendMenuW(menu.get(), MF_STRING, kCopy, Widen(kCopyCaption).c_str());
    if (TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, form, nullptr) == kCopy) {
        CopyToClipboard(label.Caption());
    }
}

// Labels stand on the form's colour in the window-text colour.
HBRUSH OnColourStatic(const TLabel &label, HDC dc)
{
    const int colour = label.Owner().Native().colourIndex;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(colour));
    return GetSysColorBrush(colour);
}

std::optional<LRESULT> LabelNotified(TControl &control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto &label = static_cast<const TLabel &>(control);
    switch (message) {
    case WM_CONTEXTMENU:
        OnContextMenu(label, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(OnColourStatic(label, reinterpret_cast<HDC>(wParam)));
    default:
        return std::nullopt;
    }
}

// UI Automation's LiveSetting property and its value Polite, which MinGW's
// headers lack.
constexpr GUID kLiveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// The system's annotation service, which gives a control properties that
// its window class does not have. COM and the service are loaded when the
// first result appears, not at start-up, which needs neither; nor does the
// program import COM. Null where the system has no such service.
IAccPropServices *AnnotationService()
{
    static IAccPropServices *const service = []() -> IAccPropServices * {
        const HMODULE com = LoadLibraryW(L"ole32.dll");
        if (com == nullptr) {
            return nullptr;
        }
        using Initialize = HRESULT(WINAPI *)(LPVOID, DWORD);
        using Create = HRESULT(WINAPI *)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID *);
        const auto initialize = reinterpret_cast<Initialize>(reinterpret_cast<void (*)()>(GetProcAddress(com, "CoInitializeEx")));
        const auto create = reinterpret_cast<Create>(reinterpret_cast<void (*)()>(GetProcAddress(com, "CoCreateInstance")));
        if (initialize == nullptr || create == nullptr || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) {
            return nullptr;
        }
        IAccPropServices *made = nullptr;
        if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                          reinterpret_cast<LPVOID *>(&made)))) {
            return nullptr;
        }
        return made; // for the program's life
    }();
    return service;
}

} // namespace

// Narrator and other UI Automation clients read a live region out when
// EVENT_OBJECT_LIVEREGIONCHANGED says it changed; MSAA clients hear of the
// new text by the EVENT_OBJECT_NAMECHANGE that the system sends for it.
void LiveRegion::Announce(HWND window)
{
    if (m_marked != window) {
        if (IAccPropServices *service = AnnotationService()) {
            VARIANT polite{};
            polite.vt = VT_I4;
            polite.lVal = kPolite;
            if (SUCCEEDED(service->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                               kLiveSettingProperty, polite))) {
                m_marked = window;
            }
        }
    }
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

LiveRegion::~LiveRegion()
{
    if (m_marked != nullptr) {
        MSAAPROPID property = kLiveSettingProperty;
        AnnotationService()->ClearHwndProps(m_marked, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
    }
}

// The size of a label's caption in its font, as a static control draws it.
SIZE CaptionExtent(HWND label, HFONT font)
{
    const std::wstring text = WideTextOf(label);
    // A memory DC measures as the screen does, without the screen's clipping.
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

// A static control repaints itself for a new text or font; only its size is
// ours to keep, and its place where given. Moving or resizing costs far
// more than measuring, so it is done only where it changes something.
void FitToCaption(TLabel &label, std::optional<POINT> at)
{
    const HWND window = WidgetOf(label);
    const SIZE size = CaptionExtent(window, label.Native().font.get());
    RECT now{};
    GetWindowRect(window, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT *>(&now), 2);
    const POINT place = at.value_or(POINT{now.left, now.top});
    const RECT fitted{place.x, place.y, place.x + size.cx, place.y + size.cy};
    if (!EqualRect(&now, &fitted)) {
        SetWindowPos(window, nullptr, place.x, place.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Wine's static draws again only what a resize uncovers, which left
        // part of a longer new text undrawn: the whole label is drawn anew.
        InvalidateRect(window, nullptr, TRUE);
    }
}

TLabel::TLabel(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    // Plain text: "&" is a character, not an access key. Made as its empty
    // caption's size, none, at its place, so that placing it moves nothing.
    TControlDef empty = def;
    empty.width = 0;
    empty.height = 0;
    CreateChild(*this, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, empty, LabelNotified);
    Place(def);
}

void TLabel::SetCaption(const std::string &caption)
{
    const HWND window = WidgetOf(*this);
    SetTextOf(window, caption);
    FitToCaption(*this);
    // A new result on a window that the user sees.
    if (!m_namesAControl && !caption.empty() && IsWindowVisible(window)) {
        Native().liveRegion.Announce(window);
    }
}

std::string TLabel::Caption() const
{
    return TextOf(WidgetOf(*this));
}

void TLabel::SetFocusControl(TControl &control)
{
    // Assistive technology names a control by the label just before it in
    // the order of the child windows; labels are no tab stops, so Tab is not
    // affected.
    m_namesAControl = true;
    const HWND before = GetWindow(WidgetOf(control), GW_HWNDPREV);
    if (before != WidgetOf(*this)) {
        SetWindowPos(WidgetOf(*this), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
