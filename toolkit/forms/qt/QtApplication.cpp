#include "QtForms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>

namespace {

// Forms are windows to assistive technology too, not plain panels: a screen
// reader then announces the form by its caption as it does any window.
QAccessibleInterface *AccessibleForm(const QString & /*className*/, QObject *object)
{
    if (auto *form = qobject_cast<QtForm *>(object); form != nullptr && form->isWindow()) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

std::string TApplication::ProgramFileName() const
{
    return ToStdString(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

void TApplication::InitializePlatform()
{
    QAccessible::installFactory(AccessibleForm);
    // The main form, not the last window, decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own texts (an entry's context menu) in the user's language, as in
    // any Qt program; the toolkit's own stay English.
    if (m_impl->qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&m_impl->qtTexts);
    }
    // The desktop entry that the program's windows belong to, by which a
    // Wayland compositor matches them to their launcher.
    if (QFile id(QStringLiteral(":/APPID")); id.open(QIODevice::ReadOnly)) {
        QGuiApplication::setDesktopFileName(QString::fromUtf8(id.readAll()).trimmed());
    }
}

// The program's icon, a PNG resource if it carries one, for its windows
// and taskbar button, with its other sizes, which the window manager picks
// from. Each size is decoded as an image of its own: from Qt 6.8 on, an
// icon whose sizes are added as files offers a scaled screen no more than
// 64 pixels. Naming the format spares Qt probing every image plugin for a
// resource name without a suffix.
void GiveWindowsTheIcon()
{
    static bool given = false;
    if (given) {
        return;
    }
    given = true;
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/MAINICON"), "PNG"));
    if (icon.isNull()) {
        return;
    }
    const QDir sizes(QStringLiteral(":/MAINICON.sizes"));
    for (const QString &name : sizes.entryList(QDir::Files)) {
        icon.addPixmap(QPixmap(sizes.filePath(name), "PNG"));
    }
    QApplication::setWindowIcon(icon);
}

// A zero timer fires once the event loop is back, after the event at hand.
void TApplication::Defer(std::function<void()> work)
{
    QTimer::singleShot(0, &m_impl->qt, std::move(work));
}

int TApplication::RunMessageLoop()
{
    return QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}
