#pragma once

#include <QLabel>

// A caption that sizes itself to its text, takes no focus and is never in
// the tab order. Its text is always plain, never markup, and can be selected
// with the mouse and copied.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent);

    void SetCaption(const QString &caption);

protected:
    bool event(QEvent *event) override;
};
