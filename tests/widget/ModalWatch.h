#pragma once

#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// What a modal message box showed while it was open.
struct SeenBox
{
    bool appeared = false;
    QString title;
    QString text;     // as shown, perhaps wrapped and cut
    QString fullText; // the whole message
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    bool okIsDefault = false;
    bool okIsEscape = false;
    QSize size;
    QRect geometry;
    Qt::WindowModality modality = Qt::NonModal;
    QFont font;       // that the text is lettered in
    QString family;   // of that face
    qreal iconRatio = 0; // device pixels per pixel of the icon as drawn
    bool fixedPitch = false;
};

// Watches for modal dialogs. An expected one is read while open and closed
// with the given key; one that nobody expected is recorded and rejected, so
// that a test fails instead of hanging in its event loop.
class ModalWatch : public QObject
{
    Q_OBJECT

public:
    ModalWatch();

    // Runs `trigger`, which is expected to open one modal box; reads it and
    // closes it by pressing `key`, after running `whileOpen` on it.
    SeenBox Expect(const std::function<void()> &trigger, Qt::Key key,
                   const std::function<void(QMessageBox &)> &whileOpen = {});

    // Dialogs that appeared when none was expected, since the last call.
    QStringList TakeUnexpected();

private:
    void Poll();

    QTimer m_timer;
    bool m_expecting = false;
    QStringList m_unexpected;
};

// The offscreen platform warns on every dialog that it cannot pass size
// hints on; the warning says nothing about the program and would drown the
// test log, so it is dropped. Everything else goes on to the handler that
// was installed before, QtTest's when called from a test.
void IgnoreOffscreenSizeHintWarnings();
