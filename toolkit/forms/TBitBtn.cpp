#include "TBitBtn.h"

#include <QStyle>

TBitBtn::TBitBtn(QWidget *parent) : TButton(parent) {}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    m_kind = kind;
    if (kind == bkClose) {
        setText(QStringLiteral("&Close"));
        setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
    }
}

void TBitBtn::Click()
{
    if (m_kind == bkClose && !OnClick) {
        window()->close();
        return;
    }
    TButton::Click();
}
