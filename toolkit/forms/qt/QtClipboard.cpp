// The clipboard: what the labels' Copy and the boxes' Ctrl+C put there, and
// what a paste into the entry brings.
#include "QtForms.h"

#include "LineBreaks.h"

#include <QGuiApplication>

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

void CopyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Up to the first line break of any kind, as the Windows entry takes it.
QString FirstLine(const QString &text)
{
    return text.left(static_cast<qsizetype>(FirstLineLength(text.utf16(), static_cast<std::size_t>(text.size()))));
}
