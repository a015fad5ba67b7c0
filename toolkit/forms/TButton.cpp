// What a push button does the same way on every platform.
#include "TButton.h"

#include "TApplication.h"

void TButton::Click()
{
    if (OnClick) {
        Application->HandleEvent([this] { OnClick(this); });
    }
}
