#include "TLabel.h"

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
}
