// TEdit: a line edit that refuses, whole and with a message, what would
// make it longer than it holds.
#include "QtForms.h"

#include "Dialogs.h"
#include "EntryLimit.h"
#include "TEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>

#include <functional>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Every change to the entry's text passes this. One that a user makes and
// that would make it longer than the entry holds, the line edit undoes
// whole and reports as rejected input.
class EntryLengthLimit : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return static_cast<std::size_t>(input.size()) > kMostEntryCharacters ? Invalid : Acceptable;
    }
};

// What a one-line entry takes of a pasted or dropped text: the text up to
// its first line break, as the Windows edit control takes it.
QString FirstLine(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    const qsizetype end = text.indexOf(lineBreak);
    return end < 0 ? text : text.left(end);
}

// A line edit that refuses, whole and with a message, what would make it
// longer than kMostEntryCharacters. Qt's own maximum length would cut a
// paste short instead, into what could read as another number. A paste,
// middle-click or drop is measured before the line edit takes it, which
// spares it inserting and undoing a huge text character by character, and
// brings only its first line; typing and input methods meet the validator.
class QtEdit : public QLineEdit
{
public:
    explicit QtEdit(QWidget *parent) : QLineEdit(parent)
    {
        // Qt's line edit stops at 32,767 characters unless told otherwise.
        setMaxLength(std::numeric_limits<int>::max());
        setValidator(new EntryLengthLimit(this));
        connect(this, &QLineEdit::inputRejected, this, [this] { m_rejected = true; });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            PasteFirstLine();
            return;
        }
        RunValidated([this, event] { QLineEdit::keyPressEvent(event); });
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        RunValidated([this, event] { QLineEdit::inputMethodEvent(event); });
    }

    // X11's middle-click paste of the selection, which goes in at the pointer
    // in place of nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
            && !isReadOnly()) {
            event->accept();
            const QString pasted = FirstLine(ClipboardText(QClipboard::Selection));
            if (Fits(pasted, 0)) {
                deselect();
                setCursorPosition(cursorPositionAt(event->position().toPoint()));
                insert(pasted);
            } else {
                TellRefused();
            }
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    // While the pointer is over the entry, a text that it would refuse is
    // offered as a copy at most: a source that goes by the last answer it
    // had rather than by the drop's own (Qt's over X11 does) then keeps its
    // text. The text is measured once a drag, as another program may have
    // to send it whole for that.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        QLineEdit::dragEnterEvent(event);
        m_dragRefused = event->source() != this && event->mimeData()->hasText()
            && !Fits(FirstLine(event->mimeData()->text()), 0);
        OfferCopyOnlyIfRefused(*event);
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        QLineEdit::dragMoveEvent(event);
        OfferCopyOnlyIfRefused(*event);
    }

    void dropEvent(QDropEvent *event) override
    {
        if (!event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event);
            return;
        }
        // Text dragged within the entry moves; from elsewhere it is added.
        const bool within = event->source() == this && event->dropAction() == Qt::MoveAction;
        const QString dropped = FirstLine(event->mimeData()->text());
        if (!Fits(dropped, within ? selectedText().size() : 0)) {
            // The source hears that nothing was taken, so a move leaves its
            // text where it was; the user is told once the drag is over.
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            QDragLeaveEvent leave;
            QLineEdit::dragLeaveEvent(&leave);
            TellRefused();
            return;
        }
        QMimeData firstLine;
        firstLine.setText(dropped);
        QDropEvent drop(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers(),
                        event->type());
        drop.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&drop);
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
    }

    // Qt's own menu, translated, whose Paste measures first too. Qt names
    // none of its actions, so Paste is the one connected to paste().
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        menu->setFont(LetteringFont());
        for (QAction *action : menu->actions()) {
            // Qt 6.4 connects it by name; later versions may not.
            if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
                || disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
                connect(action, &QAction::triggered, this, &QtEdit::PasteFirstLine);
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
    }

private:
    void OfferCopyOnlyIfRefused(QDropEvent &event) const
    {
        if (m_dragRefused && event.isAccepted() && (event.possibleActions() & Qt::CopyAction) != 0) {
            event.setDropAction(Qt::CopyAction);
        }
    }

    // The clipboard's first line in place of the selection, when it fits.
    void PasteFirstLine()
    {
        if (isReadOnly()) {
            return;
        }
        const QString pasted = FirstLine(ClipboardText(QClipboard::Clipboard));
        if (Fits(pasted, selectedText().size())) {
            insert(pasted);
        } else {
            TellRefused();
        }
    }

    // Runs the line edit's own handling of a user's edit. Its input was
    // refused when the validator rejected it and the text is back within
    // the limit; text that the program set past it is rejected too, but
    // kept.
    void RunValidated(const std::function<void()> &edit)
    {
        m_rejected = false;
        edit();
        if (m_rejected && static_cast<std::size_t>(text().size()) <= kMostEntryCharacters) {
            TellRefused();
        }
    }

    // Whether the entry takes `inserted` in place of `replaced` of its
    // characters.
    bool Fits(const QString &inserted, qsizetype replaced) const
    {
        return EntryTakes(static_cast<std::size_t>(text().size()), static_cast<std::size_t>(replaced),
                          static_cast<std::size_t>(inserted.size()));
    }

    // The user is told once the event at hand is done (a drag included);
    // while that box is due or open, further refusals add no second one.
    void TellRefused()
    {
        if (m_telling) {
            return;
        }
        m_telling = true;
        QTimer::singleShot(0, this, [this] {
#ifdef __GLIBC__
            // The refused text, megabytes of it perhaps, is freed by now;
            // glibc would keep the memory for the process unless told.
            malloc_trim(0);
#endif
            ShowErrorBox(kEntryFullMessage);
            m_telling = false;
        });
    }

    bool m_rejected = false;
    bool m_telling = false;
    bool m_dragRefused = false;
};

} // namespace

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().widget = std::make_unique<QtEdit>(FormWindow(*this));
    Place(def);
}

std::string TEdit::Text() const
{
    return ToStdString(QtWidget(*this)->text());
}

void TEdit::SetText(const std::string &text)
{
    QtWidget(*this)->setText(ToQString(text));
}
