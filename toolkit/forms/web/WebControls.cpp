// What every control does: its place and lettering on its form; and which
// control or form an element of the page stands for.
#include "WebForms.h"

#include <map>

namespace {

// By element, so in the order made.
std::map<int, TControl *> &Controls()
{
    static std::map<int, TControl *> controls;
    return controls;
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

void RegisterForm(TForm &form)
{
    Forms()[WidgetOf(form)] = &form;
}

void ForgetElement(int element)
{
    Controls().erase(element);
    Forms().erase(element);
}

TControl *ControlOf(int element)
{
    return Find(Controls(), element);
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
