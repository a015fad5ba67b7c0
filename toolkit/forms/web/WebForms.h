#pragma once

// The browser side of the forms layer: what each toolkit object holds of the
// page, and the DOM half's functions (WebForms.js) that the C++ half calls.
// For the implementation and its own tests only; no header that the program
// includes pulls this in.
#include "Graphics.h"
#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"

#include <functional>
#include <string>
#include <vector>

class TButton;
class TLabel;

// The DOM half. An element is known by a number of the DOM half's; text
// crosses as UTF-8. A returned text is malloc'd and taken by TakeText.
extern "C" {
int forms_create_form(const char *closeGlyph);
int forms_create_control(int form, int kind);
void forms_destroy(int element);
void forms_set_frame(int form, int left, int top, int width, int height);
void forms_set_caption(int form, const char *caption);
void forms_set_font(int element, const char *family, int pixels, int bold);
// The face that boxes and title bars are lettered in.
void forms_set_lettering(const char *family);
void forms_place(int element, const char *name, int left, int top, int width, int height);
void forms_set_text(int element, const char *text);
char *forms_text(int element);
void forms_set_button_caption(int element, const char *before, const char *key, const char *after);
void forms_show_glyph(int element, const char *path);
void forms_set_label_for(int label, int control);
void forms_set_tab_order(int form, const int *elements, int count);
void forms_show(int form);
void forms_hide(int form);
void forms_later();
// The page's events may call in from now on.
void forms_run();
char *forms_page_file_name();
char *forms_lower_case(const char *text);
void forms_copy(const char *text);
// A menu below the focused control: pairs of an item's text and what it copies.
void forms_open_copy_menu(const char *const *items, int count);
// The characters that end a line, for the entry's paste and drop.
void forms_set_line_breaks(const int *characters, int count);
int forms_box_characters();
int forms_box_fits(const char *text);
// Suspends the caller (Asyncify) until the box has closed.
void forms_show_box(int stop, const char *caption, const char *text, const char *button, const char *copied);
void forms_end_program();
}

// The kinds of element that forms_create_control makes.
enum ElementKind { kLabelElement, kEntryElement, kButtonElement };

// Forgets what an element stood for (WebControls.cpp).
void ForgetElement(int element);

// An element of the page, removed with its owner on every path.
class Element
{
public:
    Element() = default;
    explicit Element(int id) : m_id(id) {}
    ~Element() { Reset(); }
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;
    Element &operator=(Element &&other) noexcept
    {
        Reset();
        m_id = other.m_id;
        other.m_id = 0;
        return *this;
    }
    int Id() const { return m_id; }

private:
    void Reset()
    {
        if (m_id != 0) {
            ForgetElement(m_id);
            forms_destroy(m_id);
            m_id = 0;
        }
    }
    int m_id = 0;
};

// A text that the DOM half returned, freed.
std::string TakeText(char *text);

// The CSS font family list for a font of a form description: its face, then
// stand-ins with Cyrillic glyphs and close metrics (WebFonts.cpp).
std::string ChooseFace(const TFontDef &def);
void SetFont(int element, const TFontDef &font);

// The SVG path of the close glyph, in a 16-pixel square (WebCloseGlyph.cpp).
const char *CloseGlyphPath();

// Puts a text on the clipboard; tells the page where a pasted text's first
// line ends (WebClipboard.cpp).
void CopyToClipboard(const std::string &text);
void ShareLineBreaks();

// The control or the form that an element of the page stands for, while it
// lives (WebControls.cpp, WebForm.cpp).
void RegisterControl(TControl &control);
void RegisterButton(TButton &button);
void RegisterForm(TForm &form);
TControl *ControlOf(int element);
TButton *ButtonOf(int element);
TForm *FormOf(int element);

struct TApplication::Impl
{
    Impl(int & /*argc*/, char ** /*argv*/) {}
    std::vector<std::function<void()>> later; // what Defer queued, in order
};

struct TForm::Impl
{
    Element window;
    std::string caption;
};

struct TControl::Impl
{
    Element element;
    std::string caption; // a label's, or a button's with its "&"
};

inline int WidgetOf(const TForm &form)
{
    return form.Native().window.Id();
}

inline int WidgetOf(const TControl &control)
{
    return control.Native().element.Id();
}
