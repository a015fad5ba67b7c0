/*
 * Keeps modal dialogs from blocking a test. A repeating timer dismisses and records stray dialogs,
 * while an expected box is handled by a chain of one-shot timers that copies its state and then
 * presses a key. Both run inside the nested event loop that a modal dialog spins, so everything
 * stays on one thread and m_expecting alone decides which of the two acts. A separate message
 * handler filters one warning out of the log.
 */
#include "ModalWatch.h"

#include "QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

ModalWatch::ModalWatch()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatch::Poll);
    m_timer.start();
}

void ModalWatch::Poll()
{
    // The timer also ticks while an expected box is open; without this check it could reject the
    // box before Inspect reads it.
    if (m_expecting) {
        return;
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        m_unexpected << modal->windowTitle() + QStringLiteral(": ")
                + (qobject_cast<QMessageBox *>(modal) ? qobject_cast<QMessageBox *>(modal)->text() : QString());
        // A message box with no escape button ignores close(), whereas reject() ends any dialog's
        // exec().
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

namespace {

// Shared with the polling callback, which outlives Expect when the trigger
// returns without opening a box.
struct Expectation
{
    SeenBox seen;
    bool done = false;
    Qt::Key key = Qt::Key_Return;
    std::function<void(QMessageBox &)> whileOpen;
};

// What an open box shows.
SeenBox Read(QMessageBox *box)
{
    SeenBox seen;
    seen.appeared = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    auto *ours = qobject_cast<ModalBox *>(box);
    seen.fullText = ours != nullptr ? ours->FullText() : box->text();
    seen.icon = box->icon();
    seen.format = box->textFormat();
    for (QAbstractButton *button : box->buttons()) {
        seen.buttons << button->text();
    }
    seen.okIsDefault = static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::Ok);
    seen.okIsEscape = box->escapeButton() == box->button(QMessageBox::Ok);
    seen.size = box->size();
    seen.geometry = box->frameGeometry();
    seen.modality = box->windowModality();
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        seen.font = label->font();
        // QFontInfo reports the face actually matched, which can differ from the family the font
        // asks for.
        const QFontInfo face(seen.font);
        seen.family = face.family();
        seen.fixedPitch = face.fixedPitch();
    }
    if (auto *icon = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"))) {
        seen.iconRatio = icon->pixmap().devicePixelRatio();
    }
    return seen;
}

void Inspect(const std::shared_ptr<Expectation> &expectation)
{
    if (expectation->done) {
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        // The box may not be up yet, so look again in 1 ms. The captured pointer keeps the
        // expectation alive between tries.
        QTimer::singleShot(1, [expectation] { Inspect(expectation); });
        return;
    }
    expectation->seen = Read(box);
    if (expectation->whileOpen) {
        expectation->whileOpen(*box);
    }
    expectation->done = true;
    QTest::keyClick(box, expectation->key);
}

} // namespace

SeenBox ModalWatch::Expect(const std::function<void()> &trigger, Qt::Key key,
                           const std::function<void(QMessageBox &)> &whileOpen)
{
    const auto expectation = std::make_shared<Expectation>();
    expectation->key = key;
    expectation->whileOpen = whileOpen;
    m_expecting = true;
    // Queued before the trigger, which blocks until the box closes. If no box opens, the result
    // keeps appeared == false.
    QTimer::singleShot(0, [expectation] { Inspect(expectation); });
    trigger();
    // Ends any retry still pending, so it cannot press a key in a later box.
    expectation->done = true;
    m_expecting = false;
    return expectation->seen;
}

QStringList ModalWatch::TakeUnexpected()
{
    QStringList taken;
    // Swapping with an empty list also resets the record.
    taken.swap(m_unexpected);
    return taken;
}

namespace {

QtMessageHandler g_previousHandler = nullptr;

void FilterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("does not support propagateSizeHints"))) {
        return;
    }
    g_previousHandler(type, context, message);
}

} // namespace

void IgnoreOffscreenSizeHintWarnings()
{
    // Call once: a second call would store FilterMessages as its own predecessor and recurse
    // without end.
    g_previousHandler = qInstallMessageHandler(FilterMessages);
}
