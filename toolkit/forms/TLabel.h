#pragma once

#include "TControl.h"

// A caption that sizes itself to its text, takes no focus and is never in the
// tab order. Its text is always plain, never markup or an access key, and can
// be copied whole from its context menu.
class TLabel : public TControl
{
public:
    TLabel(TForm &owner, std::string name, const TControlDef &def);

    void SetCaption(const std::string &caption);
    std::string Caption() const;

    // The control this label names, for assistive technology.
    void SetFocusControl(TControl &control);
};
