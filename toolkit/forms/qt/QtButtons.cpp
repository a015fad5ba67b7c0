// TButton and the platform's side of TBitBtn.
#include "QtForms.h"

#include "TBitBtn.h"
#include "TButton.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

// A push button that Enter presses too when it has the focus, as in Qt's
// dialogs and on Windows; it is never a default button, so Enter elsewhere
// does not reach it.
class QtButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    // The close glyph, in the colour of the button's text, also when the
    // palette changes (a dark theme, say).
    void ShowCloseGlyph()
    {
        m_closeGlyph = true;
        setIcon(CloseGlyph(palette()));
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QPushButton::changeEvent(event);
        if (m_closeGlyph && event->type() == QEvent::PaletteChange) {
            setIcon(CloseGlyph(palette()));
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // The keypad's Enter comes with the keypad modifier.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            event->accept();
            animateClick();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    bool m_closeGlyph = false;
};

} // namespace

TButton::TButton(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    auto button = std::make_unique<QtButton>(WidgetOf(Owner()));
    button->setAutoDefault(false);
    button->setDefault(false);
    QObject::connect(button.get(), &QPushButton::clicked, [this] { Click(); });
    Native().widget = std::move(button);
    Place(def);
}

void TButton::SetCaption(const std::string &caption)
{
    QPushButton *button = WidgetOf(*this);
    button->setText(ToQString(caption));
    // The form matches access keys, by the shared rule (QtForm.cpp), where
    // Qt's own shortcut would miss a key of another layout.
    button->setShortcut(QKeySequence());
}

std::string TButton::Caption() const
{
    return ToStdString(WidgetOf(*this)->text());
}

void TBitBtn::ShowGlyph()
{
    static_cast<QtButton *>(WidgetOf(*this))->ShowCloseGlyph();
}
