#include "QtForms.h"

#include "AccessKeys.h"
#include "Clipboard.h"
#include "ToolkitTexts.h"
#include "WorkArea.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>
#include <utility>


namespace {

struct KeymapRelease
{
    void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};

// The Latin letter or digit that a key, by its xkb keycode (X11's and
// Wayland's alike), gives in a US layout, or 0. The layout is compiled the
// first time an Alt key asks for it.
char32_t UsCharacterOf(quint32 keycode)
{
    static const std::unique_ptr<xkb_keymap, KeymapRelease> us = [] {
        xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{nullptr, "pc105", "us", nullptr, nullptr};
        xkb_keymap *keymap = context != nullptr ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                                : nullptr;
        xkb_context_unref(context);
        return std::unique_ptr<xkb_keymap, KeymapRelease>(keymap);
    }();
    const xkb_keysym_t *symbols = nullptr;
    if (us == nullptr || keycode == 0 || xkb_keymap_key_get_syms_by_level(us.get(), keycode, 0, 0, &symbols) < 1) {
        return 0;
    }
    const char32_t character = xkb_keysym_to_utf32(symbols[0]);
    return character < 0x80 && QChar::isLetterOrNumber(character) ? character : 0;
}

} // namespace

QtForm::QtForm(TForm &form) : QWidget(nullptr, Qt::Window), m_form(form) {}

// Keys reach the window before the focused control, which would take Alt
// with a letter as text.
bool QtForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::KeyPress
        && PressAccessKey(*static_cast<QKeyEvent *>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Alt with a key presses the button whose access key it is, by the
// character the key gives or by the Latin letter on it.
bool QtForm::PressAccessKey(const QKeyEvent &key)
{
    if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::AltModifier) {
        return false;
    }
    const QList<uint> typed = key.text().toUcs4();
    const char32_t character = typed.isEmpty() ? 0 : typed.front();
    const char32_t latin = UsCharacterOf(key.nativeScanCode());
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled()
            && PressesAccessKey(ToStdString(button->text()), character, latin)) {
            button->animateClick();
            return true;
        }
    }
    return false;
}

// Controls made before the form is shown would each be laid out in the
// form's font first, and then in their own, which the first frame alone
// needs; they take the form's font, where they have none of their own, as
// the form is readied to be shown.
void QtForm::SetDesignedFont(const QFont &font)
{
    if (testAttribute(Qt::WA_WState_Polished)) {
        setFont(font);
        return;
    }
    m_designedFont = font;
}

void QtForm::SetDesignedFrame(const QRect &frame)
{
    m_designedFrame = frame;
    m_frameFitted = false;
    // For a window, move() places the frame; resize() sizes the client area.
    move(PlaceOnScreen());
    resize(frame.width() - 2 * StandardBorder, frame.height() - StandardBorder - StandardCaption);
}

// Shift+F10, which Qt leaves alone, opens the focused control's context
// menu as the context-menu key does, as on Windows and in GTK.
bool QtForm::OpenMenuByShiftF10(const QKeyEvent &key)
{
    QWidget *focus = focusWidget();
    if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::ShiftModifier || focus == nullptr) {
        return false;
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, focus->rect().center(),
                           focus->mapToGlobal(focus->rect().center()), key.modifiers());
    QCoreApplication::sendEvent(focus, &menu);
    return true;
}

bool QtForm::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && OpenMenuByShiftF10(*static_cast<QKeyEvent *>(event))) {
        return true;
    }
    if (event->type() == QEvent::Polish && m_designedFont) {
        setFont(*std::exchange(m_designedFont, std::nullopt));
    }
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Paint:
        if (!m_drawn) {
            m_drawn = true;
            // Once this frame is on the screen.
            QTimer::singleShot(0, this, &GiveWindowsTheIcon);
        }
        break;
    case QEvent::Show:
        if (windowHandle() != nullptr) {
            windowHandle()->installEventFilter(this);
        }
        FitFrameToDesign();
        break;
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

// The designed frame's place, kept on the work area of the screen that it
// falls on, in device-independent pixels.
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
    const TPoint place = KeptOnWorkArea({frame.x(), frame.y(), frame.width(), frame.height()},
                                        {area.x(), area.y(), area.width(), area.height()});
    return {place.x, place.y};
}

// A label's own menu opens to the mouse. The keyboard reaches no label, so
// the context-menu key on anything but the entry, whose own menu is about
// its text, opens the form's: a Copy of each result, worded as the label's
// Copy, which a screen reader reads out with the result.
void QtForm::contextMenuEvent(QContextMenuEvent *event)
{
    // Worded in the user's language, from Qt's catalog, as the entry's Copy.
    const std::vector<TCopyItem> items =
        m_form.CopyMenuItems(ToStdString(QCoreApplication::translate("QLineEdit", kCopyCaption)));
    if (event->reason() != QContextMenuEvent::Keyboard || items.empty()) {
        event->ignore();
        return;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(LetteringFont());
    for (const TCopyItem &item : items) {
        // The item's text is text, not an access key.
        menu->addAction(ToQString(LiteralAmpersands(item.text)), this,
                        [copied = item.copied] { CopyToClipboard(copied); });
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
    m_impl->window->SetDesignedFont(MakeFont(font));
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
