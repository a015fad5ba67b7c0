// TButton and the platform's side of TBitBtn: the page's own buttons, which
// Enter and Space press when focused; never a form's default button, so
// Enter elsewhere does not reach them.
#include "WebForms.h"

#include "AccessKeys.h"
#include "TBitBtn.h"
#include "TButton.h"

#include <emscripten.h>


TButton::TButton(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().element = Element(forms_create_button(WidgetOf(owner)));
    RegisterControl(*this);
    RegisterButton(*this);
    Place(def);
}

// "&" marks the access key, which the caption underlines; "&&" is an "&".
void TButton::SetCaption(const std::string &caption)
{
    Native().caption = caption;
    const AccessKeyCaption shown = SplitAccessKey(caption);
    const std::string shortcut = shown.key.empty() ? std::string() : "Alt+" + shown.key;
    forms_set_button_caption(WidgetOf(*this), shown.before.c_str(), shown.key.c_str(), shown.after.c_str(),
                             shortcut.c_str(), LanguageOf(caption));
}

std::string TButton::Caption() const
{
    return Native().caption;
}

void TBitBtn::ShowGlyph()
{
    forms_show_glyph(WidgetOf(*this));
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_click(int element)
{
    if (TButton *button = ButtonOf(element); button != nullptr) {
        button->Click();
    }
}

// Alt with a key on the form: the form's button, first in the order made,
// whose access key it is, by the character the key gives
// (`character`) or by its letter in a US layout (`latinLetter`), either 0
// where the key gives none. Answers that button's element, for the page to
// press as a click would, or 0.
EMSCRIPTEN_KEEPALIVE int web_access_key(int form, int character, int latinLetter)
{
    const TForm *owner = FormOf(form);
    if (owner == nullptr) {
        return 0;
    }
    for (const TButton *button : ButtonsOf(*owner)) {
        if (PressesAccessKey(button->Caption(), static_cast<char32_t>(character), static_cast<char32_t>(latinLetter))) {
            return WidgetOf(*button);
        }
    }
    return 0;
}

} // extern "C"
