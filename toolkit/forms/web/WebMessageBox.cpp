#include "WebMessageBox.h"

#include "BoxText.h"
#include "ToolkitTexts.h"
#include "WebForms.h"

#include <algorithm>

std::string FitToBox(const std::string &message)
{
    // The page measures in the box's lettering; a huge message is cut to
    // what could possibly fit before it is measured at all.
    const auto most = static_cast<std::size_t>(std::max(1, forms_box_characters()));
    return FitMessage(message, most, [](std::string_view candidate) {
        return forms_box_fits(std::string(candidate).c_str()) != 0;
    });
}

void ModalBox(const std::string &text, BoxIcon icon)
{
    const std::string title = Application != nullptr ? Application->Title() : std::string();
    forms_show_box(icon == BoxIcon::Stop ? 1 : 0, title.c_str(), FitToBox(text).c_str(), kOkCaption,
                   BoxAsText(title, text, kOkCaption, "\n").c_str());
}
