// TEdit: a one-line entry that takes what every route brings by the one
// shared verdict (EntryLimit.h). The DOM half (WebEntry.js) translates each
// route's event into one call here, with the entry's lengths and the text
// brought as UTF-16 code units, and applies the answer.
#include "WebForms.h"

#include "EntryLimit.h"
#include "TEdit.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// No more of a brought text than this bears on the verdict: a first line
// longer than the entry holds is refused whatever follows it. So the page
// sends no more of a paste of megabytes.
constexpr int kMostBrought = static_cast<int>(kMostEntryCharacters) + 1;

bool IsControl(int element)
{
    return ControlOf(element) != nullptr;
}

} // namespace

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().element = Element(forms_create_entry(WidgetOf(owner), kMostBrought));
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

// Every insertion by the user, whatever its route (a typed character, a
// paste, a drop, an input method's commit): `brought` in place of `replaced`
// of the `held` code units that the entry holds. Answers how many of the
// brought code units go in; 0 where none does, as nothing was brought or
// the insertion was refused (and the user is told).
EMSCRIPTEN_KEEPALIVE int web_entry_insertion(int element, int held, int replaced, const char16_t *brought,
                                             int broughtLength)
{
    if (!IsControl(element) || replaced < 0 || held < replaced || broughtLength < 0) {
        return 0;
    }
    const Insertion insertion = EntryInsertion(static_cast<std::size_t>(held), static_cast<std::size_t>(replaced),
                                               brought, static_cast<std::size_t>(broughtLength));
    return insertion.verdict == Verdict::Take ? static_cast<int>(insertion.length) : 0;
}

// A change that no route of the user's made (a script's, an extension's or
// an assistive technology's value, an input method's composition): the
// entry held `held` and now holds `now`. Where the change is taken, answers
// the length of the text that the entry is to hold, written over `now`
// (never longer than it), and where the caret goes; -1 where the entry is
// to hold `held` again (nothing brought, or refused, and the user told).
EMSCRIPTEN_KEEPALIVE int web_entry_change(int element, const char16_t *held, int heldLength, char16_t *now,
                                          int nowLength, int *caret)
{
    if (!IsControl(element) || heldLength < 0 || nowLength < 0) {
        return -1;
    }
    const auto heldSize = static_cast<std::size_t>(heldLength);
    const ChangeVerdict verdict = EntryChange(held, heldSize, now, static_cast<std::size_t>(nowLength));
    if (verdict.verdict != Verdict::Take) {
        return -1;
    }
    const std::u16string after = AfterChange(held, heldSize, now, verdict.taken);
    std::copy(after.begin(), after.end(), now);
    *caret = static_cast<int>(verdict.taken.start + verdict.taken.inserted);
    return static_cast<int>(after.size());
}

} // extern "C"
