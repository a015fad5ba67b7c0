#include "Dialogs.h"

#include "WebMessageBox.h"

namespace {

void ShowBox(const std::string &text, BoxIcon icon)
{
    // The page's own dialog is modal to the whole page, and gives the focus
    // back to where it was when it closes.
    ModalBox(text, icon);
}

} // namespace

void ShowMessage(const std::string &text)
{
    ShowBox(text, BoxIcon::None);
}

void ShowErrorBox(const std::string &text)
{
    ShowBox(text, BoxIcon::Stop);
}
