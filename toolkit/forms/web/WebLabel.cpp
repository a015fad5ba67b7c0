// TLabel: a caption that sizes itself to its text, which a click selects
// whole for copying and a right click offers to copy, and whose new text is
// announced.
#include "WebForms.h"

#include "AccessKeys.h"
#include "TLabel.h"
#include "ToolkitTexts.h"

#include <emscripten.h>

TLabel::TLabel(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().element = Element(forms_create_label(WidgetOf(owner)));
    RegisterControl(*this);
    RegisterLabel(*this);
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

extern "C" {

// A right click on a label, at a point of the viewport: a menu whose one
// item copies its whole caption, as the desktop's labels have.
EMSCRIPTEN_KEEPALIVE void web_label_menu(int element, int x, int y)
{
    const TLabel *label = LabelOf(element);
    if (label == nullptr) {
        return;
    }
    const AccessKeyCaption copy = SplitAccessKey(kCopyCaption);
    const std::string text = copy.before + copy.key + copy.after;
    const std::string caption = label->Caption();
    const char *const item[] = {text.c_str(), caption.c_str()};
    forms_open_copy_menu_at(item, 1, x, y, kToolkitLanguage);
}

} // extern "C"
