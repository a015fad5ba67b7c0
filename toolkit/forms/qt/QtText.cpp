// Text at the edge between the forms layer's UTF-8 and Qt.
#include "ApplicationTitle.h"

#include <QString>

std::string LowerCase(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}
