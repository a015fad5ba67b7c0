// Start-up of factorial.exe against a minimal Win32 window (the baseline), side
// by side and alternating, as Windows itself tells them: the time from
// CreateProcess until the program's window is up, painted and waiting for
// input (WaitForInputIdle), peak working set and CPU time, each as the
// median of the rounds' ratios. Then where that time goes, from traced
// rounds in which both time their steps (FORMS_STARTUP_TRACE). Then the time of a
// click on "Вычислить" with "12" in the entry, sent from this process, beside
// a message that the program does nothing with. Prints medians and ratios;
// never fails on a figure.
//   startup_bench.exe FACTORIAL.exe BASELINE.exe [RUNS [start-up]]
// With "start-up" it stops after the start-up figures.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPatience = 10000; // ms

// The program's controls by the IDs that the form gives them.
enum Control { Label2 = 101, Edit1 = 103, Button1 = 104 };

double TicksPerMs()
{
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    return ticksPerMs;
}

// In milliseconds on the clock that every process shares.
double Now()
{
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return static_cast<double>(ticks.QuadPart) / TicksPerMs();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Ms(FILETIME time)
{
    return static_cast<double>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart) / 10000.0;
}

// The path as Windows sees it: Wine's Z: drive is the Unix root.
std::wstring WindowsPath(const char *path)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, wide.data(), size);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return path[0] == '/' ? L"Z:" + wide : wide;
}

struct Running {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    double startMs = 0; // when CreateProcess was called, by Now()
    double idleMs = 0;  // from then until painted and idle
};

HWND TopWindowOf(DWORD processId)
{
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto &s = *reinterpret_cast<Search *>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// With `trace`, the program writes the times of its steps there.
Running Start(const std::wstring &program, const std::wstring &trace = {})
{
    Running running;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + program + L"\"";
    SetEnvironmentVariableW(L"FORMS_STARTUP_TRACE", trace.empty() ? nullptr : trace.c_str());
    const double start = Now();
    running.startMs = start;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &running.process)) {
        std::fprintf(stderr, "cannot start %ls\n", program.c_str());
        std::exit(1);
    }
    if (WaitForInputIdle(running.process.hProcess, kPatience) != 0) {
        std::fprintf(stderr, "%ls did not become idle\n", program.c_str());
        std::exit(1);
    }
    running.window = TopWindowOf(running.process.dwProcessId);
    // Wine's first program of a session can be idle before its window is up.
    for (int wait = 0; wait < 500 && running.window == nullptr; ++wait) {
        Sleep(2);
        running.window = TopWindowOf(running.process.dwProcessId);
    }
    running.idleMs = Now() - start;
    SetEnvironmentVariableW(L"FORMS_STARTUP_TRACE", nullptr);
    if (running.window == nullptr) {
        std::fprintf(stderr, "%ls showed no window\n", program.c_str());
        std::exit(1);
    }
    return running;
}

struct Sample {
    double idleMs;
    double peakMiB;
    double cpuMs;
};

// Closes the program; its peak working set is read while it runs, since
// Wine tells none of a process that has ended.
Sample Finish(Running &running)
{
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(running.process.hProcess, &memory, sizeof memory);
    PostMessageW(running.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(running.process.hProcess, kPatience) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "a program did not end on WM_CLOSE\n");
        std::exit(1);
    }
    FILETIME created, exited, kernel, user;
    GetProcessTimes(running.process.hProcess, &created, &exited, &kernel, &user);
    CloseHandle(running.process.hThread);
    CloseHandle(running.process.hProcess);
    // What is left of the process in Wine's server and the X server goes
    // before the next start, whichever program that is.
    Sleep(50);
    return {running.idleMs, static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0), Ms(kernel) + Ms(user)};
}

// One traced start: each step's total time, and the points of the start's
// timeline, in ms from CreateProcess.
struct Trace {
    std::map<std::string, double> stepMs;
    std::map<std::string, double> atMs;
};

constexpr const char *kSteps[] = {"application initialised", "icons loaded",
                                  "form window created", "faces chosen", "controls created",
                                  "close glyph drawn", "shown and painted"};
constexpr const char *kPoints[] = {"in its own code", "form window created", "form built", "shown and painted",
                                   "painted and idle"};

Trace Traced(const std::wstring &program, const std::wstring &file)
{
    DeleteFileW(file.c_str());
    Running running = Start(program, file);
    const double startMs = running.startMs;
    const double idleMs = running.idleMs;
    Finish(running);
    Trace trace;
    double first = idleMs;
    if (FILE *lines = _wfopen(file.c_str(), L"r")) {
        char name[64];
        long long start = 0;
        long long end = 0;
        while (std::fscanf(lines, " %63[^\t]\t%lld\t%lld", name, &start, &end) == 3) {
            const double from = static_cast<double>(start) / TicksPerMs() - startMs;
            const double to = static_cast<double>(end) / TicksPerMs() - startMs;
            trace.stepMs[name] += to - from;
            first = std::min(first, from);
            if (std::string(name) == "form window created") {
                trace.atMs["form window created"] = to;
            } else if (std::string(name) == "shown and painted") {
                trace.atMs["form built"] = from;
                trace.atMs["shown and painted"] = to;
            }
        }
        std::fclose(lines);
    }
    trace.atMs["in its own code"] = first;
    trace.atMs["painted and idle"] = idleMs;
    DeleteFileW(file.c_str());
    return trace;
}

// The median over the traces of a figure, or -1 where none has it.
double MedianOf(const std::vector<Trace> &traces, std::map<std::string, double> Trace::*figures, const char *name)
{
    std::vector<double> values;
    for (const Trace &trace : traces) {
        const auto found = (trace.*figures).find(name);
        if (found != (trace.*figures).end()) {
            values.push_back(found->second);
        }
    }
    return values.empty() ? -1 : Median(values);
}

// The time of a message sent to the program and answered, in microseconds.
double SendTime(HWND window, UINT message)
{
    const double start = Now();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, kPatience, &result);
    return (Now() - start) * 1000.0;
}

struct Clicked {
    double clickUs;
    double nothingUs;
    std::wstring caption;
};

// BM_CLICK on "Вычислить" with "12" in the entry, answered once the button
// has been pressed and released and its handler has run, and WM_NULL, which
// measures the round trip between the processes alone.
Clicked Clicks(const std::wstring &program)
{
    Running running = Start(program);
    const HWND button = GetDlgItem(running.window, Button1);
    SendMessageW(GetDlgItem(running.window, Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12"));
    std::vector<double> clicks, nothings;
    for (int i = 0; i < 501; ++i) {
        clicks.push_back(SendTime(button, BM_CLICK));
        nothings.push_back(SendTime(button, WM_NULL));
    }
    Clicked clicked{Median(clicks), Median(nothings), std::wstring(64, L'\0')};
    clicked.caption.resize(static_cast<std::size_t>(
        GetWindowTextW(GetDlgItem(running.window, Label2), clicked.caption.data(), 64)));
    Finish(running);
    return clicked;
}

// The focus of the program's UI thread, as Windows tells another process.
HWND FocusOf(const Running &running)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(running.process.dwThreadId, &info);
    return info.hwndFocus;
}

// Tab out of an entry that holds 100,000 characters, to "Вычислить": from the
// key's posting until the focus has moved and the program answers again, in
// milliseconds, the median of `runs`, each from the entry: with the caret at
// the end and nothing selected, as after a paste, or with the whole text
// selected, as Tab into the entry leaves it, which the edit control then
// draws again unselected.
double LeaveLongEntry(const std::wstring &program, bool selected, int runs)
{
    Running running = Start(program);
    const HWND edit = GetDlgItem(running.window, Edit1);
    const std::wstring entry(100000, L'7');
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(entry.c_str()), SMTO_ABORTIFHUNG, 60000, nullptr);
    // Tab, and back once the focus has moved and the program answers.
    const auto tab = [&running] {
        const HWND from = FocusOf(running);
        PostMessageW(from, WM_KEYDOWN, VK_TAB, 1);
        PostMessageW(from, WM_KEYUP, VK_TAB, 0xC0000001);
        const double start = Now();
        while (FocusOf(running) == from && Now() - start < 60000) {
            Sleep(0);
        }
        SendTime(running.window, WM_NULL);
    };
    std::vector<double> leaves;
    for (int i = 0; i < runs; ++i) {
        while (FocusOf(running) != edit) {
            tab();
        }
        const auto end = static_cast<LPARAM>(entry.size());
        SendMessageTimeoutW(edit, EM_SETSEL, selected ? 0 : static_cast<WPARAM>(end), end, SMTO_ABORTIFHUNG, 60000,
                            nullptr);
        UpdateWindow(edit); // drawn as it stands before the key
        SendTime(running.window, WM_NULL);
        const double start = Now();
        tab();
        leaves.push_back(Now() - start);
    }
    Finish(running);
    return Median(leaves);
}

// Rounds of both, the first of a round taking turns, so that neither always
// follows the other; their medians and the median of the rounds' ratios.
void StartUpFigures(const std::wstring &program, const std::wstring &baseline, int runs)
{
    // Warm the caches for both: DLLs, fonts, the Wine server's tables.
    for (const std::wstring *path : {&program, &baseline}) {
        Running warm = Start(*path);
        Finish(warm);
    }
    std::vector<Sample> ours, base;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool programsTurn = (turn == 0) == (run % 2 == 0);
            Running running = Start(programsTurn ? program : baseline);
            (programsTurn ? ours : base).push_back(Finish(running));
        }
    }
    std::printf("start-up, %d rounds of both after a warm-up; medians, and the median of the rounds' ratios:\n", runs);
    std::printf("%-36s%12s%12s%9s\n", "", "program", "baseline", "ratio");
    const auto row = [&](const char *name, double Sample::*field) {
        std::vector<double> a, b, ratios;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            a.push_back(ours[i].*field);
            b.push_back(base[i].*field);
            ratios.push_back(base[i].*field > 0 ? ours[i].*field / (base[i].*field) : 1.0);
        }
        std::printf("%-36s%12.1f%12.1f%9.2f\n", name, Median(a), Median(b), Median(ratios));
    };
    row("start to painted and idle (ms)", &Sample::idleMs);
    row("peak working set (MiB)", &Sample::peakMiB);
    row("CPU time (ms)", &Sample::cpuMs);
    std::printf("targets: start-up and peak memory at most 1.05 x the baseline\n");
}

// A row of the medians of a figure of the traces for both, "-" where one
// has none.
void TraceRow(const char *label, const std::vector<Trace> &ours, const std::vector<Trace> &base,
              std::map<std::string, double> Trace::*figures, const char *name)
{
    std::printf("%-36s", label);
    for (const std::vector<Trace> *traces : {&ours, &base}) {
        const double ms = MedianOf(*traces, figures, name);
        ms < 0 ? std::printf("%12s", "-") : std::printf("%12.1f", ms);
    }
    std::printf("\n");
}

// Where the time goes, from traced rounds apart from the timed ones, since
// writing the steps out takes time of its own.
void TracedFigures(const std::wstring &program, const std::wstring &baseline, int runs)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"startup-steps.tsv";
    std::vector<Trace> ours, base;
    const int tracedRuns = std::max(1, runs / 2) | 1;
    for (int run = 0; run < tracedRuns; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool programsTurn = (turn == 0) == (run % 2 == 0);
            (programsTurn ? ours : base).push_back(Traced(programsTurn ? program : baseline, file));
        }
    }
    std::printf("\nwhere the start-up goes, median of %d traced rounds, ms from CreateProcess:\n", tracedRuns);
    std::printf("%-36s%12s%12s\n", "", "program", "baseline");
    for (const char *point : kPoints) {
        TraceRow(point, ours, base, &Trace::atMs, point);
    }
    std::printf("its steps, each the median of its time in a start (ms):\n");
    for (const char *step : kSteps) {
        TraceRow((std::string("  ") + step).c_str(), ours, base, &Trace::stepMs, step);
    }
    std::printf("(the baseline's form window includes registering its class; its controls, their fonts)\n");
}

void ClickFigures(const std::wstring &program, const std::wstring &baseline)
{
    const Clicked clicked = Clicks(program);
    const Clicked baselines = Clicks(baseline);
    std::printf("\na click on \"Вычислить\" with 12 in the entry, sent from another process, median of 501 (us):\n");
    std::printf("%-36s%12s%12s%9s\n", "", "program", "baseline", "more");
    std::printf("%-36s%12.1f%12.1f%9.1f\n", "BM_CLICK answered", clicked.clickUs, baselines.clickUs, clicked.clickUs - baselines.clickUs);
    std::printf("%-36s%12.1f%12.1f\n", "WM_NULL answered", clicked.nothingUs, baselines.nothingUs);
    std::printf("the program's captions then read \"%s\"; target: the click's own work under 1 ms\n",
                clicked.caption == L"n!=479001600 (рекурсия)" ? "n!=479001600 (рекурсия)" : "something else");
}

void LeaveFigures(const std::wstring &program, const std::wstring &baseline)
{
    std::printf("\nTab out of an entry of 100,000 characters, to the button, until answered (ms):\n");
    std::printf("%-36s%12s%12s%9s\n", "", "program", "baseline", "ratio");
    for (const bool selected : {false, true}) {
        const int times = selected ? 3 : 11;
        const double leave = LeaveLongEntry(program, selected, times);
        const double leaveBaseline = LeaveLongEntry(baseline, selected, times);
        std::printf("%-36s%12.1f%12.1f%9.2f\n", selected ? "all selected, median of 3" : "caret at the end, median of 11",
                    leave, leaveBaseline, leave / leaveBaseline);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench FACTORIAL.exe BASELINE.exe [RUNS]\n");
        return 2;
    }
    const std::wstring program = WindowsPath(argv[1]);
    const std::wstring baseline = WindowsPath(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
    StartUpFigures(program, baseline, runs);
    TracedFigures(program, baseline, runs);
    if (argc > 4 && std::string(argv[4]) == "start-up") {
        return 0;
    }
    ClickFigures(program, baseline);
    LeaveFigures(program, baseline);
    return 0;
}
