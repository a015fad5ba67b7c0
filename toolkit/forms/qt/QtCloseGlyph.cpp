// The close glyph of a close-kind button, in the colour of its caption.
#include "QtForms.h"

#include "Glyphs.h"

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
            QPixmap pixmap(kCloseGlyphSize * scale, kCloseGlyphSize * scale);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.setPen(QPen(ink, kCloseGlyphStrokeWidth, Qt::SolidLine, Qt::RoundCap));
            for (const TStroke &stroke : kCloseGlyphStrokes) {
                painter.drawLine(QPointF(stroke.x1, stroke.y1), QPointF(stroke.x2, stroke.y2));
            }
            painter.end();
            icon.addPixmap(pixmap, mode);
        }
    }
    return icon;
}
