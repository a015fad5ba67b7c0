// A long, seeded session of random use of the real TForm1. After every click
// on "Вычислить" either both results are shown for the entry, or a box with
// the right message appeared and the results kept what they showed.
//   SOAK_ACTIONS=N (default 2000), SOAK_SECONDS=S (run for S seconds instead),
//   SOAK_SEED=K (default 1).
#include "ModalWatch.h"
#include "QtParts.h"
#include "TestMain.h"

#include "ReferenceFacts.h"
#include "ReferenceInteger.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace {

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
    QApplication::sendEvent(Entry(), &event);
}

// Pastes `text` with Ctrl+V.
void Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(Entry(), Qt::Key_V, Qt::ControlModifier);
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

int IntegerFromEnvironment(const char *name, int unset)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : unset;
}

// Whether the entry, holding `length` characters of which `selected` are
// selected, has room for `inserted` more in place of the selection.
bool HasRoom(qsizetype length, qsizetype selected, qsizetype inserted)
{
    return length - selected + inserted <= static_cast<qsizetype>(kEntryHoldsAtMost);
}

// What "Вычислить" should show for an entry: n, or the message of its box.
struct Expected
{
    int n = -1;
    QString message;
};

Expected ExpectedFor(const QString &entry)
{
    if (entry.isEmpty()) {
        return {-1, QStringLiteral("Введите значение!")};
    }
    const std::optional<std::int32_t> value = ReferenceValue(entry.toStdString());
    if (!value) {
        return {-1, QLatin1Char('\'') + entry + QStringLiteral("' is not a valid integer value.")};
    }
    if (*value > 12) {
        return {-1, QStringLiteral("Integer overflow.")};
    }
    return {*value < 0 ? 0 : *value, QString()};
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
    enum Route { Typing, Pasting, InputMethod, Routes };

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }
    QString Piece() { return kPieces[Pick(static_cast<int>(kPieces.size()))]; }

    void Step();
    void TypeAPiece();
    void EnterAFreshNumber();
    void ClearTheEntry();
    void AddOneToAFullEntry();
    void PressBackspace();
    void PasteALongText();
    void ClickAndCheck();
    void CheckResults(const QString &entry, int n);
    void CheckBox(const QString &entry, const Expected &expected);
    void InsertAndCheck(const QString &text, Route route, const std::function<void()> &insert);
    void CheckRefusal(const QString &text, Route route, const std::function<void()> &insert);
    void Report(const QElapsedTimer &clock, int action);

    std::mt19937 m_random;
    std::unique_ptr<ModalWatch> m_watch;
    int m_clicks = 0;
    int m_refused[Routes] = {};
    int m_boxes = 0;
    qint64 m_nextReport = 0;
};

// One action, chosen at random.
void SoakTest::Step()
{
    switch (Pick(12)) {
    case 0:
    case 1:
        return TypeAPiece();
    case 2:
    case 3:
        return EnterAFreshNumber();
    case 4:
    case 5:
        return ClearTheEntry();
    case 6:
        return AddOneToAFullEntry();
    case 7:
        return PressBackspace();
    case 8:
        return PasteALongText();
    default:
        return ClickAndCheck();
    }
}

// Typing, key by key where QTest has keys for it, each of which the entry
// may refuse; a tab would move the focus, and other letters come as if from
// an input method.
void SoakTest::TypeAPiece()
{
    const QString piece = Piece();
    Entry()->setFocus();
    if (!std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; })) {
        return InsertAndCheck(piece, InputMethod, [&piece] { Commit(piece); });
    }
    for (const QChar c : piece) {
        InsertAndCheck(c, Typing, [c] { QTest::keyClicks(Entry(), c); });
    }
}

// A fresh entry that is often a valid N, in any of its forms.
void SoakTest::EnterAFreshNumber()
{
    static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
    const int value = Pick(41) - 20;
    QString entry = QString(Pick(3), QLatin1Char(' '));
    if (value >= 0 && Pick(2) == 0) {
        entry += QLatin1String(prefixes[Pick(5)]) + QString::number(value, 16);
    } else {
        entry += (value >= 0 && Pick(3) == 0 ? QStringLiteral("+") : QString()) + QString::number(value);
    }
    Entry()->setText(entry);
}

// setText, not clear(): the line edit keeps every undoable edit for Ctrl+Z,
// so a session of long pastes cleared by clear() grows by design, and would
// hide a leak of ours in that growth.
void SoakTest::ClearTheEntry()
{
    Entry()->setText(QString());
}

// One more character into an entry full to the limit, by any route.
void SoakTest::AddOneToAFullEntry()
{
    Entry()->setText(QString(static_cast<qsizetype>(kEntryHoldsAtMost), QLatin1Char('7')));
    Entry()->setFocus();
    const Route route = Route(Pick(Routes));
    InsertAndCheck(QStringLiteral("5"), route, [route] {
        if (route == Typing) {
            QTest::keyClick(Entry(), Qt::Key_5);
        } else if (route == Pasting) {
            Paste(QStringLiteral("5"));
        } else {
            Commit(QStringLiteral("5"));
        }
    });
    Entry()->setText(QString());
}

void SoakTest::PressBackspace()
{
    QTest::keyClick(Entry(), Qt::Key_Backspace);
}

// Pasting a long text, which the entry may refuse.
void SoakTest::PasteALongText()
{
    const QString text = Piece().repeated(Pick(50) == 0 ? 20000 : 1 + Pick(200));
    Entry()->setFocus();
    InsertAndCheck(text, Pasting, [&text] { Paste(text); });
}

void SoakTest::ClickAndCheck()
{
    const QString entry = Entry()->text();
    const Expected expected = ExpectedFor(entry);
    ++m_clicks;
    if (expected.n >= 0) {
        return CheckResults(entry, expected.n);
    }
    CheckBox(entry, expected);
}

void SoakTest::CheckResults(const QString &entry, int n)
{
    QTest::mouseClick(CalculateButton(), Qt::LeftButton);
    const QString value = QString::number(kReferenceFactorials[n]);
    QVERIFY2(RecursiveResult()->text() == QStringLiteral("n!=") + value + QStringLiteral(" (рекурсия)")
                 && IterativeResult()->text() == QStringLiteral("n!=") + value,
             qPrintable(QStringLiteral("entry '%1': got '%2' / '%3'")
                            .arg(entry, RecursiveResult()->text(), IterativeResult()->text())));
}

void SoakTest::CheckBox(const QString &entry, const Expected &expected)
{
    const QString recursive = RecursiveResult()->text();
    const QString iterative = IterativeResult()->text();
    const Qt::Key key = Pick(2) == 0 ? Qt::Key_Return : Qt::Key_Escape;
    const SeenBox seen = m_watch->Expect([] { QTest::mouseClick(CalculateButton(), Qt::LeftButton); }, key);
    ++m_boxes;
    QVERIFY2(seen.appeared && seen.fullText == expected.message && RecursiveResult()->text() == recursive
                 && IterativeResult()->text() == iterative,
             qPrintable(QStringLiteral("entry of %1 characters: box %2, message '%3'")
                            .arg(entry.size())
                            .arg(seen.appeared ? QStringLiteral("shown") : QStringLiteral("missing"))
                            .arg(seen.fullText.left(200))));
}

// Runs `insert`, which adds `text` where the cursor is: the entry takes it,
// or, when it would pass what the entry holds, refuses it whole with a box.
void SoakTest::InsertAndCheck(const QString &text, Route route, const std::function<void()> &insert)
{
    if (HasRoom(Entry()->text().size(), Entry()->selectedText().size(), text.size())) {
        return insert();
    }
    CheckRefusal(text, route, insert);
}

void SoakTest::CheckRefusal(const QString &text, Route route, const std::function<void()> &insert)
{
    const QString before = Entry()->text();
    ++m_refused[route];
    bool opened = false;
    const SeenBox seen = m_watch->Expect(
        [&] {
            insert();
            (void)QTest::qWaitFor([&] { return opened; });
        },
        Qt::Key_Return, [&](QMessageBox &) { opened = true; });
    QVERIFY2(seen.appeared && seen.fullText == QString::fromUtf8(kEntryFullText) && Entry()->text() == before,
             qPrintable(QStringLiteral("inserting %1 characters into %2: box %3, entry of %4 after")
                            .arg(text.size())
                            .arg(before.size())
                            .arg(seen.appeared ? QStringLiteral("shown") : QStringLiteral("missing"))
                            .arg(Entry()->text().size())));
}

void SoakTest::Report(const QElapsedTimer &clock, int action)
{
    if (clock.elapsed() >= m_nextReport) {
        qInfo("%6lld s: %d actions, %d clicks, resident %ld KiB", clock.elapsed() / 1000, action, m_clicks,
              ResidentKiB());
        m_nextReport += 30000;
    }
}

void SoakTest::randomSessionKeepsResultsAndMessagesRight()
{
    const int actions = IntegerFromEnvironment("SOAK_ACTIONS", 2000);
    const int seconds = IntegerFromEnvironment("SOAK_SECONDS", 0);
    m_random.seed(static_cast<unsigned>(IntegerFromEnvironment("SOAK_SEED", 1)));
    m_watch = std::make_unique<ModalWatch>();
    Application->CreateForm(Form1);
    Window()->show();
    QVERIFY(QTest::qWaitForWindowActive(Window()));

    QElapsedTimer clock;
    clock.start();
    const long startKiB = ResidentKiB();
    long warmKiB = -1;
    for (int action = 0; seconds > 0 ? clock.elapsed() < seconds * 1000LL : action < actions; ++action) {
        Step();
        if (QTest::currentTestFailed()) {
            qWarning("at action %d", action);
            return;
        }
        warmKiB = action == 500 ? ResidentKiB() : warmKiB;
        if (seconds > 0) {
            Report(clock, action);
        }
    }
    qInfo("%d clicks, %d boxes; insertions refused: %d typed, %d pasted, %d from an input method; resident memory "
          "%ld KiB at start, %ld KiB after 500 actions, %ld KiB at the end",
          m_clicks, m_boxes, m_refused[Typing], m_refused[Pasting], m_refused[InputMethod], startKiB, warmKiB,
          ResidentKiB());
    QVERIFY(m_boxes > 0 && m_clicks > m_boxes);
    QVERIFY(m_refused[Typing] > 0 && m_refused[Pasting] > 0 && m_refused[InputMethod] > 0);
    const QStringList unexpected = m_watch->TakeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1String(" | ")).left(500)));
    delete Form1;
    Form1 = nullptr;
}

int main(int argc, char *argv[])
{
    return RunFormTest<SoakTest>(argc, argv);
}

#include "SoakTest.moc"
