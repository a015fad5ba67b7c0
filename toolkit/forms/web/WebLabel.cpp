// TLabel: a caption that sizes itself to its text, which a click selects
// whole for copying, and whose new text is announced.
#include "WebForms.h"

#include "TLabel.h"

TLabel::TLabel(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().element = Element(forms_create_label(WidgetOf(owner)));
    RegisterControl(*this);
    Place(def);
}

void TLabel::SetCaption(const std::string &caption)
{
    Native().caption = caption;
    forms_set_label_caption(WidgetOf(*this), caption.c_str());
}

std::string TLabel::Caption() const
{
    return Native().caption;
}

void TLabel::SetFocusControl(TControl &control)
{
    // Assistive technology names the control by the label.
    m_namesAControl = true;
    forms_set_label_for(WidgetOf(*this), WidgetOf(control));
}
