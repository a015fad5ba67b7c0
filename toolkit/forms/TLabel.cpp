#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

bool TLabel::event(QEvent *event)
{
    // The text becomes selectable with the mouse, and copyable from the
    // context menu, when the mouse first reaches for it: a selectable label
    // lays its text out as a document, which for every label at start-up
    // would cost a twentieth of it. Selecting would also make the label take
    // the focus on a click, so the focus policy is set again after it.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::ContextMenu)
        && !textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFocusPolicy(Qt::NoFocus);
    }
    return QLabel::event(event);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
}
