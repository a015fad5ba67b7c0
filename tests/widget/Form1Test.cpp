// The real TForm1, driven through its widgets on the offscreen platform.
#include "DrawnBar.h"
#include "ModalWatch.h"
#include "TestMain.h"
#include "Waits.h"

#include "QtParts.h"

#include "Dialogs.h"
#include "ReferenceFacts.h"

#include "BehaviourTable.h"
#include "Layout.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QDrag>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// What the application is titled, from the test's executable's name.
const QString kTitle = QStringLiteral("form1_tests");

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
    void theWindowsIconHasEverySizeDrawnAtItsSize();
    void controlsSitWhereTheDescriptionPutsThem_data();
    void controlsSitWhereTheDescriptionPutsThem();
    void everyTextFitsItsControl();
    void tabOrderRunsEntryCalculateClose();
    void accessibleNamesDescribeTheWindow();

    void calculateShowsBothResults_data();
    void calculateShowsBothResults();
    void resultLabelsWidenToFitTheirText();
    void everyResultIsShownWhole();
    void emptyEntryShowsThePlainMessageAndChangesNothing();
    void badEntryShowsTheErrorBoxAndLeavesTheResults_data();
    void badEntryShowsTheErrorBoxAndLeavesTheResults();
    void hugeEntryGivesABoxThatFitsTheScreenAndCopiesWhole_data();
    void hugeEntryGivesABoxThatFitsTheScreenAndCopiesWhole();
    void textThatTheProgramSetsHasNoLengthLimit();
    void insertionsAreTakenUpToTheLimitAndRefusedWholePastIt_data();
    void insertionsAreTakenUpToTheLimitAndRefusedWholePastIt();
    void aDropNotTakenWholeLeavesTheTextAtItsSource_data();
    void aDropNotTakenWholeLeavesTheTextAtItsSource();
    void aDropCutAtALineBreakIsACopyAtMost_data();
    void aDropCutAtALineBreakIsACopyAtMost();
    void everyRouteInsertsAsTheSharedTableSays_data();
    void everyRouteInsertsAsTheSharedTableSays();
    void aLineBreakTypedAsACharacterStaysOut_data();
    void aLineBreakTypedAsACharacterStaysOut();
    void aBurstOfRefusedKeysGivesOneBox();
    void longMessagesWrapIntoLinesOfEvenLengthAsDrawn_data();
    void longMessagesWrapIntoLinesOfEvenLengthAsDrawn();
    void enterAndEscapeInTheEntryStartNothing();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void keysDoWhatTheSharedTableSays_data();
    void keysDoWhatTheSharedTableSays();
    void theCloseGlyphFollowsThePalette();
    void resizingMovesNoControl();
    void aResultCanBeSelectedWithTheMouseWithoutTakingFocus();
    void theKeyboardCopiesEachResultFromTheFormsMenu_data();
    void theKeyboardCopiesEachResultFromTheFormsMenu();

    void closePathsEndTheLoopWithStatusZero_data();
    void closePathsEndTheLoopWithStatusZero();
    void altCClosesTheWindowInAnyLayout_data();
    void altCClosesTheWindowInAnyLayout();

    void boxesLetterInAProportionalFace();
    void boxesShowTheirWholeCaptionInTheBarThatQtDraws_data();
    void boxesShowTheirWholeCaptionInTheBarThatQtDraws();

    void theApplicationIsTitledByItsExecutablesName();

private:
    void Type(const QString &text);
    void ClickCalculate() { QTest::mouseClick(CalculateButton(), Qt::LeftButton); }
    void ExpectRefusedWhole(int route, const QString &inserted, const QString &before);

    std::unique_ptr<ModalWatch> m_watch;
};

void Form1Test::init()
{
    m_watch = std::make_unique<ModalWatch>();
    Application->CreateForm(Form1);
    Window()->show();
    // A compositor without a seat (the headless one of the Wayland run)
    // activates no window: shown is as far as it goes there.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    } else {
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }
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
    for (const LayoutPart &part : LayoutControls()) {
        QWidget *widget = WidgetByRole(part.role);
        const QString text = part.kind == "label"   ? qobject_cast<QLabel *>(widget)->text()
                             : part.kind == "entry" ? qobject_cast<QLineEdit *>(widget)->text()
                                                    : qobject_cast<QPushButton *>(widget)->text();
        QCOMPARE(text, ToQString(part.text));
    }
    QVERIFY(!CloseButton()->icon().isNull());
    WAIT_COMPARE(QApplication::focusWidget(), Entry());
}

void Form1Test::windowHasItsDesignedCaptionPlaceAndSize()
{
    const LayoutPart window = LayoutOf("window");
    QCOMPARE(Window()->windowTitle(), ToQString(window.text));
    // The frame, as the platform reports it, measures what was designed and
    // sits where it was designed, or, on a screen too small for that (the
    // scaled runs' small screens), as near it as lies wholly on the work area.
    const QRect area = Window()->screen()->availableGeometry();
    QRect expected(window.left, window.top, window.width, window.height);
    if (expected.right() > area.right()) {
        expected.moveRight(area.right());
    }
    if (expected.bottom() > area.bottom()) {
        expected.moveBottom(area.bottom());
    }
    WAIT_COMPARE(Window()->frameGeometry(), expected);
    QVERIFY(area.contains(Window()->frameGeometry()));
    const QMargins frame = Window()->windowHandle()->frameMargins();
    QCOMPARE(Window()->size(), QSize(window.width - frame.left() - frame.right(), window.height - frame.top() - frame.bottom()));
    QCOMPARE(Window()->backgroundRole(), QPalette::Button);
    QVERIFY(Window()->autoFillBackground());
    QCOMPARE(Window()->font().pixelSize(), window.pixels);
    // The Wayland application id, which names the desktop entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.factorial.Factorial"));
}

namespace {

QList<int> IconSizes(const QIcon &icon)
{
    QList<int> sizes;
    for (const QSize &size : icon.availableSizes()) {
        sizes.append(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace

// The icon at every size a desktop asks for, once the window is drawn, each
// drawn at that size and given whole at twice it; its 32 x 32 image is the
// program's own, in 16 colours.
void Form1Test::theWindowsIconHasEverySizeDrawnAtItsSize()
{
    const QList<int> every{16, 20, 24, 32, 40, 48, 64, 128, 256};
    WAIT_COMPARE(IconSizes(QApplication::windowIcon()), every);
    const QIcon icon = QApplication::windowIcon();
    for (const QSize &size : icon.availableSizes()) {
        QCOMPARE(size.width(), size.height());
        QCOMPARE(icon.pixmap(size, 1.0).size(), size);
        const int twice = std::min(2 * size.width(), every.last());
        QCOMPARE(icon.pixmap(size, 2.0).size(), QSize(twice, twice));
    }
    const QImage main = icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < main.height(); ++y) {
        for (int x = 0; x < main.width(); ++x) {
            colours.insert(main.pixel(x, y));
        }
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QCOMPARE(main.pixelColor(16, 16).alpha(), 255);
}

// The rows that the Win32 suite and the real-window script check too.
void Form1Test::controlsSitWhereTheDescriptionPutsThem_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    for (const LayoutPart &part : LayoutControls()) {
        // Labels size themselves to their text, so only their place is fixed.
        const QRect geometry = part.kind == "label" ? QRect(part.left, part.top, -1, -1)
                                                    : QRect(part.left, part.top, part.width, part.height);
        QTest::newRow(part.role.c_str()) << ToQString(part.role) << ToQString(part.name) << geometry << part.pixels
                                         << part.bold;
    }
}

void Form1Test::controlsSitWhereTheDescriptionPutsThem()
{
    QFETCH(QString, role);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    // Found by its name, as the part that plays its role.
    auto *control = Window()->findChild<QWidget *>(name);
    QCOMPARE(control, WidgetByRole(ToStdString(role)));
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
    for (QWidget *control : {static_cast<QWidget *>(EntryPrompt()), static_cast<QWidget *>(RecursiveResult()),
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
    for (QLabel *label : {EntryPrompt(), RecursiveResult(), IterativeResult()}) {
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
    QCOMPARE(name(Window()), ToQString(LayoutOf("window").text));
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

// A result label shows its whole new text, also where it grows from an older
// one: what the window shows of it is what it draws when asked afresh.
void Form1Test::everyResultIsShownWhole()
{
    QWidget *window = Window();
    if (window->devicePixelRatio() != 1.0) {
        QSKIP("the offscreen screen gives a scaled window back resampled, not pixel for pixel");
    }
    const auto screenImage = [window] { return window->screen()->grabWindow(window->winId()).toImage(); };
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        if (!row[4].empty()) {
            continue; // a box, which leaves the results
        }
        Type(ToQString(row[1]));
        ClickCalculate();
        for (QLabel *label : {RecursiveResult(), IterativeResult()}) {
            const QRect place(label->mapTo(window, QPoint(0, 0)), label->size());
            const QImage afresh = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const auto shown = [&] { return screenImage().copy(place).convertToFormat(QImage::Format_RGB32); };
            WAIT_VERIFY2(shown() == afresh,
                         qPrintable(ToQString(row[0]) + QStringLiteral(": '") + label->text() + QStringLiteral("' is shown in part")));
        }
    }
}

void Form1Test::emptyEntryShowsThePlainMessageAndChangesNothing()
{
    Type(QStringLiteral("7"));
    ClickCalculate();
    Entry()->clear();

    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key_Return);
    QVERIFY(seen.appeared);
    QCOMPARE(seen.text, QStringLiteral("Введите значение!"));
    QCOMPARE(seen.title, kTitle);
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
    QCOMPARE(seen.title, kTitle);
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
    WAIT_COMPARE(QApplication::focusWidget(), CalculateButton());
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
    Part::Entry().SetText(ToStdString(entry));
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
    Part::Entry().SetText(ToStdString(entry + QLatin1Char('5')));
    QCOMPARE(Entry()->text().size(), entry.size() + 1);
    ClickCalculate();
    QCOMPARE(IterativeResult()->text(), QStringLiteral("n!=120"));
}

namespace {

enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop, Commit, Typing, Assistive };

// What the clipboard, a drag or a commit brings: a text, nothing, or an
// image and no text.
enum class Holds { Text, Nothing, Bitmap };

QImage ABitmap()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

void PutOnTheClipboard(Holds holds, const QString &text, QClipboard::Mode mode = QClipboard::Clipboard)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (holds == Holds::Text) {
        clipboard->setText(text, mode);
    } else if (holds == Holds::Bitmap) {
        clipboard->setImage(ABitmap(), mode);
    } else {
        clipboard->clear(mode);
    }
}

// Pastes the clipboard with Qt's own Paste of the entry's menu, found by its
// text; with no text to paste, the menu offers none.
void PasteFromTheContextMenu(QLineEdit *edit, bool offered = true)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &request);
    QMenu *menu = nullptr;
    WAIT_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
        return action->text().startsWith(QLatin1String("&Paste"));
    });
    QVERIFY(paste != actions.end());
    QCOMPARE((*paste)->isEnabled(), offered);
    menu->close();
    if (offered) {
        (*paste)->trigger();
    }
}

// Drops `text`, or a bitmap, at the end of the entry, as a drag from
// elsewhere does; one that the entry does not accept is not dropped.
void DropOnto(QLineEdit *edit, const QString &text, Holds holds = Holds::Text)
{
    QMimeData data;
    if (holds == Holds::Text) {
        data.setText(text);
    } else {
        data.setImageData(ABitmap());
    }
    const QPoint at(edit->width() - 2, edit->height() / 2);
    // A drop reaches the widget that the drag entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    if (enter.isAccepted()) {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    }
}

// Inserts `text` in place of the selection as a screen reader or a
// dictation tool asks over the accessibility bus; the entry holds it to its
// rules once the change is done.
void InsertAsAnAssistiveTechnology(QLineEdit *edit, const QString &text)
{
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->replaceText(start, end, text);
    QCoreApplication::processEvents();
}

// Puts `text` into the entry as a user would by `route`.
void Insert(QLineEdit *edit, Route route, const QString &text, Holds holds = Holds::Text)
{
    switch (route) {
    case Route::CtrlV:
        PutOnTheClipboard(holds, text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        PutOnTheClipboard(holds, text);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu:
        PutOnTheClipboard(holds, text);
        PasteFromTheContextMenu(edit, holds == Holds::Text);
        break;
    case Route::MiddleClick:
        PutOnTheClipboard(holds, text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, QPoint(edit->width() - 2, edit->height() / 2));
        break;
    case Route::Drop:
        DropOnto(edit, text, holds);
        break;
    case Route::Commit: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        break;
    }
    case Route::Typing:
        QTest::keyClicks(edit, text);
        break;
    case Route::Assistive:
        InsertAsAnAssistiveTechnology(edit, text);
        break;
    }
}

} // namespace

// The entry holds kEntryHoldsAtMost: an insertion that reaches it exactly
// is taken, one that would pass it by a character is refused whole, with a
// message, by every route a user has.
void Form1Test::insertionsAreTakenUpToTheLimitAndRefusedWholePastIt_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<bool>("fits");
    const std::pair<const char *, Route> routes[] = {
        {"Ctrl+V", Route::CtrlV},           {"Shift+Insert", Route::ShiftInsert}, {"the context menu", Route::ContextMenu},
        {"a middle click", Route::MiddleClick}, {"a drop", Route::Drop},            {"typing", Route::Typing},
        {"an assistive technology's insert", Route::Assistive}};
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
    const auto most = static_cast<qsizetype>(kEntryHoldsAtMost);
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
    ExpectRefusedWhole(route, inserted, before);
}

// Inserting `inserted` by `route` into the entry, which holds `before`, is
// refused whole with a box; the entry then takes what fits.
void Form1Test::ExpectRefusedWhole(int route, const QString &inserted, const QString &before)
{
    QLineEdit *edit = Entry();
    bool opened = false;
    const SeenBox seen = m_watch->Expect(
        [&] {
            Insert(edit, Route(route), inserted);
            // Typing is refused inside the line edit's own change, and told after it.
            (void)QTest::qWaitFor([&] { return opened; });
        },
        Qt::Key_Return, [&](QMessageBox &) { opened = true; });
    QVERIFY(seen.appeared);
    QCOMPARE(seen.fullText, QString::fromUtf8(kEntryFullText));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, kTitle);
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
// entry does not take whole, refused or cut at a line break, must come back
// as a copy at most, or the text is lost. The editor is another program,
// and the drag its own, by the real pointer.
void Form1Test::aDropNotTakenWholeLeavesTheTextAtItsSource_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("dragged"); // empty: one past the limit
    QTest::addColumn<QString>("after");
    QTest::newRow("refused, from an editor that moves") << false << QString() << QStringLiteral("12");
    QTest::newRow("refused, from an editor that copies") << true << QString() << QStringLiteral("12");
    QTest::newRow("two lines, from an editor that moves") << false << QStringLiteral("12\n34") << QStringLiteral("12");
}

namespace {

// What the other program's editor has said so far, read on.
QString &Hear(QProcess &editor, QString &said)
{
    said += QString::fromUtf8(editor.readAllStandardOutput());
    return said;
}

// Starts the other program's editor, and reads where to grab its text
// ("grab X Y", on the screen).
void StartTheEditor(QProcess &editor, const QStringList &arguments, QString &said, QStringList &grab)
{
    editor.start(QStringLiteral(DRAG_SOURCE), arguments);
    // A second program's start on a loaded machine: the wait ends as soon as it speaks.
    WAIT_VERIFY_WITH_TIMEOUT(Hear(editor, said).contains(QLatin1Char('\n')), 45000);
    grab = said.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    QCOMPARE(grab.value(0), QStringLiteral("grab"));
}

// What the editor holds: `dragged`, or when that is empty one character
// more than the entry takes; and whether it lets its text be moved.
QStringList EditorArguments(const QString &dragged, bool readOnly)
{
    QStringList arguments = dragged.isEmpty()
        ? QStringList{QString::number(static_cast<qsizetype>(kEntryHoldsAtMost) + 1)}
        : QStringList{QStringLiteral("--text"), dragged};
    if (readOnly) {
        arguments << QStringLiteral("read-only");
    }
    return arguments;
}

// Drags from where `grab` says to `to`, by the real pointer.
void DragByThePointer(QProcess &pointer, const QStringList &grab, const QPoint &to)
{
    pointer.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("xdotool mousemove %1 %2 mousedown 1 sleep 0.3 mousemove_relative 20 20 "
                                  "sleep 0.3 mousemove %3 %4 sleep 0.3 mousemove_relative 2 0 sleep 0.3 mouseup 1")
                       .arg(grab.value(1), grab.value(2), QString::number(to.x()), QString::number(to.y()))});
}

} // namespace

void Form1Test::aDropNotTakenWholeLeavesTheTextAtItsSource()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, dragged);
    QFETCH(QString, after);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs X11's drag and drop and xdotool; form1_tests.xcb runs this");
    }
    const bool refused = dragged.isEmpty();
    QProcess editor;
    QString said;
    QStringList grab;
    StartTheEditor(editor, EditorArguments(dragged, readOnly), said, grab);
    if (QTest::currentTestFailed()) {
        return;
    }

    QLineEdit *edit = Entry();
    edit->setText(refused ? QStringLiteral("12") : QString());
    const QPoint to = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height() / 2));
    QProcess pointer;
    if (refused) {
        const SeenBox seen = m_watch->Expect(
            [&] {
                DragByThePointer(pointer, grab, to);
                (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 45000);
            },
            Qt::Key_Return);
        QVERIFY(seen.appeared);
        QCOMPARE(seen.fullText, QString::fromUtf8(kEntryFullText));
    } else {
        DragByThePointer(pointer, grab, to);
    }
    WAIT_COMPARE_WITH_TIMEOUT(pointer.state(), QProcess::NotRunning, 45000);
    WAIT_COMPARE(edit->text(), after);
    // What the editor did with the answer it got.
    QTest::qWait(500);
    editor.kill();
    editor.waitForFinished();
    QVERIFY2(!Hear(editor, said).contains(QLatin1String("holds")), qPrintable(said));
}

// A drag that offers a move is answered as a copy while the entry would cut
// its text at a line break, and one that offers only a move is not taken.
void Form1Test::aDropCutAtALineBreakIsACopyAtMost_data()
{
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("answer"); // Qt::IgnoreAction: not taken
    QTest::addColumn<QString>("after");
    QTest::newRow("a copy or a move") << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::CopyAction) << QStringLiteral("12");
    QTest::newRow("a move only") << int(Qt::MoveAction) << int(Qt::IgnoreAction) << QString();
}

void Form1Test::aDropCutAtALineBreakIsACopyAtMost()
{
    QFETCH(int, offered);
    QFETCH(int, answer);
    QFETCH(QString, after);
    QLineEdit *edit = Entry();
    edit->clear();
    QMimeData data;
    data.setText(QStringLiteral("12\n34"));
    const QPoint at(edit->width() / 2, edit->height() / 2);
    const auto actions = Qt::DropActions(offered);
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(edit, &move);
    QCOMPARE(move.isAccepted() ? int(move.dropAction()) : int(Qt::IgnoreAction), answer);
    if (move.isAccepted()) {
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(edit, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(int(drop.dropAction()), answer);
    }
    QCOMPARE(edit->text(), after);
}

// Every route that inserts answers every row of the table that the Win32
// suite answers too: the first line, whole or refused with a box, and with
// nothing to bring, nothing changed.
void Form1Test::everyRouteInsertsAsTheSharedTableSays_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("holds");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");
    // X11 has no way for another program to ask a Qt line edit to paste;
    // middle clicks are X11's own route.
    const std::pair<const char *, Route> routes[] = {
        {"Ctrl+V", Route::CtrlV},           {"Shift+Insert", Route::ShiftInsert}, {"the context menu", Route::ContextMenu},
        {"a middle click", Route::MiddleClick}, {"a drop", Route::Drop},            {"an input method's commit", Route::Commit},
        {"an assistive technology's insert", Route::Assistive}};
    for (const auto &[name, route] : routes) {
        for (const BehaviourRow &row : ReadBehaviour("pastes.tsv", 7)) {
            const Holds holds = row[3] == "nothing" ? Holds::Nothing : row[3] == "bitmap" ? Holds::Bitmap : Holds::Text;
            QTest::addRow("%s, %s", name, row[0].c_str())
                << int(route) << ToQString(row[1]) << std::stoi(row[2]) << int(holds) << ToQString(row[4])
                << ToQString(row[5]) << (row[6] == "refused");
        }
    }
}

namespace {

// Why a row of pastes.tsv cannot be run by a route here, or nothing.
const char *WhyARouteCannotRunARow(Route by, int selected, Holds holds, bool refused)
{
    if (by == Route::MiddleClick && !QGuiApplication::clipboard()->supportsSelection()) {
        return "this platform has no selection to paste with the middle button";
    }
    if ((by == Route::Drop || by == Route::MiddleClick) && selected > 0 && holds == Holds::Text && !refused) {
        return "a drop and a middle click go in at the pointer, not in place of the selection";
    }
    if (by == Route::Drop && holds == Holds::Nothing) {
        return "a drag always carries something";
    }
    if (by == Route::Commit && holds != Holds::Text) {
        return "an input method commits only text, and with nothing to commit sends nothing";
    }
    if (by == Route::Assistive && holds != Holds::Text) {
        return "an assistive technology inserts only text";
    }
    return nullptr;
}

} // namespace

void Form1Test::everyRouteInsertsAsTheSharedTableSays()
{
    QFETCH(int, route);
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(int, holds);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    const Route by = Route(route);
    if (const char *why = WhyARouteCannotRunARow(by, selected, Holds(holds), refused)) {
        QSKIP(why);
    }
    QLineEdit *edit = Entry();
    edit->setText(before);
    edit->setFocus();
    edit->setSelection(static_cast<int>(before.size()) - selected, selected);
    if (!refused) {
        Insert(edit, by, pasted, Holds(holds));
        // A box is told after the event; cleanup() fails the test on one.
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), after);
        return;
    }
    bool opened = false;
    const SeenBox seen = m_watch->Expect(
        [&] {
            Insert(edit, by, pasted, Holds(holds));
            (void)QTest::qWaitFor([&] { return opened; });
        },
        Qt::Key_Return, [&](QMessageBox &) { opened = true; });
    QVERIFY(seen.appeared);
    QCOMPARE(seen.fullText, QString::fromUtf8(kEntryFullText));
    QCOMPARE(edit->text(), after);
}

// A line break that comes as a typed character stays out of the entry.
void Form1Test::aLineBreakTypedAsACharacterStaysOut_data()
{
    QTest::addColumn<QString>("character");
    QTest::newRow("CR") << QStringLiteral("\r");
    QTest::newRow("LF") << QStringLiteral("\n");
    QTest::newRow("U+2028") << QStringLiteral("\u2028");
    QTest::newRow("U+2029") << QStringLiteral("\u2029");
}

void Form1Test::aLineBreakTypedAsACharacterStaysOut()
{
    QFETCH(QString, character);
    Type(QStringLiteral("5"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(Entry(), &press);
    QTest::keyClick(Entry(), Qt::Key_6);
    QCOMPARE(Entry()->text(), QStringLiteral("56"));
}

// Keys that arrive together at the limit are refused together: one box.
void Form1Test::aBurstOfRefusedKeysGivesOneBox()
{
    QLineEdit *edit = Entry();
    edit->setText(QString(static_cast<qsizetype>(kEntryHoldsAtMost), QLatin1Char('0')));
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
    QCOMPARE(edit->text().size(), static_cast<qsizetype>(kEntryHoldsAtMost));
}

// A message wider than a box's line is wrapped into lines of about even
// length, with no word left alone on the last: judged by the lines that the
// label really draws, bands of rows with ink in its own pixels, for messages
// on either side of each width at which one more line is needed.
void Form1Test::longMessagesWrapIntoLinesOfEvenLengthAsDrawn_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("the entry is full") << QString::fromUtf8(kEntryFullText);
    for (int words = 1; words <= 24; ++words) {
        const QString entry = QStringLiteral("seven ").repeated(words).trimmed();
        QTest::addRow("%d words", words) << QLatin1Char('\'') + entry + QStringLiteral("' is not a valid integer value.");
    }
    // An entry without a blank stays whole on its line where it fits one,
    // and is broken only where it is wider.
    for (const int digits : {25, 40, 60, 120}) {
        QTest::addRow("%d characters without a blank", digits)
            << QLatin1Char('\'') + QString(digits, QLatin1Char('7')) + QStringLiteral("x' is not a valid integer value.");
    }
}

namespace {

// The widths of the lines of text in an image, as bands of rows with ink:
// what stands out from the ground, the corner pixel.
QList<int> DrawnLineWidths(const QImage &drawn)
{
    const int ground = qGray(drawn.pixel(0, 0));
    QList<int> widths;
    int left = INT_MAX;
    int right = -1;
    for (int y = 0; y <= drawn.height(); ++y) {
        int rowLeft = INT_MAX;
        int rowRight = -1;
        for (int x = 0; y < drawn.height() && x < drawn.width(); ++x) {
            if (std::abs(qGray(drawn.pixel(x, y)) - ground) > 96) {
                rowLeft = std::min(rowLeft, x);
                rowRight = x;
            }
        }
        if (rowRight >= 0) {
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
        } else if (right >= 0) {
            widths << right - left + 1;
            left = INT_MAX;
            right = -1;
        }
    }
    return widths;
}

} // namespace

namespace {

// The word of `message` that the box's lines `shown` break inside although
// it is no wider than `room` pixels in `font`, or nothing.
QString WordBrokenThatFits(const QString &shown, const QString &message, const QFont &font, int room)
{
    qsizetype at = 0; // in the message
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] != QLatin1Char('\n')) {
            ++at;
            continue;
        }
        if (i == 0 || shown[i - 1] == QLatin1Char(' ') || at >= message.size() || message[at] == QLatin1Char(' ')) {
            continue;
        }
        const qsizetype start = message.lastIndexOf(QLatin1Char(' '), at - 1) + 1;
        const qsizetype end = message.indexOf(QLatin1Char(' '), at);
        const QString word = message.mid(start, end < 0 ? -1 : end - start);
        if (QFontMetrics(font).horizontalAdvance(word) <= room) {
            return word;
        }
    }
    return {};
}

} // namespace

void Form1Test::longMessagesWrapIntoLinesOfEvenLengthAsDrawn()
{
    QFETCH(QString, message);
    QImage drawn;
    int beside = 0; // the box's width beyond its text's
    const SeenBox seen = m_watch->Expect([&] { ShowErrorBox(ToStdString(message)); }, Qt::Key_Return,
                                         [&](QMessageBox &box) {
                                             if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                                                 drawn = label->grab().toImage();
                                                 beside = box.width() - label->width();
                                             }
                                         });
    QVERIFY(seen.appeared);
    QVERIFY(!drawn.isNull());
    const QList<int> widths = DrawnLineWidths(drawn);
    QString report = seen.text + QStringLiteral(" | drawn widths:");
    for (const int width : widths) {
        report += QLatin1Char(' ') + QString::number(width);
    }
    // As many lines drawn as the box was given: the label wrapped none again.
    QCOMPARE(widths.size(), seen.text.count(QLatin1Char('\n')) + 1);
    // And the whole message is there, in the lines as shown.
    QCOMPARE(QString(seen.text).remove(QLatin1Char('\n')), message);
    // A box's text has half the work area, at most 500 pixels, beside the
    // rest of the box: no word that fits that is broken.
    const int room = std::min(Window()->screen()->availableGeometry().width() / 2, 500) - beside;
    const QString broken = WordBrokenThatFits(seen.text, message, seen.font, room);
    QVERIFY2(broken.isEmpty(), qPrintable(report + QStringLiteral(" | broken: ") + broken));
    // Where no word had to be broken, the lines are of about even length,
    // unless the longest is one word alone, which sets the width.
    if (WordBrokenThatFits(seen.text, message, seen.font, INT_MAX).isEmpty()) {
        const auto [shortest, longest] = std::minmax_element(widths.begin(), widths.end());
        const QString longestLine = seen.text.split(QLatin1Char('\n')).value(longest - widths.begin()).trimmed();
        QVERIFY2(*shortest * 2 >= *longest || !longestLine.contains(QLatin1Char(' ')), qPrintable(report));
    }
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
    WAIT_COMPARE(IterativeResult()->text(), QStringLiteral("n!=120"));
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
        QTest::newRow(row[0].c_str()) << (row[1] == "calculate") << key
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
    WAIT_COMPARE(IterativeResult()->text(), expected);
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
    WAIT_COMPARE(Window()->size(), QSize(600, 400));
    Window()->resize(120, 60);
    WAIT_COMPARE(Window()->size(), QSize(120, 60));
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
            // Through the platform's key handling, as a real key comes.
            QTest::keyClick(Window()->windowHandle(), Qt::Key_C, Qt::AltModifier);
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

// Alt with the C key presses Close by the character that the key gives or
// by the Latin letter on it: in a Russian layout the key gives "с". What a
// real key event of X11 carries: its text, and the key's keycode, which is
// the same in every layout.
void Form1Test::altCClosesTheWindowInAnyLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("keycode");
    QTest::addColumn<bool>("closes");
    QTest::newRow("the C key, US layout") << QStringLiteral("c") << int(Qt::Key_C) << 54 << true;
    QTest::newRow("the C key, Russian layout") << QStringLiteral("с") << 0x0421 << 54 << true;
    QTest::newRow("Alt+Shift with the C key, Russian layout") << QStringLiteral("С") << 0x0421 << 54 << true;
    QTest::newRow("с from a platform that gives no keycode") << QStringLiteral("с") << 0x0421 << 0 << false;
    QTest::newRow("the D key, Russian layout") << QStringLiteral("в") << 0x0412 << 40 << false;
}

void Form1Test::altCClosesTheWindowInAnyLayout()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, keycode);
    QFETCH(bool, closes);
    const Qt::KeyboardModifiers modifiers = text == text.toUpper() ? Qt::AltModifier | Qt::ShiftModifier : Qt::AltModifier;
    QTimer::singleShot(0, [&] {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, quint32(keycode), 0, 0, text);
        QCoreApplication::sendEvent(Window()->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, quint32(keycode), 0, 0, text);
        QCoreApplication::sendEvent(Window()->windowHandle(), &release);
    });
    QTimer::singleShot(closes ? 5000 : 500, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), closes ? 0 : 99);
    QCOMPARE(Window()->isVisible(), !closes);
}

void Form1Test::boxesLetterInAProportionalFace()
{
    // Run also where the desktop's sans-serif face is a monospace one.
    Part::Entry().SetText("");
    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key_Return);
    QVERIFY(seen.appeared);
    QVERIFY2(!seen.fixedPitch, qPrintable(seen.family));
    // Wide enough for its caption in bold beside a title bar's icon and
    // three buttons, as a Windows box is, in the face of its text.
    QFont bold = seen.font;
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
        WAIT_VERIFY(menu != nullptr);
    }
}

// Where the compositor leaves the title bar to the program (Wayland's
// client-side decorations), Qt draws it, and clips the caption where the
// bar's buttons begin. Each box is wide enough that all of its caption
// shows: judged by what the compositor shows, the caption's ink in the
// box's bar against the same caption's in the bar of a window 200 pixels
// wider. Runs on Wayland (form1_tests.wayland).
void Form1Test::boxesShowTheirWholeCaptionInTheBarThatQtDraws_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("the plain message") << QString();
    QTest::newRow("the error box") << QStringLiteral("abc");
}

void Form1Test::boxesShowTheirWholeCaptionInTheBarThatQtDraws()
{
    QFETCH(QString, entry);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QSKIP("Qt draws the title bar itself on Wayland only; form1_tests.wayland runs this");
    }
    Part::Entry().SetText(ToStdString(entry));
    QImage drawn;
    QImage wide;
    const SeenBox seen = m_watch->Expect([this] { ClickCalculate(); }, Qt::Key_Return, [&](QMessageBox &box) {
        // Shown whole once the compositor has drawn the bar and ended the
        // window's opening animation.
        (void)QTest::qWaitFor([&] { return box.windowHandle()->frameMargins().top() > 0; }, 5000);
        (void)QTest::qWaitFor([&] { return !(drawn = DrawnTitleBar(box)).isNull(); }, 5000);
        // A window of its own, which the compositor puts wholly on the
        // screen, with something to be found by.
        QWidget window;
        window.setWindowTitle(box.windowTitle());
        window.resize(box.width() + 200, 40);
        QLabel found(QStringLiteral("the same caption, wider"), &window);
        window.show();
        (void)QTest::qWaitFor([&] { return !(wide = DrawnTitleBar(window)).isNull(); }, 5000);
    });
    QVERIFY(seen.appeared);
    QVERIFY2(!drawn.isNull() && !wide.isNull(), "the box is not on the compositor's screenshot");
    const QList<int> caption = MiddleRunOfInk(InkPerColumn(wide));
    QVERIFY2(caption.size() > 10, "no caption drawn in the wide bar");
    QVERIFY2(DrawnWholeWithin(caption, InkPerColumn(drawn)),
             qPrintable(QStringLiteral("'%1' is not drawn whole in a bar %2 pixels wide").arg(seen.title).arg(drawn.width())));
}

// The rule for any name is the shared text rules' table; here, what the
// running program makes of its own.
void Form1Test::theApplicationIsTitledByItsExecutablesName()
{
    QCOMPARE(ToQString(Application->Title()), kTitle);
}

int main(int argc, char *argv[])
{
    return RunFormTest<Form1Test>(argc, argv);
}

void Form1Test::theKeyboardCopiesEachResultFromTheFormsMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("copied");
    QTest::newRow("the context-menu key, the first item") << int(Qt::Key_Menu) << int(Qt::NoModifier) << 0
                                                          << QStringLiteral("n!=479001600 (рекурсия)");
    QTest::newRow("Shift+F10, the second item") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << 1
                                                << QStringLiteral("n!=479001600");
}

// The results are out of the tab order; from either button the context-menu
// key or Shift+F10 opens the form's menu, which names and copies each.
void Form1Test::theKeyboardCopiesEachResultFromTheFormsMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, downs);
    QFETCH(QString, copied);
    // As a keyboard user calculates: Tab to "Вычислить" and Space.
    Type(QStringLiteral("12"));
    QTest::keyClick(Entry(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), CalculateButton());
    QTest::keyClick(CalculateButton(), Qt::Key_Space);
    QCOMPARE(IterativeResult()->text(), QStringLiteral("n!=479001600"));
    QGuiApplication::clipboard()->clear();

    if (key == Qt::Key_Menu) {
        // What Qt's X11 platform makes of the key: the offscreen one has no
        // such key, which the real-window test presses.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, CalculateButton()->rect().center(),
                                  CalculateButton()->mapToGlobal(CalculateButton()->rect().center()));
        QApplication::sendEvent(CalculateButton(), &request);
    } else {
        // Through the platform's key handling, as a real key comes.
        QTest::keyClick(Window()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QMenu *menu = nullptr;
    WAIT_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QStringList items;
    for (const QAction *action : menu->actions()) {
        items.append(action->text());
    }
    QCOMPARE(items, (QStringList{QStringLiteral("Copy n!=479001600 (рекурсия)"), QStringLiteral("Copy n!=479001600")}));
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    WAIT_COMPARE(QGuiApplication::clipboard()->text(), copied);
    WAIT_COMPARE(QApplication::focusWidget(), CalculateButton());
}

#include "Form1Test.moc"
