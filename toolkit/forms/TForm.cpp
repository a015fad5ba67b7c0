// What a form does the same way on every platform.
#include "TForm.h"

#include "Native.h"
#include "AccessKeys.h"
#include "TApplication.h"
#include "TLabel.h"

// The controls go first, while the window that they sit on is still there;
// then the window goes with the form's platform side.
TForm::~TForm()
{
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
    m_labels.clear();
    m_controls.clear();
}

void TForm::DoCreate()
{
    if (OnCreate) {
        Application->HandleEvent([this] { OnCreate(this); });
    }
}

void TForm::DoClose()
{
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
    }
}

std::vector<std::string> TForm::CopyableCaptions() const
{
    std::vector<std::string> captions;
    for (const TLabel *label : m_labels) {
        if (label->NamesAControl()) {
            continue;
        }
        if (std::string caption = label->Caption(); !caption.empty()) {
            captions.push_back(std::move(caption));
        }
    }
    return captions;
}

std::vector<TCopyItem> TForm::CopyMenuItems(std::string_view copyCaption) const
{
    const AccessKeyCaption copy = SplitAccessKey(copyCaption);
    const std::string word = copy.before + copy.key + copy.after;
    std::vector<TCopyItem> items;
    for (std::string &caption : CopyableCaptions()) {
        items.push_back({word + ' ' + caption, std::move(caption)});
    }
    return items;
}
