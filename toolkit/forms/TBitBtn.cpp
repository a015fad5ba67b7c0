// What a button with a glyph does the same way on every platform.
#include "TBitBtn.h"

#include "TForm.h"
#include "ToolkitTexts.h"

TBitBtn::TBitBtn(TForm &owner, std::string name, const TControlDef &def) : TButton(owner, std::move(name), def) {}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    m_kind = kind;
    if (kind == bkClose) {
        SetCaption(kCloseCaption);
        ShowGlyph();
    }
}

void TBitBtn::Click()
{
    if (m_kind == bkClose && !OnClick) {
        Owner().Close();
        return;
    }
    TButton::Click();
}
