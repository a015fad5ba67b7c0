// What every control does: its place and lettering on its form; and which
// control or form an element of the page stands for.
#include "WebForms.h"

#include "TButton.h"

#include <unordered_map>

namespace {

std::unordered_map<int, TControl *> &Controls()
{
    static std::unordered_map<int, TControl *> controls;
    return controls;
}

// The buttons again by their own type, which the page's clicks want.
std::unordered_map<int, TButton *> &Buttons()
{
    static std::unordered_map<int, TButton *> buttons;
    return buttons;
}

std::unordered_map<int, TForm *> &Forms()
{
    static std::unordered_map<int, TForm *> forms;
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

void RegisterForm(TForm &form)
{
    Forms()[WidgetOf(form)] = &form;
}

void ForgetElement(int element)
{
    Controls().erase(element);
    Buttons().erase(element);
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

TForm *FormOf(int element)
{
    return Find(Forms(), element);
}
