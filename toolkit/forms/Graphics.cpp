#include "Graphics.h"

#include <QWidget>

QFont MakeFont(const TFontSpec &spec)
{
    QFont font(QString::fromLatin1(spec.name));
    font.setPixelSize(spec.height < 0 ? -spec.height : spec.height);
    font.setBold(spec.style == fsBold);
    return font;
}

void ApplyColor(QWidget &widget, TColor color)
{
    widget.setBackgroundRole(static_cast<QPalette::ColorRole>(color));
    widget.setAutoFillBackground(true);
}
