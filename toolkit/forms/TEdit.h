#pragma once

#include "TControl.h"

// A one-line entry. What the user puts in is bound by kMostEntryCharacters
// (EntryLimit.h); text that the program sets is not.
class TEdit : public TControl
{
public:
    TEdit(TForm &owner, std::string name, const TControlDef &def);

    // UTF-8, whatever the entry holds.
    std::string Text() const;
    void SetText(const std::string &text);
};
