#pragma once

// The real TForm1's parts by the role each plays for a user, for the tests
// that hold the window in their own process; the form description keeps the
// designer's names. layout.tsv names the same roles for the tests that see
// the window from outside.
#include "TBitBtn.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "Unit1.h"

#include <stdexcept>
#include <string>

namespace Part {

inline TLabel &EntryPrompt() { return *Form1->Label1; }
inline TEdit &Entry() { return *Form1->Edit1; }
inline TLabel &RecursiveResult() { return *Form1->Label2; }
inline TLabel &IterativeResult() { return *Form1->Label3; }
inline TButton &CalculateButton() { return *Form1->Button1; }
inline TBitBtn &CloseButton() { return *Form1->BitBtn1; }

// The control of a role in layout.tsv.
inline TControl &ByRole(const std::string &role)
{
    if (role == "prompt") {
        return EntryPrompt();
    }
    if (role == "entry") {
        return Entry();
    }
    if (role == "recursive") {
        return RecursiveResult();
    }
    if (role == "iterative") {
        return IterativeResult();
    }
    if (role == "calculate") {
        return CalculateButton();
    }
    if (role == "close") {
        return CloseButton();
    }
    throw std::invalid_argument("no part plays '" + role + "'");
}

} // namespace Part
