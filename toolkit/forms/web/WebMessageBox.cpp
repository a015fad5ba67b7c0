#include "WebMessageBox.h"

#include "BoxText.h"
#include "Dialogs.h"
#include "Glyphs.h"
#include "ToolkitTexts.h"
#include "WebForms.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// How many characters could possibly fit the room: as many lines as its
// height holds, of characters no narrower than the narrowest.
std::size_t MostCharacters(const TSize &room)
{
    double narrowest = 0;
    double lineHeight = 0;
    forms_box_measure(&narrowest, &lineHeight);
    const double perLine = std::floor(room.width / std::max(1.0, narrowest));
    const double lines = std::floor(room.height / std::max(1.0, lineHeight));
    return static_cast<std::size_t>(std::max(1.0, perLine * std::max(1.0, lines)));
}

} // namespace

void ShareStopSign()
{
    forms_set_stop_sign(kStopSignSize, kStopSignDiscRadius, kStopSignRimWidth, kStopSignStrokes,
                        static_cast<int>(std::size(kStopSignStrokes)), kStopSignStrokeWidth,
                        static_cast<int>(kStopSignDisc), static_cast<int>(kStopSignRim),
                        static_cast<int>(kStopSignCross));
}

// The message cut to what its room shows as the page draws it, measured in
// the box itself before it is shown; a huge message is cut to what could
// possibly fit before it is measured at all.
std::string FitToBox(const std::string &message, const TSize &room)
{
    return FitMessage(message, MostCharacters(room),
                      [](std::string_view candidate) { return forms_box_fits(std::string(candidate).c_str()) != 0; });
}

void ModalBox(const std::string &text, BoxIcon icon, const char *language)
{
    const std::string caption = BoxCaption();
    TSize page;
    forms_work_area(&page.width, &page.height);
    const TSize room = BoxTextRoom(page);
    forms_prepare_box(icon == BoxIcon::Stop ? 1 : 0, caption.c_str(), kOkCaption, room.width, room.height,
                      language, LanguageOf(kOkCaption));
    forms_show_box(FitToBox(text, room).c_str(), BoxAsText(caption, text, kOkCaption, "\n").c_str());
}
