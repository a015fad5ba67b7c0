/*
 * Passes the form to the calculate command as its host, which reads Edit1 and fills the labels.
 */
#include "Unit1.h"

#include "CalculateCommand.h"
#include "Dialogs.h"
#include "TEdit.h"
#include "TLabel.h"

TForm1 *Form1 = nullptr;

void TForm1::FormCreate(TObject * /*Sender*/)
{
    // Clears the placeholder texts the constructor set.
    Label2->SetCaption("");
    Label3->SetCaption("");
    Edit1->SetText("");
}

void TForm1::Button1Click(TObject * /*Sender*/)
{
    // A conversion or overflow error leaves here uncaught, with the previous results still in the
    // labels.
    Calculate(*this);
}

std::string TForm1::EntryText() const
{
    return Edit1->Text();
}

void TForm1::ShowRecursiveResult(const std::string &caption)
{
    Label2->SetCaption(caption);
}

void TForm1::ShowIterativeResult(const std::string &caption)
{
    Label3->SetCaption(caption);
}

void TForm1::ShowPlainMessage(const std::string &text)
{
    ShowMessage(text);
}
