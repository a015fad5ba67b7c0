// TEdit: a line edit that refuses, whole and with a message, what would
// make it longer than it holds.
#include "QtForms.h"

#include "EntryLimit.h"
#include "TApplication.h"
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
#include <QPointer>
#include <QValidator>

#include <functional>
#include <limits>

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
        connect(this, &QLineEdit::textChanged, this, &QtEdit::OnTextChanged);
    }

    // Text that the program sets, which no rule binds.
    void SetByProgram(const QString &text)
    {
        m_settingText = true;
        setText(text);
        m_settingText = false;
        m_held = this->text();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            PasteFirstLine();
            return;
        }
        // A line break typed as a character (a line separator, from a
        // keyboard that has one) never gets into a one-line entry.
        const QString typed = event->text();
        if (!typed.isEmpty() && FirstLine(typed).isEmpty() && event->key() != Qt::Key_Return
            && event->key() != Qt::Key_Enter) {
            event->accept();
            return;
        }
        RunValidated([this, event] { QLineEdit::keyPressEvent(event); });
    }

    // An input method's commit is an insertion like a paste: its first
    // line, whole or not at all. What it is still composing is left to it.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const QString committed = event->commitString();
        const QString line = FirstLine(committed);
        const qsizetype replaced = event->replacementLength() > 0 ? event->replacementLength() : selectedText().size();
        if (line == committed && Fits(line, replaced)) {
            RunValidated([this, event] { QLineEdit::inputMethodEvent(event); });
            return;
        }
        const bool refused = !Fits(line, replaced);
        QInputMethodEvent taken(event->preeditString(), event->attributes());
        taken.setCommitString(refused ? QString() : line, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&taken);
        event->accept();
        if (refused) {
            TellEntryRefused();
        }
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
                TellEntryRefused();
            }
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    // While the pointer is over the entry, a text that it would not take
    // whole, cut at a line break or refused, is answered as a copy at most:
    // a source that moves deletes all it sent, and one that goes by the last
    // answer it had rather than by the drop's own (Qt's over X11 does) must
    // hear it before the drop. From a source that only moves, such a text
    // is not taken at all. The text is measured once a drag, as another
    // program may have to send it whole for that.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        QLineEdit::dragEnterEvent(event);
        m_dragNotWhole = false;
        if (event->mimeData()->hasText()) {
            const QString text = event->mimeData()->text();
            const QString line = FirstLine(text);
            m_dragNotWhole = line != text || (event->source() != this && !Fits(line, 0));
        }
        OfferCopyAtMostIfNotWhole(*event);
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        QLineEdit::dragMoveEvent(event);
        OfferCopyAtMostIfNotWhole(*event);
    }

    void dropEvent(QDropEvent *event) override
    {
        if (!event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event);
            return;
        }
        const QString whole = event->mimeData()->text();
        const QString dropped = FirstLine(whole);
        // A text cut at a line break is copied, never moved: the source
        // keeps it all.
        const bool cut = dropped != whole;
        if (cut && (event->possibleActions() & Qt::CopyAction) == 0) {
            event->ignore();
            return;
        }
        // Text dragged within the entry moves; from elsewhere it is added.
        const bool within = event->source() == this && event->dropAction() == Qt::MoveAction && !cut;
        if (!Fits(dropped, within ? selectedText().size() : 0)) {
            // The source hears that nothing was taken, so a move leaves its
            // text where it was; the user is told once the drag is over.
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            QDragLeaveEvent leave;
            QLineEdit::dragLeaveEvent(&leave);
            TellEntryRefused();
            return;
        }
        QMimeData firstLine;
        firstLine.setText(dropped);
        QDropEvent drop(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers(),
                        event->type());
        drop.setDropAction(cut ? Qt::CopyAction : event->dropAction());
        QLineEdit::dropEvent(&drop);
        // The line edit accepts the proposed action, which may be a move.
        event->setDropAction(cut && drop.isAccepted() ? Qt::CopyAction : drop.dropAction());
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
    // The user's editing keeps the entry's rules on its way in, and the
    // program's own text is bound by none. Any other change, an assistive
    // technology's insert or set value over the accessibility bus (which
    // Qt's line edit takes as a whole new text), is held to them once it is
    // done, as a paste of what it inserted: the line edit is still at work.
    void OnTextChanged(const QString &now)
    {
        if (m_settingText || m_holdingDue) {
            return;
        }
        const TextChange change = Change(now);
        if (TakenChange(change, static_cast<std::size_t>(m_held.size()), now.utf16()) == change) {
            m_held = now;
            return;
        }
        m_holdingDue = true;
        Application->Later([entry = QPointer<QtEdit>(this)] {
            if (entry != nullptr) {
                entry->HoldToTheRules();
            }
        });
    }

    void HoldToTheRules()
    {
        m_holdingDue = false;
        const QString now = text();
        const TextChange change = Change(now);
        const std::optional<TextChange> taken = TakenChange(change, static_cast<std::size_t>(m_held.size()), now.utf16());
        if (!taken) {
            SetByProgram(m_held);
            TellEntryRefused();
        } else if (*taken != change) {
            const auto start = static_cast<qsizetype>(taken->start);
            SetByProgram(m_held.left(start) + now.mid(start, static_cast<qsizetype>(taken->inserted))
                         + m_held.mid(start + static_cast<qsizetype>(taken->replaced)));
            setCursorPosition(static_cast<int>(start + static_cast<qsizetype>(taken->inserted)));
        } else {
            m_held = now;
        }
    }

    // How `now` differs from the text that the entry last took.
    TextChange Change(const QString &now) const
    {
        return ChangeBetween(m_held.utf16(), static_cast<std::size_t>(m_held.size()), now.utf16(),
                             static_cast<std::size_t>(now.size()));
    }

    void OfferCopyAtMostIfNotWhole(QDropEvent &event) const
    {
        if (!m_dragNotWhole || !event.isAccepted()) {
            return;
        }
        if ((event.possibleActions() & Qt::CopyAction) != 0) {
            event.setDropAction(Qt::CopyAction);
        } else {
            event.ignore();
        }
    }

    // The clipboard's first line in place of the selection, when it fits.
    // With nothing to bring, no text or an empty first line, the selection
    // stays.
    void PasteFirstLine()
    {
        if (isReadOnly()) {
            return;
        }
        const QString pasted = FirstLine(ClipboardText(QClipboard::Clipboard));
        if (pasted.isEmpty()) {
            return;
        }
        if (Fits(pasted, selectedText().size())) {
            insert(pasted);
        } else {
            TellEntryRefused();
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
            TellEntryRefused();
        }
    }

    // Whether the entry takes `inserted` in place of `replaced` of its
    // characters.
    bool Fits(const QString &inserted, qsizetype replaced) const
    {
        return EntryTakes(static_cast<std::size_t>(text().size()), static_cast<std::size_t>(replaced),
                          static_cast<std::size_t>(inserted.size()));
    }

    bool m_rejected = false;
    bool m_dragNotWhole = false;
    QString m_held; // the text as the entry last took it
    bool m_settingText = false;
    bool m_holdingDue = false;
};

} // namespace

TEdit::TEdit(TForm &owner, std::string name, const TControlDef &def) : TControl(owner, std::move(name))
{
    Native().widget = std::make_unique<QtEdit>(WidgetOf(Owner()));
    Place(def);
}

std::string TEdit::Text() const
{
    return ToStdString(WidgetOf(*this)->text());
}

void TEdit::SetText(const std::string &text)
{
    static_cast<QtEdit *>(WidgetOf(*this))->SetByProgram(ToQString(text));
}
