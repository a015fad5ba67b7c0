#include "QtForms.h"

#include "ToolkitTexts.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

QtForm::QtForm(TForm &form) : QWidget(nullptr, Qt::Window), m_form(form) {}

void QtForm::SetDesignedFrame(const QRect &frame)
{
    m_designedFrame = frame;
    m_frameFitted = false;
    // For a window, move() places the frame; resize() sizes the client area.
    move(PlaceOnScreen());
    resize(frame.width() - 2 * StandardBorder, frame.height() - StandardBorder - StandardCaption);
}

bool QtForm::event(QEvent *event)
{
    // Shift+F10, which Qt leaves alone, opens the focused control's context
    // menu as the context-menu key does, as on Windows and in GTK.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = focusWidget();
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier && focus != nullptr) {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, focus->rect().center(),
                                   focus->mapToGlobal(focus->rect().center()), key->modifiers());
            QCoreApplication::sendEvent(focus, &menu);
            return true;
        }
    }
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Paint:
        if (!m_drawn) {
            m_drawn = true;
            // Once this frame is on the screen.
            QTimer::singleShot(0, this, &OfferEveryIconSize);
        }
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // The frame is known only after the window manager has framed the
        // window, which it reports by moving it.
        FitFrameToDesign();
        break;
    default:
        break;
    }
    return handled;
}

void QtForm::FitFrameToDesign()
{
    if (m_frameFitted || m_designedFrame.isNull() || !isVisible() || windowHandle() == nullptr) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    m_frameFitted = true;
    resize(m_designedFrame.width() - frame.left() - frame.right(),
           m_designedFrame.height() - frame.top() - frame.bottom());
    move(PlaceOnScreen());
}

// The designed frame's top left corner, moved as little as keeps the frame on
// the work area of the screen that it falls on, in device-independent pixels;
// a frame larger than the area keeps its title bar on it.
QPoint QtForm::PlaceOnScreen() const
{
    const QRect &frame = m_designedFrame;
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = this->screen();
    }
    if (screen == nullptr) {
        return frame.topLeft();
    }
    const QRect area = screen->availableGeometry();
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
}

// A label's own menu opens to the mouse. The keyboard reaches no label, so
// the context-menu key on anything but the entry, whose own menu is about
// its text, opens the form's: a Copy of each result, worded as the label's
// Copy, which a screen reader reads out with the result.
void QtForm::contextMenuEvent(QContextMenuEvent *event)
{
    const std::vector<std::string> captions = m_form.CopyableCaptions();
    if (event->reason() != QContextMenuEvent::Keyboard || captions.empty()) {
        event->ignore();
        return;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(LetteringFont());
    const QString copy = QCoreApplication::translate("QLineEdit", kCopyCaption).remove(QLatin1Char('&'));
    for (const std::string &caption : captions) {
        const QString text = ToQString(caption);
        // The caption is text, not an access key.
        menu->addAction(copy + QLatin1Char(' ') + QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                        [text] { CopyToClipboard(text); });
    }
    menu->setActiveAction(menu->actions().constFirst());
    menu->popup(event->globalPos());
    event->accept();
}

void QtForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        m_form.DoClose();
    }
}

TForm::TForm() : m_impl(std::make_unique<Impl>())
{
    m_impl->window = std::make_unique<QtForm>(*this);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    m_impl->window->SetDesignedFrame(QRect(left, top, width, height));
}

void TForm::SetCaption(const std::string &caption)
{
    m_impl->window->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const
{
    return ToStdString(m_impl->window->windowTitle());
}

void TForm::SetColor(TColor colour)
{
    QWidget &window = *m_impl->window;
    switch (colour) {
    case clBtnFace:
        window.setBackgroundRole(QPalette::Button);
        break;
    }
    window.setAutoFillBackground(true);
}

void TForm::SetFont(const TFontDef &font)
{
    m_impl->window->setFont(MakeFont(font));
}

void TForm::SetTabOrder(std::initializer_list<TControl *> order)
{
    const TControl *previous = nullptr;
    for (const TControl *control : order) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous->Native().widget.get(), control->Native().widget.get());
        }
        previous = control;
    }
}

void TForm::Show()
{
    m_impl->window->show();
}

void TForm::Close()
{
    m_impl->window->close();
}
