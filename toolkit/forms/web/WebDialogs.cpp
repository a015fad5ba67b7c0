#include "Dialogs.h"

#include "ToolkitTexts.h"
#include "WebMessageBox.h"

// The page's own dialog is modal to the whole page, and gives the focus
// back to where it was when it closes. A message is the program's, in the
// page's language; the error display's are the toolkit's.
void ShowMessage(const std::string &text)
{
    ModalBox(text, BoxIcon::None, "");
}

void ShowErrorBox(const std::string &text)
{
    ModalBox(text, BoxIcon::Stop, kToolkitLanguage);
}
