// TEdit: a one-line entry that refuses, whole and with a message, what would
// make it longer than it holds. The DOM half measures every route in (typing,
// paste, drop, an input method's commit) before the entry takes it, and asks
// here.
#include "WebForms.h"

#include "EntryLimit.h"
#include "TEdit.h"

#include <emscripten.h>

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().element = Element(forms_create_entry(WidgetOf(owner)));
    RegisterControl(*this);
    Place(def);
}

std::string TEdit::Text() const
{
    return TakeText(forms_entry_text(WidgetOf(*this)));
}

void TEdit::SetText(const std::string &text)
{
    forms_set_entry_text(WidgetOf(*this), text.c_str());
}

extern "C" {

// Whether the entry takes `inserted` characters (UTF-16 code units) in place
// of `replaced` of its `length`; if not, the user is told.
EMSCRIPTEN_KEEPALIVE int web_entry_takes(int element, int length, int replaced, int inserted)
{
    TControl *entry = ControlOf(element);
    if (entry == nullptr || length < 0 || replaced < 0 || inserted < 0) {
        return 0;
    }
    if (EntryTakes(static_cast<std::size_t>(length), static_cast<std::size_t>(replaced),
                   static_cast<std::size_t>(inserted))) {
        return 1;
    }
    TellEntryRefused();
    return 0;
}

} // extern "C"
