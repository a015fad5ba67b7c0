// The start-up trace, in the benchmark's build only (FORMS_STARTUP_TRACE):
// where FORMS_STARTUP_TRACE names a file in the environment, the steps of
// start-up until the first form has been painted go there.
#include "Win32Forms.h"

#include <string>
#include <vector>

namespace {

struct TimedStep
{
    const char *name;
    LONGLONG start;
    LONGLONG end;
};

// The steps timed, while timing is on: it is from the first step until the
// steps are written, and only where the bench asks for it.
std::vector<TimedStep> &TimedSteps()
{
    static std::vector<TimedStep> steps;
    return steps;
}

bool &Timing()
{
    static bool timing = GetEnvironmentVariableW(L"FORMS_STARTUP_TRACE", nullptr, 0) > 0;
    return timing;
}

LONGLONG Ticks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

StartupStep::StartupStep(const char *name) : m_name(name)
{
    if (Timing()) {
        m_start = Ticks();
    }
}

StartupStep::~StartupStep()
{
    if (Timing()) {
        TimedSteps().push_back(TimedStep{m_name, m_start, Ticks()});
    }
}

void WriteStartupSteps()
{
    if (!Timing()) {
        return;
    }
    Timing() = false;
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetEnvironmentVariableW(L"FORMS_STARTUP_TRACE", path.data(), MAX_PATH));
    std::string lines;
    for (const TimedStep &step : TimedSteps()) {
        lines += std::string(step.name) + '\t' + std::to_string(step.start) + '\t' + std::to_string(step.end) + '\n';
    }
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
        CloseHandle(file);
    }
    TimedSteps().clear();
}
