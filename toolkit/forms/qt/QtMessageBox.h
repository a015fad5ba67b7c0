#pragma once

#include <QMessageBox>

#include <string>

// A modal box with one OK button (both default and cancel), captioned with
// the application title and centred on the screen. Its text is plain, never
// markup, and is cut to what fits in half the screen: any text, a
// million-character entry included, gives a box that opens at once with its
// OK button on the screen. A cut text keeps its start and its end around an
// "…", so it still says what is wrong; Ctrl+C copies the whole text.
class ModalBox : public QMessageBox
{
    Q_OBJECT

public:
    ModalBox(const std::string &text, QMessageBox::Icon icon, QWidget *owner);

    // Shows the box and returns once it has closed.
    int Exec() { return exec(); }

    QString FullText() const { return m_fullText; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int WidthBesideText();
    void WidenForCaption();

    QString m_fullText;
};

// A message as a box shows it: cut in the middle when it does not all fit,
// and that wrapped into its lines.
struct BoxText
{
    QString message;
    QString lines;
};

// The message as the box shows it in `font`: wrapped at word boundaries or
// anywhere, into lines of even length, to fit the room that boxes give
// their text on the owner's screen in a box `besideText` pixels wider than
// its text, and cut in the middle when it does not all fit.
BoxText FitToBox(const std::string &message, const QFont &font, const QWidget *owner, int besideText);
