#include "TApplication.h"

#include "Dialogs.h"
#include "Exception.h"
#include "MessageText.h"
#include "TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

TApplication *Application = nullptr;

namespace {

// Forms are windows to assistive technology too, not plain panels: a screen
// reader then announces the form by its caption as it does any window.
QAccessibleInterface *AccessibleForm(const QString & /*className*/, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object); form != nullptr && form->isWindow()) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

QString ApplicationTitleFromPath(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(int &argc, char **argv) : m_qt(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    while (!m_forms.empty()) {
        delete m_forms.back();
    }
    Application = nullptr;
}

void TApplication::Initialize()
{
    m_title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    QAccessible::installFactory(AccessibleForm);
    // The main form, not the last window, decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's icon, a PNG resource if it carries one, for its windows
    // and taskbar button. Naming the format spares Qt probing every image
    // plugin for a resource name without a suffix.
    const QPixmap icon(QStringLiteral(":/MAINICON"), "PNG");
    if (!icon.isNull()) {
        QApplication::setWindowIcon(QIcon(icon));
    }
}

void TApplication::Adopt(TForm *form)
{
    m_forms.push_back(form);
    if (m_mainForm == nullptr) {
        m_mainForm = form;
    }
    form->DoCreate();
}

void TApplication::FormDestroyed(TForm *form)
{
    std::erase(m_forms, form);
    if (m_mainForm == form) {
        m_mainForm = nullptr;
    }
}

int TApplication::Run()
{
    if (m_mainForm == nullptr) {
        return 0;
    }
    m_mainForm->show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::HandleEvent(const std::function<void()> &handler)
{
    // Qt's event loop does not support exceptions passing through it.
    try {
        handler();
    } catch (const Exception &error) {
        ShowException(error.Message());
    } catch (const std::exception &error) {
        ShowException(error.what());
    }
}

void TApplication::ShowException(const std::string &message)
{
    ShowErrorBox(QString::fromStdString(WithFullStop(message)));
}
