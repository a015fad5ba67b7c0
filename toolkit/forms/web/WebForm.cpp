#include "WebForms.h"

#include "ToolkitTexts.h"

#include <emscripten.h>

#include <string>
#include <vector>

TForm::TForm() : m_impl(std::make_unique<Impl>())
{
    m_impl->window = Element(forms_create_form(CloseGlyphPath(), kCloseName));
    RegisterForm(*this);
}

// Designed bounds are those of the outer frame; the page's window has a
// standard frame, so the client area gets what the design leaves it.
void TForm::SetBounds(int left, int top, int width, int height)
{
    forms_set_frame(WidgetOf(*this), left, top, width, height);
}

void TForm::SetCaption(const std::string &caption)
{
    m_impl->caption = caption;
    forms_set_caption(WidgetOf(*this), caption.c_str());
}

std::string TForm::Caption() const
{
    return m_impl->caption;
}

void TForm::SetColor(TColor colour)
{
    switch (colour) {
    case clBtnFace:
        break; // the page's window is in ButtonFace by its style
    }
}

void TForm::SetFont(const TFontDef &font)
{
    ::SetFont(WidgetOf(*this), font);
}

void TForm::SetTabOrder(std::initializer_list<TControl *> order)
{
    std::vector<int> elements;
    for (const TControl *control : order) {
        elements.push_back(WidgetOf(*control));
    }
    forms_set_tab_order(WidgetOf(*this), elements.data(), static_cast<int>(elements.size()));
}

void TForm::Show()
{
    forms_show(WidgetOf(*this));
}

void TForm::Close()
{
    forms_hide(WidgetOf(*this));
    DoClose();
}

extern "C" {

// The window's close box.
EMSCRIPTEN_KEEPALIVE void web_close(int element)
{
    if (TForm *form = FormOf(element); form != nullptr) {
        form->Close();
    }
}

// The keyboard reaches no label, so the context-menu key or Shift+F10 on a
// button opens the form's menu: a Copy of each result, worded as the
// label's Copy. Before any result there is nothing to copy, and no menu.
EMSCRIPTEN_KEEPALIVE void web_keyboard_menu(int element)
{
    const TForm *form = FormOf(element);
    if (form == nullptr) {
        return;
    }
    const std::vector<std::string> captions = form->CopyableCaptions();
    if (captions.empty()) {
        return;
    }
    std::string copy = kCopyCaption;
    std::erase(copy, '&');
    std::vector<std::string> texts;
    for (const std::string &caption : captions) {
        texts.push_back(copy + ' ' + caption);
    }
    std::vector<const char *> items;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        items.push_back(texts[i].c_str());
        items.push_back(captions[i].c_str());
    }
    forms_open_copy_menu(items.data(), static_cast<int>(captions.size()));
}

} // extern "C"
