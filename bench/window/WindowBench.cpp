// Time from a click on "Вычислить" to its visible effect, on the real TForm1:
// both captions set for the entry 12, the error box shown for an entry of a
// million characters. Prints medians; never fails on a timing. `make bench`
// runs it on a real X server; with no platform chosen it runs offscreen.
#include "QtForms.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds from the click until the error box is on the screen.
double ClickToErrorBox()
{
    QElapsedTimer clock;
    double shownAfter = -1;
    std::function<void()> poll = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            shownAfter = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            box->accept();
            return;
        }
        QTimer::singleShot(0, poll);
    };
    QTimer::singleShot(0, poll);
    clock.start();
    QTest::mouseClick(QtWidget(*Form1->Button1), Qt::LeftButton);
    return shownAfter;
}

// Milliseconds from the click until both captions hold their results.
double ClickToCaptions()
{
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(QtWidget(*Form1->Button1), Qt::LeftButton);
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (QtWidget(*Form1->Label3)->text() != QStringLiteral("n!=479001600")) {
        std::fprintf(stderr, "unexpected result %s\n", qPrintable(QtWidget(*Form1->Label3)->text()));
    }
    return elapsed;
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
    QtWidget(*Form1)->show();
    if (!QTest::qWaitForWindowExposed(QtWidget(*Form1))) {
        return 1;
    }

    std::vector<double> captions;
    QtWidget(*Form1->Edit1)->setText(QStringLiteral("12"));
    for (int i = 0; i < 200; ++i) {
        captions.push_back(ClickToCaptions());
    }

    std::vector<double> errorBox;
    QtWidget(*Form1->Edit1)->setText(QString(1000000, QLatin1Char('1')) + QLatin1Char('x'));
    QTest::qWait(50);
    for (int i = 0; i < 15; ++i) {
        errorBox.push_back(ClickToErrorBox());
        QTest::qWait(10);
    }

    std::printf("click to both captions, entry 12:             median %8.3f ms  (target < 1 ms)\n", Median(captions));
    std::printf("click to error box, 1,000,000-character entry: median %8.3f ms  (target < 100 ms)\n", Median(errorBox));
    return 0;
}
