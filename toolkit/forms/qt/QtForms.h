#pragma once

// The Qt side of the forms layer: what each toolkit object holds of Qt, and
// the Qt widgets behind them, for the implementation and its own tests.
#include "Graphics.h"
#include "TApplication.h"
#include "TButton.h"
#include "TControl.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringDecoder>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

// UTF-8 as Qt's text, a leading U+FEFF included: it is a character of the
// text, not a byte order mark for Qt to drop.
inline QString ToQString(const std::string &text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

inline std::string ToStdString(const QString &text)
{
    return text.toStdString();
}

QFont MakeFont(const TFontDef &def);

// The font that boxes and menus letter in: the application's, which is the
// desktop's sans-serif one, unless on a bare system that resolves to a
// monospace face; a proportional stand-in then takes its place, at the same
// size. Resolved when first asked for, not at start-up.
QFont LetteringFont();

// Gives the program's windows its icon, at every size that it carries. The
// first frame needs none of it, and decoding it there would load Qt's image
// plugins first, so the first form drawn asks for it once it is
// (QtApplication.cpp).
void GiveWindowsTheIcon();

// A close glyph of our own, a diagonal cross in the palette's button-text
// colour (QtCloseGlyph.cpp).
QIcon CloseGlyph(const QPalette &palette);

// The clipboard's text, of the clipboard or of X11's selection; what is put
// on it is Clipboard.h's (QtClipboard.cpp).
QString ClipboardText(QClipboard::Mode mode);

// The window of a form. Its designed bounds are those of the outer frame:
// once the window manager reports its frame, the client area is sized so
// that the frame measures what was designed; with no frame it gets what a
// standard 4-pixel border and 30-pixel caption leave. It opens at its
// designed place, moved only as far as it must to lie wholly within the work
// area of its screen.
class QtForm : public QWidget
{
    Q_OBJECT

public:
    explicit QtForm(TForm &form);

    void SetDesignedFrame(const QRect &frame);
    void SetDesignedFont(const QFont &font);

    static constexpr int StandardBorder = 4;
    static constexpr int StandardCaption = 30;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool PressAccessKey(const QKeyEvent &key);
    bool OpenMenuByShiftF10(const QKeyEvent &key);
    void FitFrameToDesign();
    QPoint PlaceOnScreen() const;

    TForm &m_form;
    QRect m_designedFrame;
    bool m_frameFitted = false;
    bool m_drawn = false;
    std::optional<QFont> m_designedFont; // until the form is readied to be shown
};

struct TApplication::Impl
{
    Impl(int &argc, char **argv) : qt(argc, argv) {}
    QApplication qt;
    QTranslator qtTexts; // Qt's own texts in the user's language, where installed
};

struct TForm::Impl
{
    std::unique_ptr<QtForm> window;
};

struct TControl::Impl
{
    // The control owns its widget. The widget is a child of its form's
    // window, as Qt needs it to be, but ~TForm destroys the controls, and
    // so their widgets, before the window, which then has no child left to
    // destroy.
    std::unique_ptr<QWidget> widget;
};

// The widget of a form or a control.
inline QWidget *WidgetOf(const TForm &form)
{
    return form.Native().window.get();
}

inline QLabel *WidgetOf(const TLabel &label)
{
    return static_cast<QLabel *>(label.Native().widget.get());
}

inline QLineEdit *WidgetOf(const TEdit &edit)
{
    return static_cast<QLineEdit *>(edit.Native().widget.get());
}

inline QPushButton *WidgetOf(const TButton &button)
{
    return static_cast<QPushButton *>(button.Native().widget.get());
}
