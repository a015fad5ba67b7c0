#include "MessageBox.h"

#include "TApplication.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace {

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

} // namespace

QString FitText(const QString &text, const QFont &font, int width, int lines)
{
    // No character is narrower than a pixel and no line is shorter than its
    // break, so this much text always fills the lines; laying out only that
    // much keeps a huge text instant.
    const qsizetype budget = static_cast<qsizetype>(width) * lines + 1;
    QString head = text.left(budget);
    // An entry can carry line breaks (a line edit keeps pasted ones); each
    // one starts a line that counts against the limit.
    for (QChar &c : head) {
        if (IsLineBreak(c)) {
            c = QChar::LineSeparator;
        }
    }

    QTextLayout layout(head, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList shown;
    qsizetype consumed = 0;
    qsizetype lastStart = 0;
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        lastStart = line.textStart();
        QString part = head.mid(line.textStart(), line.textLength());
        if (part.endsWith(QChar::LineSeparator)) {
            part.chop(1);
        }
        shown << part;
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();

    if (consumed < text.size() && !shown.isEmpty()) {
        // Cut: the last line ends in an ellipsis, with what follows it run
        // together and elided to make room.
        QString rest = head.mid(lastStart);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        shown.last() = QFontMetrics(font).elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
    }
    return shown.join(QLatin1Char('\n'));
}

namespace {

QRect ScreenArea(const QWidget *near)
{
    const QScreen *screen = near != nullptr && near->screen() != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace

MessageBox::MessageBox(QMessageBox::Icon icon, const QString &text, QWidget *parent)
    : QMessageBox(parent), m_fullText(text)
{
    setIcon(icon);
    setWindowTitle(Application != nullptr ? Application->Title() : QString());
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);

    const QRect area = ScreenArea(parent);
    // QMessageBox itself wraps past 500 pixels; staying inside that keeps our
    // line count true.
    const int width = std::min(area.width() / 2, 500);
    const int lineHeight = std::max(1, QFontMetrics(font()).lineSpacing());
    const int lines = std::max(1, area.height() / 2 / lineHeight);
    setText(FitText(text, font(), width, lines));
}

void MessageBox::showEvent(QShowEvent *event)
{
    // QMessageBox sizes itself here; centre on the screen, not on the parent.
    QMessageBox::showEvent(event);
    // move() places the frame, so the frame is what gets centred.
    QRect frame = frameGeometry();
    frame.moveCenter(ScreenArea(parentWidget()).center());
    move(frame.topLeft());
}

void MessageBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_fullText);
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
