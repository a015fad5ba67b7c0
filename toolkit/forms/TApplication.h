#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;

// The application object: owns every form, makes the first form created the
// main one, runs the message loop until the main form closes, and is the one
// place where an error out of an event handler is caught and shown. What
// each platform's side defines of it, and keeps, is listed in README.md.
class TApplication
{
public:
    // Makes the platform's side and this the one application object.
    TApplication(int &argc, char **argv);
    ~TApplication();

    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Takes the title from the program's file name and readies the platform.
    void Initialize();

    template <typename Form>
    void CreateForm(Form *&reference)
    {
        auto *form = new Form();
        reference = form;
        Adopt(form);
    }

    int Run();
    void Terminate();

    TForm *MainForm() const { return m_mainForm; }

    // The executable's file name, cut at its first ".", all but its first
    // character in lower case.
    const std::string &Title() const { return m_title; }

    // Runs an event handler; any error that leaves it is shown by
    // ShowException, and the loop carries on.
    void HandleEvent(const std::function<void()> &handler);

    // The default error display: a modal stop box with the message, a full
    // stop added where the message lacks one.
    void ShowException(const std::string &message);

    // Runs `work` once the event at hand is done, inside HandleEvent.
    void Later(std::function<void()> work);

    // A form unregisters here as it is destroyed, whoever destroys it.
    void FormDestroyed(TForm *form);

    struct Impl;
    Impl &Native() const { return *m_impl; }

private:
    void Adopt(TForm *form);
    // With the application object, before the platform's side of it.
    void DestroyForms();
    // The platform's side of each: the program's file name, no directory;
    // what the platform needs before the first form; `work` queued to run
    // once the event at hand is done; and the message loop, until the
    // application terminates, with its exit status.
    std::string ProgramFileName() const;
    void InitializePlatform();
    void Defer(std::function<void()> work);
    int RunMessageLoop();

    std::unique_ptr<Impl> m_impl;
    std::string m_title;
    std::vector<TForm *> m_forms; // owned
    TForm *m_mainForm = nullptr;
};

// The one application object, once constructed.
extern TApplication *Application;
