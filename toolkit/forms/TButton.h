#pragma once

#include "TControl.h"

// A push button whose OnClick handler runs inside the application's event
// guard. It is never a default button: Enter in another control does not
// press it.
class TButton : public TControl
{
public:
    TButton(TForm &owner, std::string name, const TControlDef &def);

    // "&" marks the access key, as in "&Close" for Alt+C.
    void SetCaption(const std::string &caption);
    std::string Caption() const;

    // What a press of the button does.
    virtual void Click();

    TNotifyEvent OnClick;
};
