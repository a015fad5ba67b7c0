#pragma once

#include "CalculateHost.h"
#include "TForm.h"

class TBitBtn;
class TButton;
class TEdit;
class TLabel;

// The program's one window: N in Edit1, both results in Label2 and Label3.
class TForm1 : public TForm, public CalculateHost
{
public:
    TForm1();

    TLabel *Label1;
    TEdit *Edit1;
    TLabel *Label2;
    TLabel *Label3;
    TButton *Button1;
    TBitBtn *BitBtn1;

    void FormCreate(TObject *Sender);
    void Button1Click(TObject *Sender);

    // What the calculate command needs of this window.
    std::string EntryText() const override;
    void ShowRecursiveResult(const std::string &caption) override;
    void ShowIterativeResult(const std::string &caption) override;
    void ShowPlainMessage(const std::string &text) override;
};

extern TForm1 *Form1;
