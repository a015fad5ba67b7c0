#include "TForm.h"

#include "TApplication.h"

#include <QCloseEvent>
#include <QWindow>

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window) {}

TForm::~TForm()
{
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    m_designedFrame = QRect(left, top, width, height);
    m_frameFitted = false;
    // For a window, move() places the frame; resize() sizes the client area.
    move(left, top);
    resize(width - 2 * StandardBorder, height - StandardBorder - StandardCaption);
}

void TForm::DoCreate()
{
    if (OnCreate) {
        Application->HandleEvent([this] { OnCreate(this); });
    }
}

bool TForm::event(QEvent *event)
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

void TForm::FitFrameToDesign()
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

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
    }
}
