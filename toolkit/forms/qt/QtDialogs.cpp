#include "Dialogs.h"

#include "QtMessageBox.h"
#include "QtForms.h"

#include <QPointer>

namespace {

void ShowBox(const std::string &text, QMessageBox::Icon icon)
{
    // Application-modal over the active window, so that the window manager
    // keeps the box above it and every other window is disabled meanwhile.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    ModalBox box(text, icon, active);
    box.setWindowModality(Qt::ApplicationModal);
    box.Exec();
    // Back to where the user was, whether or not the platform reactivates
    // the window by itself.
    if (active != nullptr) {
        active->activateWindow();
    }
    if (focus != nullptr) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace

void ShowMessage(const std::string &text)
{
    ShowBox(text, QMessageBox::NoIcon);
}

void ShowErrorBox(const std::string &text)
{
    ShowBox(text, QMessageBox::Critical);
}
