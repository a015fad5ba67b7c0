// The baseline for the Windows start-up figures: the least a Win32 program can
// do to show the same four visible controls in a window of the same size,
// lettered in the faces that the program ends up with under Wine in the
// C.UTF-8 locale (Tahoma, since Wine's bitmap "MS Sans Serif" has no
// Cyrillic there). It carries the program's manifest, icon and version, and
// draws its controls in the system's visual style as the program does.
#include <windows.h>
#include <commctrl.h>

namespace {

HFONT Font(int height, int weight)
{
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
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

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Baseline";
    RegisterClassExW(&windowClass);

    const HWND window = CreateWindowExW(0, L"Baseline", L"Лаб.раб.№10 гр.384961 Тарвилон",
                                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 192, 114, 338, 146, nullptr, nullptr,
                                        instance, nullptr);
    const HFONT bold = Font(-16, FW_BOLD);
    const HFONT regular = Font(-13, FW_NORMAL);
    Add(window, L"STATIC", L"N:", SS_NOPREFIX, 0, {8, 8, 18, 20}, bold);
    // The program's control IDs, so that the bench finds both the same way.
    Add(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {32, 8, 81, 24}, regular, 103);
    Add(window, L"BUTTON", L"Вычислить", WS_TABSTOP | BS_PUSHBUTTON, 0, {128, 8, 105, 25}, bold, 104);
    Add(window, L"BUTTON", L"&Close", WS_TABSTOP | BS_PUSHBUTTON, 0, {240, 8, 81, 25}, bold, IDCANCEL);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(bold);
    DeleteObject(regular);
    return 0;
}
