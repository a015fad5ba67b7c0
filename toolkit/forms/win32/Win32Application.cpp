#include "Win32Forms.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kDeferralsClass[] = L"TApplicationDeferrals";
constexpr UINT kRunDeferred = WM_APP;

// Runs the first work deferred, one for each message posted.
LRESULT CALLBACK DeferralsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message != kRunDeferred) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto *application = reinterpret_cast<TApplication::Impl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (application != nullptr && !application->deferred.empty()) {
        const std::function<void()> work = std::move(application->deferred.front());
        application->deferred.pop_front();
        work();
    }
    return 0;
}

HWND MakeDeferralsWindow(TApplication::Impl &application)
{
    WNDCLASSEXW windowClass{};
    if (!GetClassInfoExW(application.instance, kDeferralsClass, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DeferralsProc;
        windowClass.hInstance = application.instance;
        windowClass.lpszClassName = kDeferralsClass;
        RegisterClassExW(&windowClass);
    }
    const HWND window = CreateWindowExW(0, kDeferralsClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        application.instance, nullptr);
    if (window == nullptr) {
        throw std::runtime_error("Cannot create a window");
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&application));
    return window;
}

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The form whose window it is, of the application's forms, or none.
const TForm *FormOfWindow(HWND window, const std::vector<TForm *> &forms)
{
    for (const TForm *form : forms) {
        if (WidgetOf(*form) == window) {
            return form;
        }
    }
    return nullptr;
}

} // namespace

TApplication::Impl::Impl(int & /*argc*/, char ** /*argv*/) : instance(GetModuleHandleW(nullptr)) {}

std::string TApplication::ProgramFileName() const
{
    const std::wstring path = ExecutablePath();
    return Narrow(std::wstring_view(path).substr(path.find_last_of(L"\\/") + 1));
}

void TApplication::InitializePlatform()
{
    const StartupStep step("application initialised");
    // Version 6 of the common controls, which the manifest asks for, draws
    // the controls in the system's visual style.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

// A posted message is taken once the event at hand is done.
void TApplication::Defer(std::function<void()> work)
{
    if (!m_impl->deferrals) {
        m_impl->deferrals.reset(MakeDeferralsWindow(*m_impl));
    }
    m_impl->deferred.push_back(std::move(work));
    PostMessageW(m_impl->deferrals.get(), kRunDeferred, 0, 0);
}

int TApplication::RunMessageLoop()
{
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        // Tab, the arrow keys and access keys move about a form as in a
        // dialog, where an access key is matched by its character only; so
        // the form matches it first, by the key's Latin letter too. Enter
        // and Escape become IDOK and IDCANCEL, which no control of a form
        // answers to.
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        const TForm *form = root != nullptr ? FormOfWindow(root, m_forms) : nullptr;
        if (form != nullptr && message.message == WM_SYSCHAR && PressAccessKey(*form, message.wParam, message.lParam)) {
            continue;
        }
        if (form != nullptr && IsDialogMessageW(root, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}
