// What the running program's window shows, for the scripts that drive it
// with real input and cannot read a window's text or its controls' places.
//   window_report.exe --captions          the two results, one a line
//   window_report.exe --calculate-button  the screen point at the middle of «Вычислить»
//   window_report.exe --entry             what the entry holds
//   window_report.exe --box               the text of the box the program has open, if any
//   window_report.exe --clipboard TEXT    puts TEXT, with the escapes of the tables
//                                         of behaviour, on the clipboard
#include "BehaviourTable.h"
#include "Layout.h"
#include "WindowReading.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace {

HWND PartOf(HWND window, const std::string &role)
{
    return ControlNamed(window, LayoutOf(role).name);
}

int ReportCaptions(HWND window)
{
    std::printf("%s\n%s\n", Narrow(TextOf(PartOf(window, "recursive"))).c_str(),
                Narrow(TextOf(PartOf(window, "iterative"))).c_str());
    return 0;
}

int ReportCalculateButton(HWND window)
{
    const RECT button = BoundsOf(PartOf(window, "calculate"));
    std::printf("%ld %ld\n", (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    return 0;
}

int ReportEntry(HWND window)
{
    std::printf("%s\n", Narrow(TextOf(PartOf(window, "entry"))).c_str());
    return 0;
}

// The box that the window's thread has open, of the system's dialog class.
HWND OpenBoxOf(HWND window)
{
    HWND box = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), [](HWND candidate, LPARAM found) {
        if (IsWindowVisible(candidate) && ClassOf(candidate) == L"#32770") {
            *reinterpret_cast<HWND *>(found) = candidate;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&box));
    return box;
}

int ReportBox(HWND window)
{
    const HWND box = OpenBoxOf(window);
    for (HWND child = box != nullptr ? GetWindow(box, GW_CHILD) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (CompareStringOrdinal(ClassOf(child).c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL
            && (style & SS_TYPEMASK) != SS_ICON && !TextOf(child).empty()) {
            std::printf("%s\n", Narrow(TextOf(child)).c_str());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc >= 2 ? argv[1] : "";
    if (what == "--clipboard" && argc == 3) {
        return SetClipboardText(Widen(UnescapeBehaviour(argv[2]))) ? 0 : 1;
    }
    const std::pair<const char *, int (*)(HWND)> reports[] = {{"--captions", ReportCaptions},
                                                             {"--calculate-button", ReportCalculateButton},
                                                             {"--entry", ReportEntry},
                                                             {"--box", ReportBox}};
    const auto report = std::find_if(std::begin(reports), std::end(reports), [&](const auto &r) { return what == r.first; });
    if (argc != 2 || report == std::end(reports)) {
        std::fprintf(stderr, "usage: window_report --captions | --calculate-button | --entry | --box | --clipboard TEXT\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, Widen(LayoutOf("window").text).c_str());
    if (window == nullptr) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    return report->second(window);
}
