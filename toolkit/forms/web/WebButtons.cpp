// TButton and the platform's side of TBitBtn: the page's own buttons, which
// Enter and Space press when focused; never a form's default button, so
// Enter elsewhere does not reach them.
#include "WebForms.h"
#include "Utf8.h"

#include "TBitBtn.h"
#include "TButton.h"

#include <emscripten.h>

TButton::TButton(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().element = Element(forms_create_button(WidgetOf(owner)));
    RegisterControl(*this);
    Place(def);
}

// "&" marks the access key, which the caption underlines; "&&" is an "&".
void TButton::SetCaption(const std::string &caption)
{
    Native().caption = caption;
    std::string before;
    std::string key;
    std::string after;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        std::string &part = key.empty() ? before : after;
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && key.empty()) {
                // The key is one character, of however many bytes.
                std::size_t end = i + 1;
                while (end < caption.size() && IsContinuationByte(caption[end])) {
                    ++end;
                }
                key = caption.substr(i, end - i);
                i = end - 1;
                continue;
            }
        }
        part += caption[i];
    }
    forms_set_button_caption(WidgetOf(*this), before.c_str(), key.c_str(), after.c_str());
}

std::string TButton::Caption() const
{
    return Native().caption;
}

void TBitBtn::ShowGlyph()
{
    forms_show_glyph(WidgetOf(*this), CloseGlyphPath());
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_click(int element)
{
    if (auto *button = dynamic_cast<TButton *>(ControlOf(element)); button != nullptr) {
        button->Click();
    }
}

} // extern "C"
