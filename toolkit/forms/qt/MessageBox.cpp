#include "MessageBox.h"

#include "QtForms.h"
#include "TextRules.h"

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

// The lines that `text` wraps to in `font` within `width` pixels, at word
// boundaries or anywhere, and at its line breaks; no more than `most` + 1.
QStringList WrappedLines(const QString &text, const QFont &font, int width, int most)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && lines.size() <= most; line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines << QString();
        }
        if (lines.size() > most) {
            break;
        }
    }
    return lines;
}

} // namespace

QString FitText(const QString &text, const QFont &font, int width, int lines)
{
    // No character is narrower than a pixel, so no more than this can fit.
    const auto most = static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(lines);
    const std::string fitted = FitMessage(ToStdString(text), most, [&](std::string_view candidate) {
        return WrappedLines(QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size())), font, width,
                            lines).size() <= lines;
    });
    // The box shows the lines as they were measured.
    return WrappedLines(ToQString(fitted), font, width, lines).join(QLatin1Char('\n'));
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
    setFont(LetteringFont());
    setIcon(icon);
    setWindowTitle(Application != nullptr ? ToQString(Application->Title()) : QString());
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStandardButtons(QMessageBox::Ok);
    // The toolkit's own text, English whatever Qt's translation would say.
    button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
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
    // As Windows' boxes copy themselves, with the whole message.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(
            ToQString(BoxAsText(ToStdString(windowTitle()), ToStdString(m_fullText), "OK", "\n")));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
