#include "WebForms.h"

#include "Faces.h"
#include "ToolkitTexts.h"

#include <emscripten.h>

#include <utility>

namespace {

// The application object of main(), whose stack frame the page keeps.
TApplication *g_running = nullptr;

} // namespace

// As the desktop takes the title from the executable's name.
std::string TApplication::ProgramFileName() const
{
    return TakeText(forms_page_file_name());
}

void TApplication::InitializePlatform()
{
    forms_set_lettering(ChooseFace(kLetteringFont).c_str());
    ShareCloseGlyph();
    ShareStopSign();
}

// The page's zero timer calls back once the event at hand is done, and not
// while a box holds the program (WebApplication.js).
void TApplication::Defer(std::function<void()> work)
{
    m_impl->later.push_back(std::move(work));
    forms_later();
}

// The browser owns the loop. main() is left with its frame kept and nothing
// destroyed; the page's events call in until the main form has closed, and
// the application object is destroyed then (Terminate).
int TApplication::RunMessageLoop()
{
    g_running = this;
    forms_run();
    emscripten_exit_with_live_runtime();
    return 0;
}

// The loop ends once the event at hand is over, as on the desktop; then the
// forms go, with the application object, and the page says so.
void TApplication::Terminate()
{
    Defer([] {
        if (g_running != nullptr) {
            TApplication *application = std::exchange(g_running, nullptr);
            application->~TApplication();
            forms_end_program(kEndedLine, kEndedTitle, kToolkitLanguage);
        }
    });
}

// The DOM half's entries; it calls one at a time, never while another is
// running or suspended in a box.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_run_later()
{
    while (Application != nullptr && !Application->Native().later.empty()) {
        std::vector<std::function<void()>> due;
        due.swap(Application->Native().later);
        for (const auto &work : due) {
            work();
            if (Application == nullptr) {
                return;
            }
        }
    }
}

} // extern "C"
