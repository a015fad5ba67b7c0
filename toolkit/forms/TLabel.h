#pragma once

#include "TControl.h"

// A caption that sizes itself to its text, takes no focus and is never in the
// tab order. Its text is always plain, never markup or an access key, and can
// be copied whole from its context menu. A label that names no control shows
// content: the keyboard copies it from its form's context menu, and a new
// caption of it is announced to assistive technology.
class TLabel : public TControl
{
public:
    TLabel(TForm &owner, std::string name, const TControlDef &def);

    void SetCaption(const std::string &caption);
    std::string Caption() const;

    // The control this label names, for assistive technology.
    void SetFocusControl(TControl &control);
    bool NamesAControl() const { return m_namesAControl; }

private:
    bool m_namesAControl = false;
};
