#include "WebForms.h"

#include "ToolkitTexts.h"
#include "WorkArea.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

TForm::TForm() : m_impl(std::make_unique<Impl>())
{
    m_impl->window = Element(forms_create_form(kCloseName, LanguageOf(kCloseName)));
    RegisterForm(*this);
}

// Designed bounds are those of the outer frame; the page's window has a
// standard frame, so the client area gets what the design leaves it.
void TForm::SetBounds(int left, int top, int width, int height)
{
    m_impl->frame = TRect{left, top, width, height};
    PlaceInPage(*this);
}

// The viewport is the page's work area. A frame wider than it is shown
// smaller, so that the page never scrolls sideways, and that smaller frame
// is what is kept on it.
void PlaceInPage(const TForm &form)
{
    const TRect &frame = form.Native().frame;
    TSize area;
    forms_work_area(&area.width, &area.height);
    const double scale = frame.width > area.width && frame.width > 0 ? double(area.width) / frame.width : 1.0;
    const TRect shown{frame.left, frame.top, static_cast<int>(std::ceil(frame.width * scale)),
                      static_cast<int>(std::ceil(frame.height * scale))};
    const TPoint place = KeptOnWorkArea(shown, TRect{0, 0, area.width, area.height});
    forms_set_frame(WidgetOf(form), place.x, place.y, frame.width, frame.height, scale);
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

// The controls are read in the order they are seen: by rows from the top,
// each from the left, whatever the order of the description or of Tab.
void TForm::Show()
{
    std::vector<TControl *> controls = ControlsOf(*this);
    std::sort(controls.begin(), controls.end(), [](const TControl *a, const TControl *b) {
        const TRect &p = a->Native().place;
        const TRect &q = b->Native().place;
        return std::tie(p.top, p.left) < std::tie(q.top, q.left);
    });
    std::vector<int> elements;
    for (const TControl *control : controls) {
        elements.push_back(WidgetOf(*control));
    }
    forms_set_reading_order(WidgetOf(*this), elements.data(), static_cast<int>(elements.size()));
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

// The viewport has changed: the form goes where it may now.
EMSCRIPTEN_KEEPALIVE void web_work_area_changed(int element)
{
    if (const TForm *form = FormOf(element); form != nullptr) {
        PlaceInPage(*form);
    }
}

// The keyboard reaches no label, so the context-menu key or Shift+F10 on a
// button opens the form's menu: a Copy of each result. Before any result
// there is nothing to copy, and no menu.
EMSCRIPTEN_KEEPALIVE void web_keyboard_menu(int element)
{
    const TForm *form = FormOf(element);
    if (form == nullptr) {
        return;
    }
    const std::vector<TCopyItem> items = form->CopyMenuItems(kCopyCaption);
    if (items.empty()) {
        return;
    }
    std::vector<const char *> pairs;
    for (const TCopyItem &item : items) {
        pairs.push_back(item.text.c_str());
        pairs.push_back(item.copied.c_str());
    }
    forms_open_copy_menu(pairs.data(), static_cast<int>(items.size()));
}

} // extern "C"
