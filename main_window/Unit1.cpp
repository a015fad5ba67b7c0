#include "Unit1.h"

#include "CalculateCommand.h"
#include "Dialogs.h"
#include "TEdit.h"
#include "TLabel.h"

TForm1 *Form1 = nullptr;

void TForm1::FormCreate(TObject * /*Sender*/)
{
    Label2->SetCaption(QString());
    Label3->SetCaption(QString());
    Edit1->SetText(QString());
}

void TForm1::Button1Click(TObject * /*Sender*/)
{
    Calculate(*this);
}

std::string TForm1::EntryText() const
{
    return Edit1->Text().toStdString();
}

void TForm1::ShowRecursiveResult(const std::string &caption)
{
    Label2->SetCaption(QString::fromStdString(caption));
}

void TForm1::ShowIterativeResult(const std::string &caption)
{
    Label3->SetCaption(QString::fromStdString(caption));
}

void TForm1::ShowMessage(const std::string &text)
{
    ::ShowMessage(QString::fromStdString(text));
}
