// A long, seeded session of random use of the real TForm1. After every click
// on "Вычислить" either both results are shown for the entry, or a box with
// the right message appeared and the results kept what they showed.
//   SOAK_ACTIONS=N (default 2000), SOAK_SECONDS=S (run for S seconds instead),
//   SOAK_SEED=K (default 1).
#include "ModalWatch.h"
#include "TestMain.h"

#include "QtForms.h"
#include "ReferenceInteger.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "EntryLimit.h"
#include "Unit1.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace {

// 0! .. 12!, written out rather than computed.
const char *const kFactorials[] = {"1", "1", "2", "6", "24", "120", "720", "5040", "40320", "362880",
                                   "3628800", "39916800", "479001600"};

const QStringList kPieces = {
    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("12"),
    QStringLiteral("13"), QStringLiteral("9"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("$"),
    QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("0x"), QStringLiteral("C"), QStringLiteral("f"),
    QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\t"), QStringLiteral("a"), QStringLiteral("Z"),
    QStringLiteral("ж"), QStringLiteral("Я"), QStringLiteral("№"), QStringLiteral("<b>"), QStringLiteral("%s"),
    QStringLiteral("2147483647"), QStringLiteral("FFFFFFFF"), QStringLiteral("\u00A0"), QStringLiteral("٥")};

// Commits `text` as an input method does.
void Commit(const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(QtWidget(*Form1->Edit1), &event);
}

// Pastes `text` with Ctrl+V.
void Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(QtWidget(*Form1->Edit1), Qt::Key_V, Qt::ControlModifier);
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    // After QtTest has installed its own message handler, to wrap it.
    void initTestCase() { IgnoreOffscreenSizeHintWarnings(); }
    void randomSessionKeepsResultsAndMessagesRight();

private:
    bool ClickAndCheck(std::mt19937 &random, ModalWatch &watch);
    enum Route { Typing, Pasting, InputMethod, Routes };
    bool InsertAndCheck(ModalWatch &watch, const QString &text, Route route, const std::function<void()> &insert);
    int m_clicks = 0;
    int m_refused[Routes] = {};
    int m_boxes = 0;
};

bool SoakTest::ClickAndCheck(std::mt19937 &random, ModalWatch &watch)
{
    const QString entry = QtWidget(*Form1->Edit1)->text();
    const QString before2 = QtWidget(*Form1->Label2)->text();
    const QString before3 = QtWidget(*Form1->Label3)->text();

    QString expectedMessage;
    int n = -1;
    if (entry.isEmpty()) {
        expectedMessage = QStringLiteral("Введите значение!");
    } else {
        const std::optional<std::int32_t> value = ReferenceValue(entry.toStdString());
        if (!value) {
            expectedMessage = QLatin1Char('\'') + entry + QStringLiteral("' is not a valid integer value.");
        } else if (*value > 12) {
            expectedMessage = QStringLiteral("Integer overflow.");
        } else {
            n = *value < 0 ? 0 : *value;
        }
    }

    ++m_clicks;
    auto click = [] { QTest::mouseClick(QtWidget(*Form1->Button1), Qt::LeftButton); };
    if (n >= 0) {
        click();
        const QString value = QString::fromLatin1(kFactorials[n]);
        if (QtWidget(*Form1->Label2)->text() != QStringLiteral("n!=") + value + QStringLiteral(" (рекурсия)")
            || QtWidget(*Form1->Label3)->text() != QStringLiteral("n!=") + value) {
            qWarning("entry '%s': got '%s' / '%s'", qPrintable(entry), qPrintable(QtWidget(*Form1->Label2)->text()),
                     qPrintable(QtWidget(*Form1->Label3)->text()));
            return false;
        }
        return true;
    }
    const Qt::Key key = std::bernoulli_distribution(0.5)(random) ? Qt::Key_Return : Qt::Key_Escape;
    const SeenBox seen = watch.Expect(click, key);
    ++m_boxes;
    if (!seen.appeared || seen.fullText != expectedMessage || QtWidget(*Form1->Label2)->text() != before2
        || QtWidget(*Form1->Label3)->text() != before3) {
        qWarning("entry of %lld characters: box %s, message '%s'", static_cast<long long>(entry.size()),
                 seen.appeared ? "shown" : "missing", qPrintable(seen.fullText.left(200)));
        return false;
    }
    return true;
}

// Runs `insert`, which adds `text` where the cursor is: the entry takes it,
// or, when it would pass what the entry holds, refuses it whole with a box.
bool SoakTest::InsertAndCheck(ModalWatch &watch, const QString &text, Route route, const std::function<void()> &insert)
{
    QLineEdit *edit = QtWidget(*Form1->Edit1);
    const QString before = edit->text();
    if (EntryTakes(static_cast<std::size_t>(before.size()), static_cast<std::size_t>(edit->selectedText().size()),
                   static_cast<std::size_t>(text.size()))) {
        insert();
        return true;
    }
    ++m_refused[route];
    bool opened = false;
    const SeenBox seen = watch.Expect(
        [&] {
            insert();
            (void)QTest::qWaitFor([&] { return opened; });
        },
        Qt::Key_Return, [&](QMessageBox &) { opened = true; });
    if (!seen.appeared || seen.fullText != QString::fromUtf8(kEntryFullMessage) || edit->text() != before) {
        qWarning("inserting %lld characters into %lld: box %s, entry of %lld after", static_cast<long long>(text.size()),
                 static_cast<long long>(before.size()), seen.appeared ? "shown" : "missing",
                 static_cast<long long>(edit->text().size()));
        return false;
    }
    return true;
}

void SoakTest::randomSessionKeepsResultsAndMessagesRight()
{
    const int actions = qEnvironmentVariableIsSet("SOAK_ACTIONS") ? qEnvironmentVariableIntValue("SOAK_ACTIONS") : 2000;
    const int seconds = qEnvironmentVariableIntValue("SOAK_SECONDS");
    const auto seed = static_cast<unsigned>(qEnvironmentVariableIsSet("SOAK_SEED") ? qEnvironmentVariableIntValue("SOAK_SEED") : 1);
    std::mt19937 random(seed);
    auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };

    ModalWatch watch;
    Application->CreateForm(Form1);
    QtWidget(*Form1)->show();
    QVERIFY(QTest::qWaitForWindowActive(QtWidget(*Form1)));

    QElapsedTimer clock;
    clock.start();
    const long startKiB = ResidentKiB();
    long warmKiB = -1;
    qint64 nextReport = 0;
    for (int action = 0; seconds > 0 ? clock.elapsed() < seconds * 1000LL : action < actions; ++action) {
        switch (pick(12)) {
        case 0:
        case 1: { // typing, key by key where QTest has keys for it; a tab would
                  // move the focus, and other letters come as if from an input method
            const QString piece = kPieces[pick(static_cast<int>(kPieces.size()))];
            QtWidget(*Form1->Edit1)->setFocus();
            const bool keys = std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
            if (keys) {
                // Key by key, each of which the entry may refuse.
                for (const QChar c : piece) {
                    QVERIFY(InsertAndCheck(watch, c, Typing, [c] { QTest::keyClicks(QtWidget(*Form1->Edit1), c); }));
                }
            } else {
                QVERIFY(InsertAndCheck(watch, piece, InputMethod, [&piece] { Commit(piece); }));
            }
            break;
        }
        case 6: { // one more character into an entry full to the limit, by any route
            QtWidget(*Form1->Edit1)->setText(QString(static_cast<qsizetype>(kMostEntryCharacters), QLatin1Char('7')));
            QtWidget(*Form1->Edit1)->setFocus();
            const Route route = Route(pick(Routes));
            QVERIFY(InsertAndCheck(watch, QStringLiteral("5"), route, [route] {
                switch (route) {
                case Typing:
                    QTest::keyClick(QtWidget(*Form1->Edit1), Qt::Key_5);
                    break;
                case Pasting:
                    Paste(QStringLiteral("5"));
                    break;
                default:
                    Commit(QStringLiteral("5"));
                    break;
                }
            }));
            QtWidget(*Form1->Edit1)->setText(QString());
            break;
        }
        case 2:
        case 3: { // a fresh entry that is often a valid N, in any of its forms
            const int value = pick(41) - 20;
            static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
            QString entry = QString(pick(3), QLatin1Char(' '));
            if (value >= 0 && pick(2) == 0) {
                entry += QLatin1String(prefixes[pick(5)]) + QString::number(value, 16);
            } else {
                entry += (value >= 0 && pick(3) == 0 ? QStringLiteral("+") : QString()) + QString::number(value);
            }
            QtWidget(*Form1->Edit1)->setText(entry);
            break;
        }
        case 8: { // pasting a long text, which the entry may refuse
            const QString piece = kPieces[pick(static_cast<int>(kPieces.size()))];
            const QString text = piece.repeated(pick(50) == 0 ? 20000 : 1 + pick(200));
            QtWidget(*Form1->Edit1)->setFocus();
            QVERIFY(InsertAndCheck(watch, text, Pasting, [&text] { Paste(text); }));
            break;
        }
        case 4:
        case 5:
            // setText, not clear(): the line edit keeps every undoable edit
            // for Ctrl+Z, so a session of long pastes cleared by clear()
            // grows by design, and would hide a leak of ours in that growth.
            QtWidget(*Form1->Edit1)->setText(QString());
            break;
        case 7:
            QTest::keyClick(QtWidget(*Form1->Edit1), Qt::Key_Backspace);
            break;
        default:
            QVERIFY2(ClickAndCheck(random, watch), qPrintable(QStringLiteral("at action %1").arg(action)));
            break;
        }
        if (action == 500) {
            warmKiB = ResidentKiB();
        }
        if (seconds > 0 && clock.elapsed() >= nextReport) {
            qInfo("%6lld s: %d actions, %d clicks, resident %ld KiB", clock.elapsed() / 1000, action, m_clicks,
                  ResidentKiB());
            nextReport += 30000;
        }
    }
    qInfo("%d clicks, %d boxes; insertions refused: %d typed, %d pasted, %d from an input method; resident memory "
          "%ld KiB at start, %ld KiB after 500 actions, %ld KiB at the end",
          m_clicks, m_boxes, m_refused[Typing], m_refused[Pasting], m_refused[InputMethod], startKiB, warmKiB,
          ResidentKiB());
    QVERIFY(m_boxes > 0 && m_clicks > m_boxes);
    QVERIFY(m_refused[Typing] > 0 && m_refused[Pasting] > 0 && m_refused[InputMethod] > 0);
    const QStringList unexpected = watch.TakeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1String(" | ")).left(500)));
    delete Form1;
    Form1 = nullptr;
}

int main(int argc, char *argv[])
{
    return RunFormTest<SoakTest>(argc, argv);
}

#include "SoakTest.moc"
