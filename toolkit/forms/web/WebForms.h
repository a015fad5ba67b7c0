#pragma once

// The browser side of the forms layer: what each toolkit object holds of the
// page, and the DOM half's functions that the C++ half calls.
// For the implementation and its own tests only; no header that the program
// includes pulls this in.
#include "Glyphs.h"
#include "Graphics.h"
#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"

#include <functional>
#include <string>
#include <vector>

class TButton;
class TLabel;

// The DOM half, one JS file beside each C++ file it serves (WebForm.js for
// WebForm.cpp, and so on). An element is known by a number of the DOM half's;
// text crosses as UTF-8, the entry's as UTF-16 code units. A returned text
// is malloc'd and taken by TakeText.
extern "C" {
// WebApplication.js
void forms_later();
// The page's events may call in from now on.
void forms_run();
char *forms_page_file_name();
// The forms and boxes are gone: `line` says so, and how to start again.
void forms_end_program(const char *line, const char *title, const char *language);
// WebForm.js
int forms_create_form(const char *closeName, const char *language);
// The frame's place in the page, its designed size, and the scale it is
// shown at.
void forms_set_frame(int form, int left, int top, int width, int height, double scale);
void forms_set_caption(int form, const char *caption);
void forms_set_tab_order(int form, const int *elements, int count);
// The order in which the form's controls are read, the document's.
void forms_set_reading_order(int form, const int *elements, int count);
void forms_show(int form);
void forms_hide(int form);
// The page's room for its windows, the viewport.
void forms_work_area(int *width, int *height);
// WebMenu.js: a menu of pairs of an item's text and what it copies, below
// the focused control or at a point of the viewport, its items in a
// language or the page's.
void forms_open_copy_menu(const char *const *items, int count);
void forms_open_copy_menu_at(const char *const *items, int count, int x, int y, const char *language);
// WebControls.js
void forms_destroy(int element);
void forms_place(int element, const char *name, int left, int top, int width, int height);
// WebLabel.js
int forms_create_label(int form);
void forms_set_label_caption(int label, const char *caption);
void forms_set_label_for(int label, int control);
// WebEntry.js: the page sends at most `mostBrought` code units of a text
// brought in.
int forms_create_entry(int form, int mostBrought);
void forms_set_entry_text(int entry, const char *text);
char *forms_entry_text(int entry);
// WebButtons.js: the caption before its access key, the key, the rest, the
// keys that press it ("Alt+C") or none, and its language or the page's.
int forms_create_button(int form);
void forms_set_button_caption(int button, const char *before, const char *key, const char *after,
                              const char *shortcut, const char *language);
void forms_show_glyph(int button);
// WebCloseGlyph.js: the close glyph, its strokes in a square of its size.
void forms_set_close_glyph(int size, const TStroke *strokes, int count, double strokeWidth);
// WebFonts.js
void forms_set_font(int element, const char *family, int pixels, int bold);
// The face that boxes, menus and title bars are lettered in.
void forms_set_lettering(const char *family);
// WebMessageBox.js: the stop sign; a box made ready in the page, unseen,
// with its message's room and the languages of its message and its OK;
// the narrowest character and the line height of its lettering; whether a
// text fits its room as the page draws it; and the box shown with its text.
void forms_set_stop_sign(int size, double radius, double rimWidth, const TStroke *cross, int count, double crossWidth,
                         int disc, int rim, int crossColour);
void forms_prepare_box(int stop, const char *caption, const char *button, int roomWidth, int roomHeight,
                       const char *messageLanguage, const char *buttonLanguage);
void forms_box_measure(double *narrowest, double *lineHeight);
int forms_box_fits(const char *text);
// Suspends the caller (Asyncify) until the box has closed.
void forms_show_box(const char *text, const char *copied);
// WebText.js
char *forms_lower_case(const char *text);
}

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

// The language of a text that the page shows, for assistive technology:
// the toolkit's own texts' where it is one of them, or none, the page's
// own (WebText.cpp).
const char *LanguageOf(std::string_view text);

// The CSS font family list for a font of a form description: its face, then
// stand-ins with Cyrillic glyphs and close metrics (WebFonts.cpp).
std::string ChooseFace(const TFontDef &def);
void SetFont(int element, const TFontDef &font);

// The close glyph, once, for the page's close boxes and close-kind buttons
// (WebCloseGlyph.cpp).
void ShareCloseGlyph();

// The stop sign, once, for the error boxes (WebMessageBox.cpp).
void ShareStopSign();

// Where a form goes in the page: its designed frame kept on the viewport,
// shown smaller where the viewport is narrower (WebForm.cpp).
void PlaceInPage(const TForm &form);

// The control or the form that an element of the page stands for, while it
// lives, buttons and labels also by their own types (WebControls.cpp).
void RegisterControl(TControl &control);
void RegisterButton(TButton &button);
void RegisterLabel(TLabel &label);
void RegisterForm(TForm &form);
TControl *ControlOf(int element);
TButton *ButtonOf(int element);
TLabel *LabelOf(int element);
TForm *FormOf(int element);
// A form's controls, and its buttons, in the order they were made.
std::vector<TControl *> ControlsOf(const TForm &form);
std::vector<TButton *> ButtonsOf(const TForm &form);

struct TApplication::Impl
{
    Impl(int & /*argc*/, char ** /*argv*/) {}
    std::vector<std::function<void()>> later; // what Defer queued, in order
};

struct TForm::Impl
{
    Element window;
    std::string caption;
    TRect frame; // as designed
};

struct TControl::Impl
{
    Element element;
    std::string caption; // a label's, or a button's with its "&"
    TRect place;         // as designed, in the form's client area
};

inline int WidgetOf(const TForm &form)
{
    return form.Native().window.Id();
}

inline int WidgetOf(const TControl &control)
{
    return control.Native().element.Id();
}
