#include "ModalWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

ModalWatch::ModalWatch()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatch::Poll);
    m_timer.start();
}

void ModalWatch::Poll()
{
    if (m_expecting) {
        return;
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        m_unexpected << modal->windowTitle() + QStringLiteral(": ")
                + (qobject_cast<QMessageBox *>(modal) ? qobject_cast<QMessageBox *>(modal)->text() : QString());
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

SeenBox ModalWatch::Expect(const std::function<void()> &trigger, Qt::Key key,
                           const std::function<void(QMessageBox &)> &whileOpen)
{
    SeenBox seen;
    m_expecting = true;
    const QDeadlineTimer deadline(5000);
    std::function<void()> inspect;
    inspect = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (deadline.hasExpired()) {
                return; // the trigger returned without a box, or it never came
            }
            QTimer::singleShot(5, inspect);
            return;
        }
        seen.appeared = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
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
        if (whileOpen) {
            whileOpen(*box);
        }
        QTest::keyClick(box, key);
    };
    QTimer::singleShot(0, inspect);
    trigger();
    m_expecting = false;
    return seen;
}

QStringList ModalWatch::TakeUnexpected()
{
    QStringList taken;
    taken.swap(m_unexpected);
    return taken;
}
