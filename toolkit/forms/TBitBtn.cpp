#include "TBitBtn.h"

#include <QIcon>
#include <QStyle>

namespace {

// The style's close icon. Without a desktop icon theme Qt falls back to
// hicolor, which holds application icons only, so the style's search of it
// would end at the style's own picture anyway, after costing about a seventh
// of the start-up time; that picture is taken straight away instead.
QIcon StandardCloseIcon(const QWidget *button)
{
    if (QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon icon;
        for (const int size : {16, 32, 128}) {
            icon.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png").arg(size),
                         QSize(size, size));
        }
        return icon;
    }
    return button->style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, button);
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent) : TButton(parent) {}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    m_kind = kind;
    if (kind == bkClose) {
        setText(QStringLiteral("&Close"));
        setIcon(StandardCloseIcon(this));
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
