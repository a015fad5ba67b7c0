// The form description of TForm1: every property of the window and its
// controls, and which handler each event calls. Handler code is in Unit1.cpp.
#include "Unit1.h"

#include "TBitBtn.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"

namespace {

constexpr TFontDef kFormFont{"MS Sans Serif", -11};
constexpr TFontDef kBold16{"MS Sans Serif", -16, fsBold};
constexpr TFontDef kRegular13{"MS Sans Serif", -13};

} // namespace

TForm1::TForm1()
{
    SetBounds(192, 114, 338, 146);
    SetCaption("Лаб.раб.№10 гр.384961 Тарвилон");
    SetColor(clBtnFace);
    SetFont(kFormFont);

    //                        name        left  top  width height  font
    Label1  = Add<TLabel> ("Label1",  {   8,    8,   18,   20,   kBold16});
    Label2  = Add<TLabel> ("Label2",  {   8,   48,   55,   20,   kBold16});
    Label3  = Add<TLabel> ("Label3",  {   8,   80,   55,   20,   kBold16});
    Edit1   = Add<TEdit>  ("Edit1",   {  32,    8,   81,   24,   kRegular13});
    Button1 = Add<TButton>("Button1", { 128,    8,  105,   25,   kBold16});
    BitBtn1 = Add<TBitBtn>("BitBtn1", { 240,    8,   81,   25,   kBold16});

    Label1->SetCaption("N:");
    Label2->SetCaption("Label2");
    Label3->SetCaption("Label3");
    Edit1->SetText("Edit1");
    Button1->SetCaption("Вычислить");
    BitBtn1->SetKind(bkClose);

    // The labels take no focus.
    SetTabOrder({Edit1, Button1, BitBtn1});
    Label1->SetFocusControl(*Edit1);

    OnCreate = [this](TObject *sender) { FormCreate(sender); };
    Button1->OnClick = [this](TObject *sender) { Button1Click(sender); };
}
