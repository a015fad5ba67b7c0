// The clipboard: what the labels' Copy and the boxes' Ctrl+C put there, and
// what a paste into the entry brings.
#include "Clipboard.h"
#include "QtForms.h"

#include <QGuiApplication>

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

void CopyToClipboard(const std::string &text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}
