#include "TButton.h"

#include "TApplication.h"

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click()
{
    if (OnClick) {
        Application->HandleEvent([this] { OnClick(this); });
    }
}
