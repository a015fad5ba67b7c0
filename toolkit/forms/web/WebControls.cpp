// What every control does: its place and lettering on its form; and which
// control or form an element of the page stands for.
#include "WebForms.h"

#include "TButton.h"
#include "TLabel.h"

#include <map>
#include <vector>

namespace {

// What an element stands for: a control (a button or a label also by its
// own type, which the page's clicks, access keys and right clicks want), or
// a form. One map, by element, so in the order made.
struct Standing
{
    TControl *control = nullptr;
    TButton *button = nullptr;
    TLabel *label = nullptr;
    TForm *form = nullptr;
};

std::map<int, Standing> &Elements()
{
    static std::map<int, Standing> elements;
    return elements;
}

template <typename Object>
Object *Find(int element, Object *Standing::*which)
{
    const auto found = Elements().find(element);
    return found == Elements().end() ? nullptr : found->second.*which;
}

// A form's controls of one type, in the order made.
template <typename Control>
std::vector<Control *> OwnedBy(const TForm &form, Control *Standing::*which)
{
    std::vector<Control *> owned;
    for (const auto &[element, standing] : Elements()) {
        if (standing.*which != nullptr && &(standing.*which)->Owner() == &form) {
            owned.push_back(standing.*which);
        }
    }
    return owned;
}

} // namespace

void TControl::Place(const TControlDef &def)
{
    m_impl->place = TRect{def.left, def.top, def.width, def.height};
    forms_place(WidgetOf(*this), def.left, def.top, def.width, def.height);
    SetFont(WidgetOf(*this), def.font);
}

void RegisterControl(TControl &control)
{
    Elements()[WidgetOf(control)].control = &control;
}

void RegisterButton(TButton &button)
{
    Elements()[WidgetOf(button)].button = &button;
}

void RegisterLabel(TLabel &label)
{
    Elements()[WidgetOf(label)].label = &label;
}

void RegisterForm(TForm &form)
{
    Elements()[WidgetOf(form)].form = &form;
}

void ForgetElement(int element)
{
    Elements().erase(element);
}

TControl *ControlOf(int element)
{
    return Find(element, &Standing::control);
}

TButton *ButtonOf(int element)
{
    return Find(element, &Standing::button);
}

TLabel *LabelOf(int element)
{
    return Find(element, &Standing::label);
}

TForm *FormOf(int element)
{
    return Find(element, &Standing::form);
}

std::vector<TControl *> ControlsOf(const TForm &form)
{
    return OwnedBy(form, &Standing::control);
}

std::vector<TButton *> ButtonsOf(const TForm &form)
{
    return OwnedBy(form, &Standing::button);
}
