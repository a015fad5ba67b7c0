// TLabel: a caption that sizes itself to its text.
#include "QtForms.h"

#include "Clipboard.h"
#include "TLabel.h"
#include "ToolkitTexts.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QStringList>

namespace {

// A caption whose text becomes selectable with the mouse when the mouse
// first reaches for it: a selectable label lays its text out as a document,
// which for every label at start-up would slow it noticeably. Selecting
// would also make the label take the focus on a click, so the focus policy
// is set again after it. Its context menu copies the whole caption, since a
// label that takes no focus cannot get Ctrl+C.
class QtLabel : public QLabel
{
public:
    explicit QtLabel(QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setFocusPolicy(Qt::NoFocus);
    }

    // The label sized to its caption: at once where it is shown, and when
    // it is shown otherwise, so that a form description's captions that
    // its OnCreate replaces are never laid out.
    void SetCaption(const QString &caption)
    {
        setText(caption);
        if (isVisible()) {
            adjustSize();
        } else {
            m_sizeDue = true;
        }
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu menu(this);
        menu.setFont(LetteringFont());
        // Worded as the entry's own menu words it, from Qt's catalog, so
        // that both menus speak the user's language.
        menu.addAction(QCoreApplication::translate("QLineEdit", kCopyCaption), this,
                       [this] { CopyToClipboard(ToStdString(text())); });
        menu.exec(event->globalPos());
        event->accept();
    }

    bool event(QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && m_sizeDue) {
            m_sizeDue = false;
            adjustSize();
        }
        if ((type == QEvent::MouseButtonPress || type == QEvent::ContextMenu)
            && !textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) {
            setTextInteractionFlags(Qt::TextSelectableByMouse);
            setFocusPolicy(Qt::NoFocus);
        }
        return QLabel::event(event);
    }

private:
    bool m_sizeDue = false;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void Announce(QLabel &label);
#endif

} // namespace

TLabel::TLabel(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().widget = std::make_unique<QtLabel>(WidgetOf(Owner()));
    Place(def);
}

void TLabel::SetCaption(const std::string &caption)
{
    QLabel *label = WidgetOf(*this);
    static_cast<QtLabel *>(label)->SetCaption(ToQString(caption));
    // QLabel reports its new name itself (QAccessible::NameChanged, an
    // accessible-name change on AT-SPI), which screen readers present only
    // for the focus. From Qt 6.8 a new result is announced as well, as
    // AT-SPI's announcement event; Qt 6.4 has no such event and no live
    // regions, so there the keyboard's Copy menu, whose items name the
    // results, is what a screen reader reads them in.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!m_namesAControl && !caption.empty() && label->isVisible()) {
        Announce(*label);
    }
#endif
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {

// The captions that labels take in one event are announced together once
// it is done, in the order they came: Orca drops an announcement that
// follows another within moments as a repeat.
void Announce(QLabel &label)
{
    static QStringList due;
    static QPointer<QWidget> window;
    if (due.isEmpty()) {
        Application->Later([] {
            const QString text = due.join(QStringLiteral(", "));
            due.clear();
            if (window != nullptr) {
                QAccessibleAnnouncementEvent announcement(window, text);
                QAccessible::updateAccessibility(&announcement);
            }
        });
    }
    due << label.text();
    window = label.window();
}

} // namespace
#endif

std::string TLabel::Caption() const
{
    return ToStdString(WidgetOf(*this)->text());
}

void TLabel::SetFocusControl(TControl &control)
{
    // Screen readers announce the control by the label in front of it.
    m_namesAControl = true;
    WidgetOf(*this)->setBuddy(control.Native().widget.get());
}
