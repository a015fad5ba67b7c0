// Time from a click on "Вычислить" to its visible effect, on the real TForm1:
// both captions set for the entry 12, the error box shown for an entry of a
// million characters. Then pastes of 100 KB, 1 MB and 10 MB of base64 into
// the entry with Ctrl+V, beside the same pastes into a plain QLineEdit with
// no limit: the paste until the entry is idle or the refusal is on the
// screen, a repaint of the entry, the next key, and a click on "Вычислить".
// Prints medians; never fails on a timing. `make bench` runs it on a real X
// server; with no platform chosen it runs offscreen.
#include "QtForms.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "Unit1.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double Ms(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Watches for a box, closes it and notes when it was on the screen; shared
// with the polling callback, which outlives the action that opens no box.
struct BoxWatch {
    QElapsedTimer clock;
    double shownAfter = -1;
    bool done = false;
};

void PollForBox(const std::shared_ptr<BoxWatch> &watch)
{
    if (watch->done) {
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box != nullptr && box->isVisible()) {
        watch->shownAfter = Ms(watch->clock);
        box->accept();
        return;
    }
    QTimer::singleShot(0, [watch] { PollForBox(watch); });
}

// Runs `action` and closes the box that it opens, if any; the milliseconds
// until the box was on the screen, or until `action` was done.
double UntilBoxOrDone(const std::function<void()> &action, bool *boxShown = nullptr)
{
    const auto watch = std::make_shared<BoxWatch>();
    QTimer::singleShot(0, [watch] { PollForBox(watch); });
    watch->clock.start();
    action();
    // A refusal is told once the line edit is done with the key.
    QApplication::processEvents();
    const double returned = Ms(watch->clock);
    watch->done = true;
    if (boxShown != nullptr) {
        *boxShown = watch->shownAfter >= 0;
    }
    return watch->shownAfter >= 0 ? watch->shownAfter : returned;
}

// Milliseconds from the click until the error box is on the screen.
double ClickToErrorBox()
{
    return UntilBoxOrDone([] { QTest::mouseClick(WidgetOf(*Form1->Button1), Qt::LeftButton); });
}

// Milliseconds from the click until both captions hold their results.
double ClickToCaptions()
{
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(WidgetOf(*Form1->Button1), Qt::LeftButton);
    const double elapsed = Ms(clock);
    if (WidgetOf(*Form1->Label3)->text() != QStringLiteral("n!=479001600")) {
        std::fprintf(stderr, "unexpected result %s\n", qPrintable(WidgetOf(*Form1->Label3)->text()));
    }
    return elapsed;
}

// The process's resident memory in MiB, as the kernel counts it.
double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

QString Base64(qsizetype size)
{
    QByteArray random((size * 3) / 4 + 3, '\0');
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    return QString::fromLatin1(random.toBase64().left(size));
}

struct PasteFigures {
    double pasteMs;
    bool refused;
    qsizetype length;
    double repaintMs;
    double keyMs;
    double clickMs;
};

// Ctrl+V of `text` over all of `edit`'s "12", then a repaint, the End key
// and, for the program's entry, a click on "Вычислить".
PasteFigures Paste(QLineEdit *edit, const QString &text, bool click)
{
    edit->setText(QStringLiteral("12"));
    edit->setFocus();
    edit->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QApplication::processEvents();
    PasteFigures figures{};
    figures.pasteMs = UntilBoxOrDone([edit] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); }, &figures.refused);
    figures.length = edit->text().size();
    QElapsedTimer clock;
    clock.start();
    edit->repaint();
    figures.repaintMs = Ms(clock);
    clock.restart();
    QTest::keyClick(edit, Qt::Key_End);
    edit->repaint();
    figures.keyMs = Ms(clock);
    if (click) {
        figures.clickMs = UntilBoxOrDone([] { QTest::mouseClick(WidgetOf(*Form1->Button1), Qt::LeftButton); });
    } else {
        edit->clear(); // which would slow the other window's figures down
        edit->repaint();
    }
    return figures;
}

void PasteFiguresFor(const char *size, const QString &text, QLineEdit &plain)
{
    std::vector<PasteFigures> ours, theirs;
    for (int run = 0; run < 5; ++run) {
        ours.push_back(Paste(WidgetOf(*Form1->Edit1), text, true));
        theirs.push_back(Paste(&plain, text, false));
    }
    auto median = [](const std::vector<PasteFigures> &runs, double PasteFigures::*field) {
        std::vector<double> values;
        for (const PasteFigures &figures : runs) {
            values.push_back(figures.*field);
        }
        return Median(values);
    };
    std::printf("%-7s %-9s %10.1f %10.1f %10.1f %10.1f   | %10.1f %10.1f %10.1f\n", size,
                ours[0].refused ? "refused" : "taken", median(ours, &PasteFigures::pasteMs),
                median(ours, &PasteFigures::repaintMs), median(ours, &PasteFigures::keyMs),
                median(ours, &PasteFigures::clickMs), median(theirs, &PasteFigures::pasteMs),
                median(theirs, &PasteFigures::repaintMs), median(theirs, &PasteFigures::keyMs));
}

// What a refused huge paste leaves behind once the program is idle again.
void ReportMemoryAfterRefusedPastes()
{
    const double fresh = ResidentMiB();
    {
        // Offered by another program, as a user's paste is: the text then
        // crosses the X server in pieces.
        QTemporaryFile huge;
        huge.open();
        huge.write(Base64(10000000).toLatin1());
        huge.flush();
        QProcess::execute(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                    QStringLiteral("-i"), huge.fileName()});
        QTest::qWait(100);
        for (int i = 0; i < 3; ++i) {
            WidgetOf(*Form1->Edit1)->setText(QStringLiteral("12"));
            UntilBoxOrDone([] { QTest::keyClick(WidgetOf(*Form1->Edit1), Qt::Key_V, Qt::ControlModifier); });
        }
        QGuiApplication::clipboard()->clear();
    }
    QTest::qWait(200);
    const double after = ResidentMiB();
    std::printf("resident memory (MiB): %.1f before, %.1f after three refused 10 MB pastes, %.2f x\n", fresh, after,
                after / fresh);
}

void ReportClickResponses()
{
    std::vector<double> captions;
    WidgetOf(*Form1->Edit1)->setText(QStringLiteral("12"));
    for (int i = 0; i < 200; ++i) {
        captions.push_back(ClickToCaptions());
    }

    std::vector<double> errorBox;
    Form1->Edit1->SetText(std::string(1000000, '1') + 'x');
    QTest::qWait(50);
    for (int i = 0; i < 15; ++i) {
        errorBox.push_back(ClickToErrorBox());
        QTest::qWait(10);
    }

    std::printf("click to both captions, entry 12:             median %8.3f ms  (target < 1 ms)\n", Median(captions));
    std::printf("click to error box, 1,000,000-character entry: median %8.3f ms  (target < 100 ms)\n", Median(errorBox));
}

// The program's entry against a plain QLineEdit of the same size and font.
bool ReportPasteFigures()
{
    QLineEdit plain;
    plain.setMaxLength(std::numeric_limits<int>::max());
    plain.setFont(WidgetOf(*Form1->Edit1)->font());
    plain.resize(WidgetOf(*Form1->Edit1)->size());
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain)) {
        return false;
    }
    std::printf("\nCtrl+V of base64 over \"12\", median of 5 (ms): the program's entry    | a plain QLineEdit\n");
    std::printf("%-7s %-9s %10s %10s %10s %10s   | %10s %10s %10s\n", "paste", "", "to idle", "repaint", "next key",
                "click", "to idle", "repaint", "next key");
    for (const auto &[name, size] : {std::pair{"100 KB", 100000}, std::pair{"1 MB", 1000000}, std::pair{"10 MB", 10000000}}) {
        PasteFiguresFor(name, Base64(size), plain);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    WidgetOf(*Form1)->show();
    if (!QTest::qWaitForWindowExposed(WidgetOf(*Form1))) {
        return 1;
    }

    ReportMemoryAfterRefusedPastes();
    ReportClickResponses();
    return ReportPasteFigures() ? 0 : 1;
}
