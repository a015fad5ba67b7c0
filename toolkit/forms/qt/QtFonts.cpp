// The fonts that controls, boxes and menus are lettered in.
#include "QtForms.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

// A face that form descriptions name, or when it is not installed the first
// installed stand-in with Cyrillic glyphs and close metrics. Resolving it here
// rather than through QFont's substitutions spares Qt a fontconfig fallback
// query for the missing face, which is costly at start-up.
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

QFont LetteringFont()
{
    static const QFont lettering = [] {
        QFont font = QApplication::font();
        if (QFontInfo(font).fixedPitch()) {
            font.setFamily(MakeFont(TFontDef{"MS Sans Serif", -11}).family());
        }
        return font;
    }();
    return lettering;
}
