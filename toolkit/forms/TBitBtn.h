#pragma once

#include "TButton.h"

enum TBitBtnKind { bkCustom, bkClose };

// A button with a glyph. Of kind bkClose it reads "&Close" (Alt+C), shows the
// style's close icon and, unless given a handler, closes its window.
class TBitBtn : public TButton
{
    Q_OBJECT

public:
    explicit TBitBtn(QWidget *parent);

    void SetKind(TBitBtnKind kind);

protected:
    void Click() override;

private:
    TBitBtnKind m_kind = bkCustom;
};
