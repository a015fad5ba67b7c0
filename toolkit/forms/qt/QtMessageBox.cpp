#include "QtMessageBox.h"

#include "QtForms.h"

#include "BoxText.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "Glyphs.h"
#include "ToolkitTexts.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>
#include <QWindow>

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

// The widest run of `text` in `font` that has no break opportunity, by the
// rules by which Qt's layout breaks lines, its trailing blanks left out.
int LongestRun(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end != -1; end = breaks.toNextBoundary()) {
        widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
        start = end;
    }
    return qCeil(widest);
}

QRect ScreenArea(const QWidget *near)
{
    const QScreen *screen = near != nullptr && near->screen() != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace

BoxText FitToBox(const std::string &message, const QFont &font, const QWidget *owner, int besideText)
{
    const QRect area = ScreenArea(owner);
    // QMessageBox wraps the text itself, by rules of its own, once the box
    // would pass the room that boxes give their text: the text is wrapped
    // here to the width that its label has inside that, and the label shows
    // these lines as they are.
    const TSize room = BoxTextRoom({area.width(), area.height()});
    const int width = std::max(1, room.width - besideText);
    const int lines = std::max(1, room.height / std::max(1, QFontMetrics(font).lineSpacing()));
    // No character is narrower than a pixel, so no more than this can fit.
    const auto most = static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(lines);
    const QString fitted = ToQString(FitMessage(message, most, [&](std::string_view candidate) {
        return WrappedLines(QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size())), font, width,
                            lines).size() <= lines;
    }));
    // Lines of even length rather than a full one and a word left over.
    const int narrowest = EvenLinesWidth(width, LongestRun(fitted, font), [&](int candidate) {
        return static_cast<std::size_t>(WrappedLines(fitted, font, candidate, lines).size());
    });
    // The box shows the lines as they were measured.
    return {fitted, WrappedLines(fitted, font, narrowest, lines).join(QLatin1Char('\n'))};
}

namespace {

// The toolkit's stop sign, `size` pixels across at `ratio`.
QPixmap StopSign(int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = qreal(size) / kStopSignSize;
    painter.scale(unit, unit);
    const QPointF centre(kStopSignSize / 2.0, kStopSignSize / 2.0);
    painter.setPen(QPen(QColor(QRgb(kStopSignRim)), kStopSignRimWidth));
    painter.setBrush(QColor(QRgb(kStopSignDisc)));
    painter.drawEllipse(centre, kStopSignDiscRadius, kStopSignDiscRadius);
    painter.setPen(QPen(QColor(QRgb(kStopSignCross)), kStopSignStrokeWidth, Qt::SolidLine, Qt::RoundCap));
    for (const TStroke &stroke : kStopSignStrokes) {
        painter.drawLine(QPointF(stroke.x1, stroke.y1), QPointF(stroke.x2, stroke.y2));
    }
    return pixmap;
}

} // namespace

ModalBox::ModalBox(const std::string &text, QMessageBox::Icon icon, QWidget *owner)
    : QMessageBox(owner), m_fullText(ToQString(text))
{
    setFont(LetteringFont());
    setIcon(icon);
    setWindowTitle(ToQString(BoxCaption()));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStandardButtons(QMessageBox::Ok);
    // The toolkit's own text, English whatever Qt's translation would say.
    button(QMessageBox::Ok)->setText(QString::fromLatin1(kOkCaption));
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    const BoxText shown = FitToBox(text, font(), owner, WidthBesideText());
    setText(shown.lines);
    // What a screen reader reads of an alert first, as one text: Orca reads
    // no label of fewer than three words.
    setAccessibleDescription(shown.message);
}

// How much wider the box is than its text: its margins, and its icon with
// the space beside it. Measured with the label made wider than the button
// by its minimum width, not by a text of its own, which would reach
// assistive technology as a change of its name.
int ModalBox::WidthBesideText()
{
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr || layout() == nullptr) {
        return 0;
    }
    constexpr int kWide = 2000;
    const QSize least = label->minimumSize();
    label->setMinimumWidth(kWide);
    layout()->activate();
    const int beside = layout()->totalMinimumSize().width() - kWide;
    label->setMinimumSize(least);
    return beside;
}

void ModalBox::showEvent(QShowEvent *event)
{
    // QMessageBox sizes itself here; centre on the screen, not on the parent.
    QMessageBox::showEvent(event);
    WidenForCaption();
    // The icon with as many pixels as the screen has for it: the style's,
    // or where the style has none so large (its largest is often 32
    // pixels), a stop sign of our own drawn at the screen's ratio.
    auto *iconLabel = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    if (icon() == QMessageBox::Critical && iconLabel != nullptr) {
        const qreal ratio = devicePixelRatioF();
        const int size = iconLabel->pixmap().isNull() ? 32 : qRound(iconLabel->pixmap().deviceIndependentSize().width());
        const QPixmap styles = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                                   .pixmap(QSize(size, size), ratio);
        iconLabel->setPixmap(styles.width() >= qRound(size * ratio) ? styles : StopSign(size, ratio));
    }
    // move() places the frame, so the frame is what gets centred.
    QRect frame = frameGeometry();
    frame.moveCenter(ScreenArea(parentWidget()).center());
    move(frame.topLeft());
    // A title bar that Qt draws itself is there only once the window is.
    if (windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
    }
}

bool ModalBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        WidenForCaption();
    }
    return QMessageBox::eventFilter(watched, event);
}

// As a Windows box is, wide enough for its caption in the title bar that is
// really drawn.
void ModalBox::WidenForCaption()
{
    // A window manager's bar: the caption in bold, and room for its icon,
    // three buttons and the margins, each about as wide as the bar is high.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    int caption = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 5 * bar;
    // On Wayland, where the compositor leaves the bar to the program, Qt
    // draws it (its bradient decoration): the caption in the application's
    // face at 14 pixels, centred on the frame by its width in the face's own
    // size the first time and by its drawn width after, and cut off where
    // the bar's three buttons begin, 77 pixels from the frame's right edge.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && frame.top() > 0) {
        constexpr int kButtons = 77;
        QFont face = QGuiApplication::font();
        const int laidOut = QFontMetrics(face).horizontalAdvance(windowTitle());
        face.setPixelSize(14);
        const int drawn = QFontMetrics(face).horizontalAdvance(windowTitle());
        // Centred on a frame W wide, it ends by W - kButtons once W is this.
        const int frameWidth = std::max(2 * drawn - laidOut, drawn) + 2 * kButtons;
        caption = std::max(caption, frameWidth - frame.left() - frame.right());
    }
    if (width() < caption) {
        setFixedWidth(caption);
    }
}

void ModalBox::keyPressEvent(QKeyEvent *event)
{
    // As Windows' boxes copy themselves, with the whole message.
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard(BoxAsText(ToStdString(windowTitle()), ToStdString(m_fullText), kOkCaption, "\n"));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
