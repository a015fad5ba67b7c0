// TEdit: a line edit that takes what the shared rule of every insertion
// says, and refuses, whole and with a message, what would make it longer
// than it holds.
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

#include <limits>
#include <optional>
#include <utility>

namespace {

// Whether a key brings text, as the line edit would insert it: a printable
// character or a line break, not Enter and not a Ctrl shortcut (AltGr comes
// as Ctrl+Alt on some systems, and brings text).
bool BringsText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty() || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        return false;
    }
    const QChar first = text.front();
    return first.isPrint() || first == QLatin1Char('\r') || first == QLatin1Char('\n');
}

// A line edit through which every insertion, by whatever route, is one call
// of EntryInsertion, and every change that no route made (an assistive
// technology's, over the accessibility bus) one call of EntryChange, whose
// answers it applies. Qt's own maximum length would cut a paste short
// instead, into what could read as another number.
class QtEdit : public QLineEdit
{
public:
    explicit QtEdit(QWidget *parent) : QLineEdit(parent)
    {
        // Qt's line edit stops at 32,767 characters unless told otherwise.
        setMaxLength(std::numeric_limits<int>::max());
        connect(this, &QLineEdit::textChanged, this, &QtEdit::OnTextChanged);
    }

    // Text that the program sets, which no rule binds. Until the entry is
    // readied to be shown it is only kept, so that a form description's
    // text that its OnCreate replaces is never laid out.
    void SetByProgram(const QString &text)
    {
        if (!testAttribute(Qt::WA_WState_Polished)) {
            m_unshown = text;
            return;
        }
        const Editing editing(*this);
        setText(text);
    }

    QString Text() const { return m_unshown.value_or(text()); }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QLineEdit::event(event);
        if (event->type() == QEvent::Polish && m_unshown) {
            SetByProgram(*std::exchange(m_unshown, std::nullopt));
        }
        return handled;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            PasteFirstLine();
            return;
        }
        if (!BringsText(*event) || isReadOnly()) {
            // The user's own editing: moving, deleting, undoing.
            const Editing editing(*this);
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        const QString typed = event->text();
        const Insertion insertion = Judge(typed, selectedText().size());
        if (insertion.verdict != Verdict::Take) {
            return;
        }
        const Editing editing(*this);
        if (insertion.length == static_cast<std::size_t>(typed.size())) {
            QLineEdit::keyPressEvent(event);
        } else {
            insert(typed.left(static_cast<qsizetype>(insertion.length)));
        }
    }

    // An input method's commit is an insertion like a paste: its first
    // line, whole or not at all. What it is still composing is left to it.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const QString committed = event->commitString();
        const Editing editing(*this);
        if (committed.isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        const qsizetype replaced = event->replacementLength() > 0 ? event->replacementLength() : selectedText().size();
        const Insertion insertion = Judge(committed, replaced);
        if (insertion.verdict == Verdict::Take && insertion.length == static_cast<std::size_t>(committed.size())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent taken(event->preeditString(), event->attributes());
        taken.setCommitString(insertion.verdict == Verdict::Take ? committed.left(static_cast<qsizetype>(insertion.length))
                                                                 : QString(),
                              event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&taken);
        event->accept();
    }

    // X11's middle-click paste of the selection, which goes in at the pointer
    // in place of nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
            && !isReadOnly()) {
            event->accept();
            const QString pasted = ClipboardText(QClipboard::Selection);
            const Insertion insertion = Judge(pasted, 0);
            if (insertion.verdict == Verdict::Take) {
                const Editing editing(*this);
                deselect();
                setCursorPosition(cursorPositionAt(event->position().toPoint()));
                insert(pasted.left(static_cast<qsizetype>(insertion.length)));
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
    // is not taken at all. The text is read once a drag, as another program
    // may have to send it whole for that; the rule is asked without telling
    // the user, who hears of a refusal only at the drop.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        QLineEdit::dragEnterEvent(event);
        m_dragNotWhole = false;
        if (event->mimeData()->hasText()) {
            const QString text = event->mimeData()->text();
            const qsizetype replaced = event->source() == this ? selectedText().size() : 0;
            const Insertion insertion = JudgeInsertion(Held(), static_cast<std::size_t>(replaced), text.utf16(),
                                                       static_cast<std::size_t>(text.size()));
            m_dragNotWhole = insertion.verdict != Verdict::Take || insertion.length != static_cast<std::size_t>(text.size());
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
        // Text dragged within the entry moves, in place of itself; from
        // elsewhere it is added.
        const bool within = event->source() == this && event->dropAction() == Qt::MoveAction;
        const Insertion insertion = Judge(whole, within ? selectedText().size() : 0);
        // A text cut at a line break is copied, never moved: the source
        // keeps it all.
        const bool cut = insertion.length != static_cast<std::size_t>(whole.size());
        if (insertion.verdict != Verdict::Take || (cut && (event->possibleActions() & Qt::CopyAction) == 0)) {
            // The source hears that nothing was taken, so a move leaves its
            // text where it was.
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            QDragLeaveEvent leave;
            QLineEdit::dragLeaveEvent(&leave);
            return;
        }
        DropFirstLine(*event, whole.left(static_cast<qsizetype>(insertion.length)), cut);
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
    // While the entry itself changes its text, by the user's editing, an
    // answer of the rule, or the program's own text.
    class Editing
    {
    public:
        explicit Editing(QtEdit &edit) : m_edit(edit), m_was(edit.m_editing) { m_edit.m_editing = true; }
        ~Editing() { m_edit.m_editing = m_was; }
        Editing(const Editing &) = delete;
        Editing &operator=(const Editing &) = delete;

    private:
        QtEdit &m_edit;
        bool m_was;
    };

    std::size_t Held() const { return static_cast<std::size_t>(text().size()); }

    // The one call of the rule that an insertion route makes.
    Insertion Judge(const QString &brought, qsizetype replaced) const
    {
        return EntryInsertion(Held(), static_cast<std::size_t>(replaced), brought.utf16(),
                              static_cast<std::size_t>(brought.size()));
    }

    // A change that came by no route of the entry's own, an assistive
    // technology's insert or set value over the accessibility bus (which
    // Qt's line edit takes as a whole new text), is judged as it comes, and
    // where it is not taken whole, held to the verdict once it is done: the
    // line edit is still at work.
    void OnTextChanged(const QString &now)
    {
        if (m_holdingDue) {
            return;
        }
        if (m_editing) {
            m_held = now;
            return;
        }
        const ChangeVerdict verdict = EntryChange(m_held.utf16(), static_cast<std::size_t>(m_held.size()), now.utf16(),
                                                  static_cast<std::size_t>(now.size()));
        QString taken = m_held;
        if (verdict.verdict == Verdict::Take) {
            const auto after = AfterChange(m_held.utf16(), static_cast<std::size_t>(m_held.size()), now.utf16(),
                                           verdict.taken);
            taken = QString(reinterpret_cast<const QChar *>(after.data()), static_cast<qsizetype>(after.size()));
        }
        if (taken == now) {
            m_held = now;
            return;
        }
        m_holdingDue = true;
        const int caret = static_cast<int>(verdict.taken.start + verdict.taken.inserted);
        Application->Later([entry = QPointer<QtEdit>(this), taken, caret, refused = verdict.verdict != Verdict::Take] {
            if (entry != nullptr) {
                entry->m_holdingDue = false;
                entry->SetByProgram(taken);
                if (!refused) {
                    entry->setCursorPosition(caret);
                }
            }
        });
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

    // The line edit's own drop of `line`, as a copy where it was `cut`.
    void DropFirstLine(QDropEvent &event, const QString &line, bool cut)
    {
        QMimeData firstLine;
        firstLine.setText(line);
        QDropEvent drop(event.position(), event.possibleActions(), &firstLine, event.buttons(), event.modifiers(),
                        event.type());
        drop.setDropAction(cut ? Qt::CopyAction : event.dropAction());
        const Editing editing(*this);
        QLineEdit::dropEvent(&drop);
        // The line edit accepts the proposed action, which may be a move.
        event.setDropAction(cut && drop.isAccepted() ? Qt::CopyAction : drop.dropAction());
        event.setAccepted(drop.isAccepted());
    }

    // The clipboard's first line in place of the selection, when it fits.
    // With nothing to bring, no text or an empty first line, the selection
    // stays.
    void PasteFirstLine()
    {
        if (isReadOnly()) {
            return;
        }
        const QString pasted = ClipboardText(QClipboard::Clipboard);
        const Insertion insertion = Judge(pasted, selectedText().size());
        if (insertion.verdict == Verdict::Take) {
            const Editing editing(*this);
            insert(pasted.left(static_cast<qsizetype>(insertion.length)));
        }
    }

    bool m_dragNotWhole = false;
    std::optional<QString> m_unshown; // the program's text, until the entry is readied to be shown
    QString m_held; // the text as the entry last took it
    bool m_editing = false;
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
    return ToStdString(static_cast<const QtEdit *>(WidgetOf(*this))->Text());
}

void TEdit::SetText(const std::string &text)
{
    static_cast<QtEdit *>(WidgetOf(*this))->SetByProgram(ToQString(text));
}
