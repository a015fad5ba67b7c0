#include "QtMessageBox.h"

#include "QtForms.h"
#include "BoxText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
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
    const QString fitted = ToQString(FitMessage(ToStdString(text), most, [&](std::string_view candidate) {
        return WrappedLines(QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size())), font, width,
                            lines).size() <= lines;
    }));
    // Lines of even length rather than a full one and a word left over: the
    // narrowest width that wraps to as few lines.
    const qsizetype count = WrappedLines(fitted, font, width, lines).size();
    int narrowest = width;
    if (count > 1) {
        int low = 1;
        while (low < narrowest) {
            const int middle = low + (narrowest - low) / 2;
            if (WrappedLines(fitted, font, middle, lines).size() <= count) {
                narrowest = middle;
            } else {
                low = middle + 1;
            }
        }
    }
    // The box shows the lines as they were measured.
    return WrappedLines(fitted, font, narrowest, lines).join(QLatin1Char('\n'));
}

namespace {

// A white cross on a red disc, `size` pixels across at `ratio`.
QPixmap StopSign(int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, size - 2, size - 2);
    painter.setPen(QPen(QColor(0x8B, 0x10, 0x10), 1.0));
    painter.setBrush(QColor(0xD9, 0x26, 0x26));
    painter.drawEllipse(disc);
    painter.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap));
    const qreal inset = size * 0.32;
    painter.drawLine(QPointF(inset, inset), QPointF(size - inset, size - inset));
    painter.drawLine(QPointF(size - inset, inset), QPointF(inset, size - inset));
    return pixmap;
}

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
    // As a Windows box does, wide enough for its caption in the title bar:
    // the caption in bold, and room for the window manager's icon, three
    // buttons and the margins, each about as wide as the bar is high.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int caption = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 5 * bar;
    if (width() < caption) {
        setFixedWidth(caption);
    }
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
}

void MessageBox::keyPressEvent(QKeyEvent *event)
{
    // As Windows' boxes copy themselves, with the whole message.
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard(ToQString(BoxAsText(ToStdString(windowTitle()), ToStdString(m_fullText), "OK", "\n")));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
