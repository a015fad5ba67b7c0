#include "QtForms.h"

#include <QCloseEvent>
#include <QWindow>

QtForm::QtForm(TForm &form) : QWidget(nullptr, Qt::Window), m_form(form) {}

void QtForm::SetDesignedFrame(const QRect &frame)
{
    m_designedFrame = frame;
    m_frameFitted = false;
    // For a window, move() places the frame; resize() sizes the client area.
    move(frame.topLeft());
    resize(frame.width() - 2 * StandardBorder, frame.height() - StandardBorder - StandardCaption);
}

bool QtForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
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
    move(m_designedFrame.topLeft());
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

void TForm::SetColor(TColor color)
{
    QWidget &window = *m_impl->window;
    switch (color) {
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
