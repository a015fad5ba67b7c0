// The real TForm1, driven through its widgets on the offscreen platform.
#include "ModalWatch.h"
#include "TestMain.h"

#include "QtForms.h"
#include "TBitBtn.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "ApplicationTitle.h"
#include "EntryLimit.h"
#include "Unit1.h"

#include "BehaviourTable.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QDrag>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The real window's widgets, by what they are to a user.
QWidget *Window() { return QtWidget(*Form1); }
QLineEdit *Entry() { return QtWidget(*Form1->Edit1); }
QLabel *NLabel() { return QtWidget(*Form1->Label1); }
QLabel *RecursiveResult() { return QtWidget(*Form1->Label2); }
QLabel *IterativeResult() { return QtWidget(*Form1->Label3); }
QPushButton *CalculateButton() { return QtWidget(*Form1->Button1); }
QPushButton *CloseButton() { return QtWidget(*Form1->BitBtn1); }

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    // After QtTest has installed its own message handler, to wrap it.
    void initTestCase() { IgnoreOffscreenSizeHintWarnings(); }
    void init();
    void cleanup();

    void firstShowHasEmptyTextsAndTheFocusInTheEntry();
    void windowHasItsDesignedCaptionPlaceAndSize();
    void controlsSitWhereTheDescriptionPutsThem_data();
    void controlsSitWhereTheDescriptionPutsThem();
    void everyTextFitsItsControl();
    void tabOrderRunsEntryCalculateClose();
    void accessibleNamesDescribeTheWindow();

    void calculateShowsBothResults_data();
    void calculateShowsBothResults();
    void resultLabelsWidenToFitTheirText();
    void emptyEntryShowsThePlainMessageAndChangesNothing();
    void badEntryShowsTheErrorBoxAndLeavesTheResults_data();
    void badEntryShowsTheErrorBoxAndLeavesTheResults();
    void hugeEntryGivesABoxThatFitsTheScreenAndCopiesWhole_data();
    void hugeEntryGivesABoxThatFitsTheScreenAndCopiesWhole();
    void textThatTheProgramSetsHasNoLengthLimit();
    void insertionsAreTakenUpToTheLimitAndRefusedWholePastIt_data();
    void insertionsAreTakenUpToTheLimitAndRefusedWholePastIt();
    void aRefusedDropLeavesTheTextAtItsSource_data();
    void aRefusedDropLeavesTheTextAtItsSource();
    void aPastedOrDroppedTextBringsItsFirstLineOnly_data();
    void aPastedOrDroppedTextBringsItsFirstLineOnly();
    void aBurstOfRefusedKeysGivesOneBox();
    void enterAndEscapeInTheEntryStartNothing();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void keysDoWhatTheSharedTableSays_data();
    void keysDoWhatTheSharedTableSays();
    void theCloseGlyphFollowsThePalette();
    void resizingMovesNoControl();
    void aResultCanBeSelectedWithTheMouseWithoutTakingFocus();

    void closePathsEndTheLoopWithStatusZero_data();
    void closePathsEndTheLoopWithStatusZero();

    void boxesLetterInAProportionalFace();

    void titleComesFromTheExecutableName_data();
    void titleComesFromTheExecutableName();

private:
    void Type(const QString &text);
    void ClickCalculate() { QTest::mouseClick(CalculateButton(), Qt::LeftButton); }

    std::unique_ptr<ModalWatch> m_watch;
};

void Form1Test::init()
{
    m_watch = std::make_unique<ModalWatch>();
    Application->CreateForm(Form1);
    Window()->show();
    QVERIFY(QTest::qWaitForWindowActive(Window()));
}

void Form1Test::cleanup()
{
    delete Form1;
    Form1 = nullptr;
    const QStringList unexpected = m_watch->TakeUnexpected();
    m_watch.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected dialog: ") + unexpected.join(QLatin1String(" | "))));
}

void Form1Test::Type(const QString &text)
{
    Entry()->clear();
    // Keys where QTest has them; other letters come as an input method's.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; })) {
        QTest::keyClicks(Entry(), text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(Entry(), &commit);
}

void Form1Test::firstShowHasEmptyTextsAndTheFocusInTheEntry()
{
    QCOMPARE(RecursiveResult()->text(), QString());
    QCOMPARE(IterativeResult()->text(), QString());
    QCOMPARE(Entry()->text(), QString());
    QCOMPARE(NLabel()->text(), QStringLiteral("N:"));
    QCOMPARE(CalculateButton()->text(), QStringLiteral("Вычислить"));
    QCOMPARE(CloseButton()->text(), QStringLiteral("&Close"));
    QVERIFY(!CloseButton()->icon().isNull());
    QTRY_COMPARE(QApplication::focusWidget(), Entry());
}

void Form1Test::windowHasItsDesignedCaptionPlaceAndSize()
{
    QCOMPARE(Window()->windowTitle(), QStringLiteral("Лаб.раб.№10 гр.384961 Тарвилон"));
    // The frame, as the platform reports it, measures what was designed.
    QTRY_COMPARE(Window()->frameGeometry(), QRect(192, 114, 338, 146));
    const QMargins frame = Window()->windowHandle()->frameMargins();
    QCOMPARE(Window()->size(), QSize(338 - frame.left() - frame.right(), 146 - frame.top() - frame.bottom()));
    QCOMPARE(Window()->backgroundRole(), QPalette::Button);
    QVERIFY(Window()->autoFillBackground());
    QCOMPARE(Window()->font().pixelSize(), 11);
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(QApplication::windowIcon().pixmap(32).toImage().pixelColor(16, 16).isValid(), true);
    // The Wayland application id, which names the desktop entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.factorial.Factorial"));
}

void Form1Test::controlsSitWhereTheDescriptionPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    // Labels size themselves to their text, so only their place is fixed.
    QTest::newRow("Label1") << "Label1" << QRect(8, 8, -1, -1) << 16 << true;
    QTest::newRow("Label2") << "Label2" << QRect(8, 48, -1, -1) << 16 << true;
    QTest::newRow("Label3") << "Label3" << QRect(8, 80, -1, -1) << 16 << true;
    QTest::newRow("Edit1") << "Edit1" << QRect(32, 8, 81, 24) << 13 << false;
    QTest::newRow("Button1") << "Button1" << QRect(128, 8, 105, 25) << 16 << true;
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(240, 8, 81, 25) << 16 << true;
}

void Form1Test::controlsSitWhereTheDescriptionPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    auto *control = Window()->findChild<QWidget *>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), geometry.topLeft());
    if (geometry.width() > 0) {
        QCOMPARE(control->size(), geometry.size());
    }
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    // "MS Sans Serif" is not on Linux; what stands in must have Cyrillic.
    const QString family = QFontInfo(control->font()).family();
    QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic), qPrintable(family));
}

void Form1Test::everyTextFitsItsControl()
{
    Type(QStringLiteral("12"));
    ClickCalculate();
    for (QWidget *control : {static_cast<QWidget *>(NLabel()), static_cast<QWidget *>(RecursiveResult()),
                             static_cast<QWidget *>(IterativeResult()), static_cast<QWidget *>(CalculateButton()),
                             static_cast<QWidget *>(CloseButton())}) {
        const QSize needed = control->sizeHint();
        QVERIFY2(needed.width() <= control->width() && needed.height() <= control->height() + 2,
                 qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5").arg(control->objectName())
                                .arg(needed.width()).arg(needed.height()).arg(control->width()).arg(control->height())));
        QVERIFY(Window()->rect().contains(control->geometry()));
    }
}

void Form1Test::tabOrderRunsEntryCalculateClose()
{
    QCOMPARE(Entry()->nextInFocusChain(), static_cast<QWidget *>(CalculateButton()));
    QTest::keyClick(Entry(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), CalculateButton());
    QTest::keyClick(CalculateButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), CloseButton());
    QTest::keyClick(CloseButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Entry());
    for (QLabel *label : {NLabel(), RecursiveResult(), IterativeResult()}) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void Form1Test::accessibleNamesDescribeTheWindow()
{
    Type(QStringLiteral("5"));
    ClickCalculate();
    auto name = [](QWidget *widget) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    QCOMPARE(name(Entry()), QStringLiteral("N:"));
    QCOMPARE(name(RecursiveResult()), QStringLiteral("n!=120 (рекурсия)"));
    QCOMPARE(name(IterativeResult()), QStringLiteral("n!=120"));
    QCOMPARE(name(CalculateButton()), QStringLiteral("Вычислить"));
    QCOMPARE(name(CloseButton()), QStringLiteral("Close"));
    QCOMPARE(name(Window()), QStringLiteral("Лаб.раб.№10 гр.384961 Тарвилон"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Window())->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(Entry())->role(), QAccessible::EditableText);
}

void Form1Test::calculateShowsBothResults_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("recursive");
    QTest::addColumn<QString>("iterative");
    // The rows that the Win32 suite answers too.
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        if (!row[2].empty()) {
            QTest::newRow(row[0].c_str()) << ToQString(row[1]) << ToQString(row[2]) << ToQString(row[3]);
        }
    }
}

void Form1Test::calculateShowsBothResults()
{
    QFETCH(QString, entry);
    QFETCH(QString, recursive);
    QFETCH(QString, iterative);
    Type(entry);
    ClickCalculate();
    QCOMPARE(RecursiveResult()->text(), recursive);
    QCOMPARE(IterativeResult()->text(), iterative);
    QCOMPARE(Entry()->text(), entry);
}

void Form1Test::resultLabelsWidenToFitTheirText()
{
    Type(QStringLiteral("5"));
    ClickCalculate();
    const int narrow = IterativeResult()->width();
    Type(QStringLiteral("12"));
    ClickCalculate();
    QVERIFY(IterativeResult()->width() > narrow);
    QVERIFY(RecursiveResult()->width() >= RecursiveResult()->sizeHint().width());
}

void Form1Test::emptyEntryShowsThePlainMessageAndChangesNothing()
{
    Type(QStringLiteral("7"));
    ClickCalculate();
    Entry()->clear();

    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key_Return);
    QVERIFY(seen.appeared);
    QCOMPARE(seen.text, QStringLiteral("Введите значение!"));
    QCOMPARE(seen.title, ToQString(Application->Title()));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen.okIsDefault && seen.okIsEscape);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // Centred on the screen, not on the window.
    const QRect screen = Window()->screen()->availableGeometry();
    QVERIFY(qAbs(seen.geometry.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(seen.geometry.center().y() - screen.center().y()) <= 1);

    QCOMPARE(RecursiveResult()->text(), QStringLiteral("n!=5040 (рекурсия)"));
    QCOMPARE(IterativeResult()->text(), QStringLiteral("n!=5040"));
    QCOMPARE(Entry()->text(), QString());
}

void Form1Test::badEntryShowsTheErrorBoxAndLeavesTheResults_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("closeKey");
    // The rows that the Win32 suite answers too.
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        if (!row[4].empty()) {
            QTest::newRow(row[0].c_str()) << ToQString(row[1]) << ToQString(row[4])
                                          << int(row[5] == "stop" ? QMessageBox::Critical : QMessageBox::NoIcon)
                                          << int(row[6] == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        }
    }
}

void Form1Test::badEntryShowsTheErrorBoxAndLeavesTheResults()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, closeKey);
    Type(QStringLiteral("5"));
    ClickCalculate();
    Type(entry);

    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key(closeKey));
    QVERIFY(seen.appeared);
    // On a small or scaled screen the box wraps the text to half its width.
    QCOMPARE(QString(seen.text).remove(QLatin1Char('\n')), message);
    QCOMPARE(seen.title, ToQString(Application->Title()));
    QCOMPARE(int(seen.icon), icon);
    // Drawn for the screen's pixels, not scaled up from the ordinary size
    // (at a fractional ratio the style's nearest size is drawn).
    const qreal ratio = Window()->devicePixelRatioF();
    if (icon != QMessageBox::NoIcon && ratio == std::floor(ratio)) {
        QCOMPARE(seen.iconRatio, ratio);
    }
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.modality, Qt::ApplicationModal);

    QCOMPARE(RecursiveResult()->text(), QStringLiteral("n!=120 (рекурсия)"));
    QCOMPARE(IterativeResult()->text(), QStringLiteral("n!=120"));
    QCOMPARE(Entry()->text(), entry);
    // Still usable, with the focus back where it was.
    QTRY_COMPARE(QApplication::focusWidget(), CalculateButton());
    Type(QStringLiteral("3"));
    ClickCalculate();
    QCOMPARE(IterativeResult()->text(), QStringLiteral("n!=6"));
}

void Form1Test::hugeEntryGivesABoxThatFitsTheScreenAndCopiesWhole_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a million characters") << QString(1000000, QLatin1Char('7'));
    // A line edit keeps the line breaks of a pasted text.
    QTest::newRow("twenty thousand lines") << QStringLiteral("777\n").repeated(20000);
}

void Form1Test::hugeEntryGivesABoxThatFitsTheScreenAndCopiesWhole()
{
    QFETCH(QString, entry);
    Entry()->setText(entry);
    QString copied;
    QString copiedByInsert;
    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key_Return, [&](QMessageBox &box) {
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ControlModifier);
        copiedByInsert = QGuiApplication::clipboard()->text();
    });
    QVERIFY(seen.appeared);
    const QRect screen = Window()->screen()->availableGeometry();
    QVERIFY2(screen.contains(seen.geometry), qPrintable(QStringLiteral("%1x%2").arg(seen.size.width()).arg(seen.size.height())));
    // Cut in the middle, so that the box still says what is wrong.
    const QString shown = QString(seen.text).remove(QLatin1Char('\n'));
    QVERIFY(shown.startsWith(QStringLiteral("'777")));
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(shown.endsWith(QStringLiteral("' is not a valid integer value.")));
    // Copied as Windows' boxes copy themselves, with the whole message.
    const QString rule = QStringLiteral("---------------------------\n");
    const QString message = QLatin1Char('\'') + entry + QStringLiteral("' is not a valid integer value.");
    const QString box = rule + seen.title + QLatin1Char('\n') + rule + message + QLatin1Char('\n') + rule
        + QStringLiteral("OK   \n") + rule;
    QCOMPARE(copied, box);
    QCOMPARE(copiedByInsert, box);
}

void Form1Test::textThatTheProgramSetsHasNoLengthLimit()
{
    const QString entry(200000, QLatin1Char('0'));
    Entry()->setText(entry + QLatin1Char('5'));
    QCOMPARE(Entry()->text().size(), entry.size() + 1);
    ClickCalculate();
    QCOMPARE(IterativeResult()->text(), QStringLiteral("n!=120"));
}

namespace {

enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop, Typing };

// Puts `text` into the entry as a user would by `route`.
void Insert(QLineEdit *edit, Route route, const QString &text)
{
    switch (route) {
    case Route::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu: {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &request);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
        // Qt's own Paste, found by its text.
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
            return action->text().startsWith(QLatin1String("&Paste"));
        });
        QVERIFY(paste != actions.end() && (*paste)->isEnabled());
        menu->close();
        (*paste)->trigger();
        break;
    }
    case Route::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, QPoint(edit->width() - 2, edit->height() / 2));
        break;
    case Route::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at(edit->width() - 2, edit->height() / 2);
        // A drop reaches the widget that the drag entered.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        break;
    }
    case Route::Typing:
        QTest::keyClicks(edit, text);
        break;
    }
}

} // namespace

// The entry holds kMostEntryCharacters: an insertion that reaches it exactly
// is taken, one that would pass it by a character is refused whole, with a
// message, by every route a user has.
void Form1Test::insertionsAreTakenUpToTheLimitAndRefusedWholePastIt_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<bool>("fits");
    const std::pair<const char *, Route> routes[] = {
        {"Ctrl+V", Route::CtrlV},           {"Shift+Insert", Route::ShiftInsert}, {"the context menu", Route::ContextMenu},
        {"a middle click", Route::MiddleClick}, {"a drop", Route::Drop},            {"typing", Route::Typing}};
    for (const auto &[name, route] : routes) {
        QTest::addRow("%s, up to the limit", name) << int(route) << true;
        QTest::addRow("%s, one past it", name) << int(route) << false;
    }
}

void Form1Test::insertionsAreTakenUpToTheLimitAndRefusedWholePastIt()
{
    QFETCH(int, route);
    QFETCH(bool, fits);
    if (Route(route) == Route::MiddleClick && !QGuiApplication::clipboard()->supportsSelection()) {
        QSKIP("this platform has no selection to paste with the middle button");
    }
    const auto most = static_cast<qsizetype>(kMostEntryCharacters);
    QLineEdit *edit = Entry();
    // Typing adds one character to a full entry; the others add a long text to "12".
    const QString inserted = Route(route) == Route::Typing ? QStringLiteral("7") : QString(most - (fits ? 2 : 1), QLatin1Char('7'));
    const QString before = Route(route) == Route::Typing ? QString(most - (fits ? 1 : 0), QLatin1Char('0')) : QStringLiteral("12");
    edit->setText(before);
    edit->setFocus();

    if (fits) {
        Insert(edit, Route(route), inserted);
        QCOMPARE(edit->text().size(), most);
        QCOMPARE(edit->text(), before + inserted);
        return;
    }
    bool opened = false;
    const SeenBox seen = m_watch->Expect(
        [&] {
            Insert(edit, Route(route), inserted);
            // Typing is refused inside the line edit's own change, and told after it.
            (void)QTest::qWaitFor([&] { return opened; });
        },
        Qt::Key_Return, [&](QMessageBox &) { opened = true; });
    QVERIFY(seen.appeared);
    QCOMPARE(seen.fullText, QString::fromUtf8(kEntryFullMessage));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, ToQString(Application->Title()));
    // Wrapped into lines of about even length, with no word left alone.
    const QStringList lines = seen.text.split(QLatin1Char('\n'));
    const auto [shortest, longest] = std::minmax_element(lines.begin(), lines.end(),
        [](const QString &a, const QString &b) { return a.size() < b.size(); });
    QVERIFY2(shortest->size() * 2 >= longest->size(), qPrintable(seen.text));
    QCOMPARE(edit->text(), before);
    // And the entry takes what fits after it.
    edit->setText(QString());
    Insert(edit, Route(route), QStringLiteral("12"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

// A text editor drags its selection as a move where the target allows it,
// and deletes it once the target reports the move done: a drop that the
// entry refuses must come back as ignored, or the text is lost. The editor
// is another program, and the drag its own, by the real pointer.
void Form1Test::aRefusedDropLeavesTheTextAtItsSource_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("an editor that moves") << false;
    QTest::newRow("an editor that copies") << true;
}

void Form1Test::aRefusedDropLeavesTheTextAtItsSource()
{
    QFETCH(bool, readOnly);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs X11's drag and drop and xdotool; form1_tests.xcb runs this");
    }
    const qsizetype length = static_cast<qsizetype>(kMostEntryCharacters) + 1;
    QProcess editor;
    editor.start(QStringLiteral(DRAG_SOURCE), {QString::number(length), readOnly ? QStringLiteral("read-only") : QString()});
    QString said;
    auto hear = [&] { said += QString::fromUtf8(editor.readAllStandardOutput()); return said; };
    QTRY_VERIFY_WITH_TIMEOUT(hear().contains(QLatin1Char('\n')), 10000);
    const QStringList grab = said.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    QCOMPARE(grab.value(0), QStringLiteral("grab"));

    QLineEdit *edit = Entry();
    edit->setText(QStringLiteral("12"));
    const QPoint to = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height() / 2));
    QProcess pointer;
    const SeenBox seen = m_watch->Expect(
        [&] {
            pointer.start(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("xdotool mousemove %1 %2 mousedown 1 sleep 0.3 mousemove_relative 20 20 "
                                          "sleep 0.3 mousemove %3 %4 sleep 0.3 mousemove_relative 2 0 sleep 0.3 mouseup 1")
                               .arg(grab.value(1), grab.value(2), QString::number(to.x()), QString::number(to.y()))});
            (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 10000);
        },
        Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(pointer.state(), QProcess::NotRunning, 10000);
    QVERIFY(seen.appeared);
    QCOMPARE(seen.fullText, QString::fromUtf8(kEntryFullMessage));
    QCOMPARE(edit->text(), QStringLiteral("12"));
    // What the editor did with the answer it got.
    QTest::qWait(500);
    editor.kill();
    editor.waitForFinished();
    QVERIFY2(!hear().contains(QLatin1String("holds")), qPrintable(said));
}

// The entry holds one line: of a text with line breaks it takes what comes
// before the first, by every route that brings a whole text, and the limit
// counts only that.
void Form1Test::aPastedOrDroppedTextBringsItsFirstLineOnly_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    const std::pair<const char *, Route> routes[] = {{"Ctrl+V", Route::CtrlV},
                                                     {"the context menu", Route::ContextMenu},
                                                     {"a middle click", Route::MiddleClick},
                                                     {"a drop", Route::Drop}};
    const QString longSecondLine = QStringLiteral("5\n") + QString(static_cast<qsizetype>(kMostEntryCharacters), QLatin1Char('7'));
    for (const auto &[name, route] : routes) {
        // The rows that the Win32 suite answers too, by its paste.
        for (const BehaviourRow &row : ReadBehaviour("pastes.tsv", 4)) {
            QTest::addRow("%s, %s", name, row[0].c_str()) << int(route) << ToQString(row[1]) << ToQString(row[2])
                                                          << ToQString(row[3]);
        }
        QTest::addRow("%s, a second line past the limit", name) << int(route) << QString() << longSecondLine
                                                                << QStringLiteral("5");
    }
}

void Form1Test::aPastedOrDroppedTextBringsItsFirstLineOnly()
{
    QFETCH(int, route);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    if (Route(route) == Route::MiddleClick && !QGuiApplication::clipboard()->supportsSelection()) {
        QSKIP("this platform has no selection to paste with the middle button");
    }
    QLineEdit *edit = Entry();
    edit->setText(before);
    edit->setFocus();
    edit->end(false);
    Insert(edit, Route(route), inserted);
    QCOMPARE(edit->text(), after);
}

// Keys that arrive together at the limit are refused together: one box.
void Form1Test::aBurstOfRefusedKeysGivesOneBox()
{
    QLineEdit *edit = Entry();
    edit->setText(QString(static_cast<qsizetype>(kMostEntryCharacters), QLatin1Char('0')));
    edit->setFocus();
    int boxes = 0;
    const SeenBox seen = m_watch->Expect(
        [&] {
            for (int key = 0; key < 5; ++key) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
                QApplication::sendEvent(edit, &press);
            }
            (void)QTest::qWaitFor([&] { return boxes > 0; });
        },
        Qt::Key_Return, [&](QMessageBox &) { ++boxes; });
    QVERIFY(seen.appeared);
    // A second box would be unexpected, and fail the test in cleanup().
    QTest::qWait(100);
    QCOMPARE(edit->text().size(), static_cast<qsizetype>(kMostEntryCharacters));
}

void Form1Test::enterAndEscapeInTheEntryStartNothing()
{
    Type(QStringLiteral("5"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    QTest::keyClick(Entry(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(Entry(), Qt::Key_Escape);
    QCOMPARE(RecursiveResult()->text(), QString());
    QCOMPARE(IterativeResult()->text(), QString());
    QVERIFY(Window()->isVisible());
    QVERIFY(!CalculateButton()->isDefault() && !CloseButton()->isDefault());
}

void Form1Test::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void Form1Test::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Type(QStringLiteral("5"));
    QTest::keyClick(Entry(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), CalculateButton());
    QTest::keyClick(CalculateButton(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(IterativeResult()->text(), QStringLiteral("n!=120"));
    QCOMPARE(RecursiveResult()->text(), QStringLiteral("n!=120 (рекурсия)"));
}

void Form1Test::keysDoWhatTheSharedTableSays_data()
{
    QTest::addColumn<bool>("onTheButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("calculates");
    for (const BehaviourRow &row : ReadBehaviour("keys.tsv", 4)) {
        const int key = row[2] == "Return" ? Qt::Key_Return
            : row[2] == "KeypadEnter"      ? Qt::Key_Enter
            : row[2] == "Escape"           ? Qt::Key_Escape
                                           : Qt::Key_Space;
        QTest::newRow(row[0].c_str()) << (row[1] == "Button1") << key
                                      << int(row[2] == "KeypadEnter" ? Qt::KeypadModifier : Qt::NoModifier)
                                      << (row[3] == "calculates");
    }
}

void Form1Test::keysDoWhatTheSharedTableSays()
{
    QFETCH(bool, onTheButton);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, calculates);
    Type(QStringLiteral("5"));
    QWidget *target = Entry();
    if (onTheButton) {
        QTest::keyClick(Entry(), Qt::Key_Tab);
        target = CalculateButton();
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString expected = calculates ? QStringLiteral("n!=120") : QString();
    QTRY_COMPARE(IterativeResult()->text(), expected);
    QTest::qWait(50); // nothing more comes of it
    QCOMPARE(IterativeResult()->text(), expected);
    QVERIFY(Window()->isVisible());
}

void Form1Test::theCloseGlyphFollowsThePalette()
{
    QPushButton *close = CloseButton();
    auto inkAtTheMiddle = [close] {
        return close->icon().pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8);
    };
    QCOMPARE(inkAtTheMiddle().rgb(), close->palette().color(QPalette::ButtonText).rgb());
    QPalette dark = close->palette();
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    close->setPalette(dark);
    QCOMPARE(inkAtTheMiddle().rgb(), QColor(0xF0, 0xF0, 0xF0).rgb());
}

void Form1Test::resizingMovesNoControl()
{
    QList<QRect> before;
    for (QWidget *child : Window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        before << child->geometry();
    }
    Window()->resize(600, 400);
    QTRY_COMPARE(Window()->size(), QSize(600, 400));
    Window()->resize(120, 60);
    QTRY_COMPARE(Window()->size(), QSize(120, 60));
    QList<QRect> after;
    for (QWidget *child : Window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        after << child->geometry();
    }
    QCOMPARE(after, before);
}

void Form1Test::aResultCanBeSelectedWithTheMouseWithoutTakingFocus()
{
    Type(QStringLiteral("12"));
    ClickCalculate();
    QWidget *focused = QApplication::focusWidget();
    QLabel *label = RecursiveResult();
    const QPoint start(1, label->height() / 2);
    const QPoint end(label->width() - 1, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, {}, start);
    QMouseEvent drag(QEvent::MouseMove, end, label->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(label, &drag);
    QTest::mouseRelease(label, Qt::LeftButton, {}, end);
    QCOMPARE(label->selectedText(), QStringLiteral("n!=479001600 (рекурсия)"));
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void Form1Test::closePathsEndTheLoopWithStatusZero_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("click on Close") << 0;
    QTest::newRow("Alt+C") << 1;
    QTest::newRow("close box") << 2;
}

void Form1Test::closePathsEndTheLoopWithStatusZero()
{
    QFETCH(int, path);
    QTimer::singleShot(0, [path] {
        switch (path) {
        case 0:
            QTest::mouseClick(CloseButton(), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(Entry(), Qt::Key_C, Qt::AltModifier);
            break;
        default:
            Window()->close(); // what the window manager's close asks for
            break;
        }
    });
    // Without a close the loop would run on: end it with a failing status.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!Window()->isVisible());
}

void Form1Test::boxesLetterInAProportionalFace()
{
    // Run also where the desktop's sans-serif face is a monospace one.
    Form1->Edit1->SetText("");
    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key_Return);
    QVERIFY(seen.appeared);
    QVERIFY2(!seen.fixedPitch, qPrintable(seen.family));
    // Wide enough for its caption in bold beside a title bar's icon and
    // three buttons, as a Windows box is.
    QFont bold = LetteringFont();
    bold.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QVERIFY(seen.size.width() >= QFontMetrics(bold).horizontalAdvance(seen.title) + 4 * bar);

    // And so are the entry's own menu and the labels' menu.
    for (QWidget *control : {static_cast<QWidget *>(Entry()), static_cast<QWidget *>(RecursiveResult())}) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        // The label's menu runs its own loop; the entry's returns at once.
        QMenu *menu = nullptr;
        QTimer::singleShot(50, [&menu] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu != nullptr) {
                QVERIFY2(!QFontInfo(menu->font()).fixedPitch(), qPrintable(QFontInfo(menu->font()).family()));
                menu->close();
            }
        });
        QApplication::sendEvent(control, &request);
        QTRY_VERIFY(menu != nullptr);
    }
}

void Form1Test::titleComesFromTheExecutableName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "factorial" << "factorial";
    QTest::newRow("cut at the first dot") << "Project1.exe" << "Project1";
    QTest::newRow("lower case after the first") << "MyApp.Tool.bin" << "Myapp";
    QTest::newRow("Cyrillic") << "ФАКТОРИАЛ" << "Факториал";
    QTest::newRow("a dot first") << ".hidden" << "";
}

void Form1Test::titleComesFromTheExecutableName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QCOMPARE(ToQString(TitleFromFileName(ToStdString(name))), title);
}

int main(int argc, char *argv[])
{
    return RunFormTest<Form1Test>(argc, argv);
}

#include "Form1Test.moc"
