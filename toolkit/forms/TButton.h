#pragma once

#include "TControl.h"

#include <QPushButton>

// A push button whose OnClick handler runs inside the application's event
// guard. It is never a default button: Enter elsewhere does not press it.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent);

    void SetCaption(const QString &caption) { setText(caption); }

    TNotifyEvent OnClick;

protected:
    virtual void Click();
};
