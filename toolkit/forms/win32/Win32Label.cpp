// TLabel: a static control that sizes itself to its caption.
#include "Win32Forms.h"

#include "TLabel.h"

// The size of a label's caption in its font, as a static control draws it.
SIZE CaptionExtent(HWND label, HFONT font)
{
    const std::wstring text = Widen(TextOf(label));
    // A memory DC measures as the screen does, without the screen's clipping.
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

// A static control repaints itself for a new text or font; only its size is
// ours to keep, and resizing costs far more than measuring, so it is done
// only when the size changes.
void FitToCaption(TLabel &label)
{
    const HWND window = WindowOf(label);
    const SIZE size = CaptionExtent(window, label.Native().font.get());
    RECT now{};
    GetWindowRect(window, &now);
    if (now.right - now.left != size.cx || now.bottom - now.top != size.cy) {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TLabel::TLabel(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    // Plain text: "&" is a character, not an access key.
    CreateChild(*this, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, def);
    Place(def);
}

void TLabel::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(*this), caption);
    FitToCaption(*this);
}

std::string TLabel::Caption() const
{
    return TextOf(WindowOf(*this));
}

void TLabel::SetFocusControl(TControl &control)
{
    // Assistive technology names a control by the label just before it in
    // the order of the child windows; labels are no tab stops, so Tab is not
    // affected.
    const HWND before = GetWindow(WindowOf(control), GW_HWNDPREV);
    if (before != WindowOf(*this)) {
        SetWindowPos(WindowOf(*this), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
