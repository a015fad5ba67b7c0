#include "TLabel.h"

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Selectable with the mouse and copied from the context menu; the
    // selectable flag would make the label take focus on a click, so the
    // focus policy is set after it.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
}
