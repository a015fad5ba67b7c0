#pragma once

#include "Graphics.h"
#include "TObject.h"

#include <memory>
#include <string>

class TForm;

// Where a control sits in its form's client area, in pixels at 96 pixels per
// inch, and how it is lettered. Forms place their controls by these and never
// by a layout, so resizing the window moves and resizes nothing.
struct TControlDef
{
    int left;
    int top;
    int width;
    int height;
    TFontDef font;
};

// A control on a form, which owns it.
class TControl : public TObject
{
public:
    ~TControl() override;

    const std::string &Name() const { return m_name; }
    TForm &Owner() const { return m_owner; }

    // The platform's side of the control: for the implementation and its
    // own tests, opaque to everything else.
    struct Impl;
    Impl &Native() const { return *m_impl; }

protected:
    TControl(TForm &owner, std::string name);
    // Puts the control, once the platform has made it, at its place in its font.
    void Place(const TControlDef &def);

private:
    TForm &m_owner;
    std::string m_name;
    std::unique_ptr<Impl> m_impl;
};
