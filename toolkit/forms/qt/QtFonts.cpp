// The fonts that controls, boxes and menus are lettered in.
#include "QtForms.h"

#include "Faces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <map>

namespace {

QString FirstInstalled(const FaceStandIns &row)
{
    const QString face = QString::fromLatin1(row.face.data(), static_cast<qsizetype>(row.face.size()));
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(face)) {
        return face;
    }
    for (const std::string_view standIn : row.freeDesktop) {
        const QString candidate = QString::fromLatin1(standIn.data(), static_cast<qsizetype>(standIn.size()));
        if (installed.contains(candidate)) {
            return candidate;
        }
    }
    return face;
}

// A face that form descriptions name, or when it is not installed the first
// installed stand-in with Cyrillic glyphs and close metrics. Resolving it here
// rather than through QFont's substitutions spares Qt a fontconfig fallback
// query for the missing face, which is costly at start-up.
QString ChooseFace(const TFontDef &def)
{
    const FaceStandIns *row = StandInsFor(def.name);
    if (row == nullptr) {
        return QString::fromLatin1(def.name);
    }
    static std::map<const FaceStandIns *, QString> chosen;
    auto found = chosen.find(row);
    if (found == chosen.end()) {
        found = chosen.emplace(row, FirstInstalled(*row)).first;
    }
    return found->second;
}

} // namespace

QFont MakeFont(const TFontDef &def)
{
    QFont font(ChooseFace(def));
    font.setPixelSize(def.height < 0 ? -def.height : def.height);
    font.setBold(def.style == fsBold);
    return font;
}

QFont LetteringFont()
{
    static const QFont lettering = [] {
        QFont font = QApplication::font();
        if (QFontInfo(font).fixedPitch()) {
            font.setFamily(MakeFont(kLetteringFont).family());
        }
        return font;
    }();
    return lettering;
}
