// TButton and the platform's side of TBitBtn.
#include "Win32Forms.h"

#include "TBitBtn.h"
#include "TButton.h"

namespace {

// A click, by the mouse, Space or Enter.
void OnCommand(TButton &button, UINT code)
{
    if (code == BN_CLICKED) {
        button.Click();
    }
}

// Enter presses the push button that has the focus, as in a dialog, where
// the focused button is the default one; elsewhere there is no default.
LRESULT OnGetDefId(const TButton &button)
{
    return MAKELRESULT(GetDlgCtrlID(WidgetOf(button)), DC_HASDEFID);
}

std::optional<LRESULT> ButtonNotified(TControl &control, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    auto &button = static_cast<TButton &>(control);
    switch (message) {
    case WM_COMMAND:
        OnCommand(button, HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return OnGetDefId(button);
    default:
        return std::nullopt;
    }
}

} // namespace

TButton::TButton(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    CreateChild(*this, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, def, ButtonNotified);
    Place(def);
}

void TButton::SetCaption(const std::string &caption)
{
    SetTextOf(WidgetOf(*this), caption);
}

std::string TButton::Caption() const
{
    return TextOf(WidgetOf(*this));
}

void TBitBtn::ShowGlyph()
{
    ShowCloseGlyph(Native(), Owner().Native().dpi);
}
