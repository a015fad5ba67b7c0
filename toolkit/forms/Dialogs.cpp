// What the boxes do the same way on every platform.
#include "Dialogs.h"

#include "TApplication.h"

std::string BoxCaption()
{
    return Application != nullptr ? Application->Title() : std::string();
}
