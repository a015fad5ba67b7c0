#pragma once

// The program's message box: the system's own, modal, with one OK, and what
// it does beyond the system's for as long as it is open: Ctrl+C copies it
// as Windows' boxes copy themselves, its button reads "OK" whatever the
// system's language, and its text is drawn whole, in lines of even length.
// Its text is cut to what fits the room that boxes give it.
#include <windows.h>

#include <string>


// The system's message box that ShowMessage and the error display open,
// replaceable so that the layer's own tests can see what it asks for.
using MessageBoxFunction = int(WINAPI *)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
extern MessageBoxFunction ShowMessageBox;

// A box captioned with the application title, with `icon` (an MB_ICON
// value, or 0), modal to `owner`.
class ModalBox
{
public:
    ModalBox(const std::string &text, UINT icon, HWND owner);

    // Shows the box and returns once it has closed.
    int Exec();

private:
    HWND m_owner;
    UINT m_icon;
    std::wstring m_caption;
    std::wstring m_shown;
    std::string m_copied; // what Ctrl+C copies: the whole message
};

// The message as the box shows it: cut in the middle to fit the room that
// boxes give their text on the owner's monitor, in the system's message
// font, when it does not all fit (Win32BoxText.cpp).
std::wstring FitToBox(const std::string &message, HWND owner);

// Lays the text of a box that the system has laid out as it is drawn: the
// box widened where the system measured it narrower, and its lines evened.
void LayOutTheText(HWND box);
