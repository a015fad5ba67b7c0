#pragma once

#include <QMessageBox>

// A modal box with one OK button (both default and cancel), captioned with
// the application title and centred on the screen. Its text is plain, never
// markup, and is cut to what fits in half the screen: any text, a
// million-character entry included, gives a box that opens at once with its
// OK button on the screen. A cut text keeps its start and its end around an
// "…", so it still says what is wrong; Ctrl+C copies the whole text.
class MessageBox : public QMessageBox
{
    Q_OBJECT

public:
    MessageBox(QMessageBox::Icon icon, const QString &text, QWidget *parent);

    QString FullText() const { return m_fullText; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_fullText;
};

// The text as it fits `lines` lines of `width` pixels in `font`, wrapped at
// word boundaries or anywhere, and cut in the middle when it does not all fit.
QString FitText(const QString &text, const QFont &font, int width, int lines);
