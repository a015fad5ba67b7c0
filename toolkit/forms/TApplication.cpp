// What the application object does the same way on every platform.
#include "TApplication.h"

#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "Exception.h"
#include "MessageText.h"
#include "Native.h"
#include "TForm.h"

// Keeps the list of live forms and shows the errors that event handlers throw. Forms enter through
// Adopt and leave through FormDestroyed, which ~TForm calls by way of the global pointer. Later
// queues work that then runs inside HandleEvent.
TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv) : m_impl(std::make_unique<Impl>(argc, argv))
{
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize()
{
    m_title = TitleFromFileName(ProgramFileName());
    InitializePlatform();
}

void TApplication::Adopt(TForm *form)
{
    m_forms.push_back(form);
    if (m_mainForm == nullptr) {
        m_mainForm = form;
    }
    // Comes last, so that an OnCreate handler already finds the form registered and MainForm set.
    form->DoCreate();
}

void TApplication::DestroyForms()
{
    // Each delete shrinks m_forms through FormDestroyed, so Application must stay set until the
    // loop ends; cleared earlier, the same pointer would be deleted again.
    while (!m_forms.empty()) {
        delete m_forms.back(); // unregisters itself
    }
    Application = nullptr;
}

int TApplication::Run()
{
    if (m_mainForm == nullptr) {
        return 0;
    }
    m_mainForm->Show();
    return RunMessageLoop();
}

void TApplication::FormDestroyed(TForm *form)
{
    std::erase(m_forms, form);
    if (m_mainForm == form) {
        m_mainForm = nullptr;
    }
}

void TApplication::HandleEvent(const std::function<void()> &handler)
{
    // Neither Qt's event loop nor a window procedure may be left by an
    // exception.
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
    ShowErrorBox(WithFullStop(message));
}

void TApplication::Later(std::function<void()> work)
{
    Defer([this, work = std::move(work)] { HandleEvent(work); });
}
