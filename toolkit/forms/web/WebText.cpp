// Text at the edge between the forms layer's UTF-8 and the page's strings.
#include "WebForms.h"

#include "ApplicationTitle.h"
#include "ToolkitTexts.h"

#include <cstdlib>

std::string TakeText(char *text)
{
    if (text == nullptr) {
        return {};
    }
    std::string taken(text);
    std::free(text);
    return taken;
}

std::string LowerCase(std::string_view text)
{
    return TakeText(forms_lower_case(std::string(text).c_str()));
}

const char *LanguageOf(std::string_view text)
{
    for (const char *own : {kOkCaption, kCopyCaption, kCloseCaption, kCloseName}) {
        if (text == own) {
            return kToolkitLanguage;
        }
    }
    return "";
}
