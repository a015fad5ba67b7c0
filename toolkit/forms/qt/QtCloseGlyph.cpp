// The close glyph of a close-kind button, in the colour of its caption.
#include "QtForms.h"

#include <QPainter>
#include <QPixmap>

// A close glyph of our own, a diagonal cross in the button's text colour,
// drawn for ordinary and high-resolution screens.
QIcon CloseGlyph(const QPalette &palette)
{
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                         QPalette::ButtonText);
        for (const int scale : {1, 2}) {
            QPixmap pixmap(16 * scale, 16 * scale);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ink, 2.0 * scale, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(4, 4) * scale, QPointF(12, 12) * scale);
            painter.drawLine(QPointF(12, 4) * scale, QPointF(4, 12) * scale);
            painter.end();
            icon.addPixmap(pixmap, mode);
        }
    }
    return icon;
}
