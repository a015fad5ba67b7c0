// TButton and the platform's side of TBitBtn.
#include "Win32Forms.h"

#include "TBitBtn.h"
#include "TButton.h"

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
