#pragma once

// What the program's message boxes do beyond the system's, for as long as
// one is open: Ctrl+C copies it as Windows' boxes copy themselves, and its
// button reads "OK" whatever the system's language.
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

struct HookDeleter
{
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using UniqueHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

// Installed for the scope of one box; `copied` is what Ctrl+C copies.
class BoxHooks
{
public:
    explicit BoxHooks(const std::wstring &copied);
    ~BoxHooks();
    BoxHooks(const BoxHooks &) = delete;
    BoxHooks &operator=(const BoxHooks &) = delete;

private:
    const std::wstring *m_outer;
    UniqueHook m_copy;
    UniqueHook m_button;
};

// The message as a box can show it within half the screen's work area: cut
// in the middle when it does not all fit.
std::wstring FitToBox(const std::string &message, HWND owner);
