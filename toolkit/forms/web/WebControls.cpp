// What every control does: its place and lettering on its form; and which
// control or form an element of the page stands for.
#include "WebForms.h"

#include "TButton.h"
#include "TLabel.h"

#include <map>

namespace {

// Each by element, so in the order made.
std::map<int, TControl *> &Controls()
{
    static std::map<int, TControl *> controls;
    return controls;
}

// The buttons and the labels again by their own types, which the page's
// clicks, access keys and right clicks want.
std::map<int, TButton *> &Buttons()
{
    static std::map<int, TButton *> buttons;
    return buttons;
}

std::map<int, TLabel *> &Labels()
{
    static std::map<int, TLabel *> labels;
    return labels;
}

std::map<int, TForm *> &Forms()
{
    static std::map<int, TForm *> forms;
    return forms;
}

template <typename Map>
auto Find(const Map &map, int element) -> typename Map::mapped_type
{
    const auto found = map.find(element);
    return found == map.end() ? nullptr : found->second;
}

} // namespace

void TControl::Place(const TControlDef &def)
{
    m_impl->place = TRect{def.left, def.top, def.width, def.height};
    forms_place(WidgetOf(*this), m_name.c_str(), def.left, def.top, def.width, def.height);
    SetFont(WidgetOf(*this), def.font);
}

void RegisterControl(TControl &control)
{
    Controls()[WidgetOf(control)] = &control;
}

void RegisterButton(TButton &button)
{
    Buttons()[WidgetOf(button)] = &button;
}

void RegisterLabel(TLabel &label)
{
    Labels()[WidgetOf(label)] = &label;
}

void RegisterForm(TForm &form)
{
    Forms()[WidgetOf(form)] = &form;
}

void ForgetElement(int element)
{
    Controls().erase(element);
    Buttons().erase(element);
    Labels().erase(element);
    Forms().erase(element);
}

TControl *ControlOf(int element)
{
    return Find(Controls(), element);
}

TButton *ButtonOf(int element)
{
    return Find(Buttons(), element);
}

TLabel *LabelOf(int element)
{
    return Find(Labels(), element);
}

TForm *FormOf(int element)
{
    return Find(Forms(), element);
}

std::vector<TControl *> ControlsOf(const TForm &form)
{
    std::vector<TControl *> controls;
    for (const auto &[element, control] : Controls()) {
        if (&control->Owner() == &form) {
            controls.push_back(control);
        }
    }
    return controls;
}

std::vector<TButton *> ButtonsOf(const TForm &form)
{
    std::vector<TButton *> buttons;
    for (const auto &[element, button] : Buttons()) {
        if (&button->Owner() == &form) {
            buttons.push_back(button);
        }
    }
    return buttons;
}
