#pragma once

#include "TButton.h"

enum TBitBtnKind { bkCustom, bkClose };

// A button with a glyph. Of kind bkClose it reads "&Close" (Alt+C), shows a
// close glyph and, unless given a handler, closes its form.
class TBitBtn : public TButton
{
public:
    TBitBtn(TForm &owner, std::string name, const TControlDef &def);

    void SetKind(TBitBtnKind kind);

    void Click() override;

private:
    // Draws the kind's glyph beside the caption.
    void ShowGlyph();

    TBitBtnKind m_kind = bkCustom;
};
