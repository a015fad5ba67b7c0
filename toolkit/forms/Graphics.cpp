#include "Graphics.h"

#include <QFontDatabase>
#include <QWidget>

namespace {

// A face that form descriptions name, or when it is not installed the first
// installed stand-in with Cyrillic glyphs and close metrics. Resolving it here
// rather than through QFont's substitutions spares Qt a fontconfig fallback
// query for the missing face, a tenth of the start-up work.
QString InstalledFace(const char *name)
{
    const QString face = QString::fromLatin1(name);
    if (face != QLatin1String("MS Sans Serif")) {
        return face;
    }
    static const QString resolved = [&face] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &candidate : {face, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
            if (installed.contains(candidate)) {
                return candidate;
            }
        }
        return face;
    }();
    return resolved;
}

} // namespace

QFont MakeFont(const TFontDef &def)
{
    QFont font(InstalledFace(def.name));
    font.setPixelSize(def.height < 0 ? -def.height : def.height);
    font.setBold(def.style == fsBold);
    return font;
}

void ApplyColor(QWidget &widget, TColor color)
{
    widget.setBackgroundRole(static_cast<QPalette::ColorRole>(color));
    widget.setAutoFillBackground(true);
}
