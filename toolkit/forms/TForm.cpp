// What a form and its buttons do the same way on every platform.
#include "TForm.h"

#include "TApplication.h"
#include "TBitBtn.h"

void TForm::DoCreate()
{
    if (OnCreate) {
        Application->HandleEvent([this] { OnCreate(this); });
    }
}

void TForm::DoClose()
{
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
    }
}

void TButton::Click()
{
    if (OnClick) {
        Application->HandleEvent([this] { OnClick(this); });
    }
}

TBitBtn::TBitBtn(TForm &owner, std::string name, const TControlDef &def) : TButton(owner, std::move(name), def) {}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    m_kind = kind;
    if (kind == bkClose) {
        SetCaption("&Close");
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
