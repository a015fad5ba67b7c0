// The baseline for the Windows start-up figures: the least a Win32 program can
// do to show the same four visible controls in a window of the same size, a
// label, an edit box and two buttons, in the program's two fonts (bold 16 for
// the label and the buttons, regular 13 for the edit box), asked for as the
// program ends up asking under Wine in the C.UTF-8 locale, where Wine's
// "MS Sans Serif" has no Cyrillic: the edit box in Tahoma, the rest in
// whatever the mapper gives for "MS Sans Serif" in Cyrillic (the program
// finds Tahoma's bold drawn too thin). It carries the program's manifest,
// icon and version, and draws its controls in the system's visual style
// (common controls 6) as the program does, and gives the edit box the focus
// when it is activated, as the program must (the edit box has the focus at
// first display), which under Wine takes some 6 ms before the first frame;
// its Close button has no glyph.
// With FORMS_STARTUP_TRACE naming a file, it times its steps as the forms
// layer does, under the same names, for the bench's breakdown.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdio>

namespace {

struct Step
{
    const char *name;
    LARGE_INTEGER start, end;
};
Step g_steps[3];
int g_stepCount = 0;

// Starts a step, ending the one before.
void Begin(const char *name)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (g_stepCount > 0) {
        g_steps[g_stepCount - 1].end = now;
    }
    if (name != nullptr) {
        g_steps[g_stepCount++] = Step{name, now, now};
    }
}

// Written as the forms layer writes them, so that both take as long.
void WriteSteps()
{
    wchar_t path[MAX_PATH];
    if (GetEnvironmentVariableW(L"FORMS_STARTUP_TRACE", path, MAX_PATH) == 0) {
        return;
    }
    char lines[512];
    int length = 0;
    for (int i = 0; i < g_stepCount; ++i) {
        length += std::snprintf(lines + length, sizeof lines - static_cast<std::size_t>(length), "%s\t%lld\t%lld\n",
                                g_steps[i].name, g_steps[i].start.QuadPart, g_steps[i].end.QuadPart);
    }
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, lines, static_cast<DWORD>(length), &written, nullptr);
        CloseHandle(file);
    }
}

HFONT Font(const wchar_t *face, int height, int weight)
{
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// bounds: left, top, width, height
void Add(HWND parent, const wchar_t *windowClass, const wchar_t *text, DWORD style, DWORD extendedStyle, RECT bounds,
         HFONT font, int id = 0)
{
    const HWND control = CreateWindowExW(extendedStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, bounds.left,
                                         bounds.top, bounds.right, bounds.bottom, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                         nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The edit box has the focus once the window is up, as the program's
    // must, and as a dialog gives its first control it.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        SetFocus(GetDlgItem(window, 103));
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterBaselineClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Baseline";
    RegisterClassExW(&windowClass);
}

void RunLoop(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    Begin("form window created");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RegisterBaselineClass(instance);

    const HWND window = CreateWindowExW(0, L"Baseline", L"Лаб.раб.№10 гр.384961 Тарвилон",
                                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 192, 114, 338, 146, nullptr, nullptr,
                                        instance, nullptr);
    Begin("controls created");
    const HFONT bold = Font(L"MS Sans Serif", -16, FW_BOLD);
    const HFONT regular = Font(L"Tahoma", -13, FW_NORMAL);
    Add(window, L"STATIC", L"N:", SS_NOPREFIX, 0, {8, 8, 18, 20}, bold);
    // The program's control IDs, so that the bench finds both the same way.
    Add(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {32, 8, 81, 24}, regular, 103);
    Add(window, L"BUTTON", L"Вычислить", WS_TABSTOP | BS_PUSHBUTTON, 0, {128, 8, 105, 25}, bold, 104);
    Add(window, L"BUTTON", L"&Close", WS_TABSTOP | BS_PUSHBUTTON, 0, {240, 8, 81, 25}, bold, IDCANCEL);
    Begin("shown and painted");
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    Begin(nullptr);
    WriteSteps();

    RunLoop(window);
    DeleteObject(bold);
    DeleteObject(regular);
    return 0;
}
