// Start-up of factorial.exe against a minimal Win32 window (the baseline), side
// by side and alternating, as Windows itself tells them: the time from
// CreateProcess until the program's window is up, painted and waiting for
// input (WaitForInputIdle), peak working set and CPU time. Then the time of a
// click on "Вычислить" with "12" in the entry, sent from this process, beside
// a message that the program does nothing with. Prints medians and ratios;
// never fails on a figure.
//   startup_bench.exe FACTORIAL.exe BASELINE.exe [RUNS]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPatience = 10000; // ms

// The program's controls by the IDs that the form gives them.
enum Control { Label2 = 101, Edit1 = 103, Button1 = 104 };

double Now()
{
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return static_cast<double>(ticks.QuadPart) / ticksPerMs;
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
    double idleMs = 0;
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

Running Start(const std::wstring &program)
{
    Running running;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + program + L"\"";
    const double start = Now();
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
    return {running.idleMs, static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0), Ms(kernel) + Ms(user)};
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

    // Warm the caches for both: DLLs, fonts, the Wine server's tables.
    for (const std::wstring *path : {&program, &baseline}) {
        Running warm = Start(*path);
        Finish(warm);
    }
    std::vector<Sample> ours, base;
    for (int run = 0; run < runs; ++run) {
        Running first = Start(program);
        ours.push_back(Finish(first));
        Running second = Start(baseline);
        base.push_back(Finish(second));
    }

    std::printf("start-up, median of %d alternating runs:\n", runs);
    std::printf("%-36s%12s%12s%9s\n", "", "program", "baseline", "ratio");
    const auto row = [&](const char *name, double Sample::*field) {
        std::vector<double> a, b;
        for (const Sample &s : ours) a.push_back(s.*field);
        for (const Sample &s : base) b.push_back(s.*field);
        std::printf("%-36s%12.1f%12.1f%9.2f\n", name, Median(a), Median(b), Median(a) / Median(b));
    };
    row("start to painted and idle (ms)", &Sample::idleMs);
    row("peak working set (MiB)", &Sample::peakMiB);
    row("CPU time (ms)", &Sample::cpuMs);
    std::printf("targets: start-up and peak memory at most 1.05 x the baseline\n");

    const Clicked clicked = Clicks(program);
    const Clicked baselines = Clicks(baseline);
    std::printf("\na click on \"Вычислить\" with 12 in the entry, sent from another process, median of 501 (us):\n");
    std::printf("%-36s%12s%12s%9s\n", "", "program", "baseline", "more");
    std::printf("%-36s%12.1f%12.1f%9.1f\n", "BM_CLICK answered", clicked.clickUs, baselines.clickUs, clicked.clickUs - baselines.clickUs);
    std::printf("%-36s%12.1f%12.1f\n", "WM_NULL answered", clicked.nothingUs, baselines.nothingUs);
    std::printf("the program's captions then read \"%s\"; target: the click's own work under 1 ms\n",
                clicked.caption == L"n!=479001600 (рекурсия)" ? "n!=479001600 (рекурсия)" : "something else");

    std::printf("\nTab out of an entry of 100,000 characters, to the button, until answered (ms):\n");
    std::printf("%-36s%12s%12s%9s\n", "", "program", "baseline", "ratio");
    for (const bool selected : {false, true}) {
        const int times = selected ? 3 : 11;
        const double leave = LeaveLongEntry(program, selected, times);
        const double leaveBaseline = LeaveLongEntry(baseline, selected, times);
        std::printf("%-36s%12.1f%12.1f%9.2f\n", selected ? "all selected, median of 3" : "caret at the end, median of 11",
                    leave, leaveBaseline, leave / leaveBaseline);
    }
    return 0;
}
