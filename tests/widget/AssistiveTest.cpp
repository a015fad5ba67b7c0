// What the real TForm1 and its boxes tell assistive technology, as the
// platform's accessibility bridge would pass it on: recorded by an update
// handler of QAccessible's, which takes the bridge's place.
#include "ModalWatch.h"
#include "TestMain.h"
#include "Waits.h"

#include "QtParts.h"

#include "BehaviourTable.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QTest>

namespace {

struct Heard
{
    QAccessible::Event type;
    QObject *source;
    QString text; // the new name, or what is announced
};

QList<Heard> g_heard;

void Hear(QAccessibleEvent *event)
{
    Heard heard{event->type(), event->object(), QString()};
    if (event->type() == QAccessible::NameChanged && event->accessibleInterface() != nullptr) {
        heard.text = event->accessibleInterface()->text(QAccessible::Name);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        heard.text = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
    }
#endif
    g_heard << heard;
}

} // namespace

class AssistiveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { IgnoreOffscreenSizeHintWarnings(); }
    void init();
    void cleanup();

    void eachBoxIsDescribedByItsMessageAndNamedOnlyByWhatItShows_data();
    void eachBoxIsDescribedByItsMessageAndNamedOnlyByWhatItShows();
    void bothResultsComeAsOneAnnouncement();

private:
    std::unique_ptr<ModalWatch> m_watch;
    QAccessible::UpdateHandler m_bridge = nullptr;
};

void AssistiveTest::init()
{
    m_watch = std::make_unique<ModalWatch>();
    Application->CreateForm(Form1);
    Window()->show();
    QVERIFY(QTest::qWaitForWindowActive(Window()));
    g_heard.clear();
    m_bridge = QAccessible::installUpdateHandler(Hear);
}

void AssistiveTest::cleanup()
{
    QAccessible::installUpdateHandler(m_bridge);
    delete Form1;
    Form1 = nullptr;
    const QStringList unexpected = m_watch->TakeUnexpected();
    m_watch.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected dialog: ") + unexpected.join(QLatin1String(" | "))));
}

// A screen reader reads an alert's description first (Orca reads no label
// of fewer than three words): the box's message. Nothing in the box takes a
// name that the box does not show, as a measure of its text could.
void AssistiveTest::eachBoxIsDescribedByItsMessageAndNamedOnlyByWhatItShows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    for (const BehaviourRow &row : ReadBehaviour("entries.tsv", 7)) {
        if (!row[4].empty()) {
            QTest::newRow(row[0].c_str()) << ToQString(row[1]) << ToQString(row[4]);
        }
    }
}

void AssistiveTest::eachBoxIsDescribedByItsMessageAndNamedOnlyByWhatItShows()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    Part::Entry().SetText(ToStdString(entry));
    QString description;
    QSet<QString> shown;
    QSet<QObject *> parts;
    const SeenBox seen = m_watch->Expect([] { QTest::mouseClick(CalculateButton(), Qt::LeftButton); }, Qt::Key_Return,
                                         [&](QMessageBox &box) {
                                             description = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description);
                                             parts << &box;
                                             for (QWidget *part : box.findChildren<QWidget *>()) {
                                                 parts << part;
                                             }
                                             for (const QLabel *label : box.findChildren<QLabel *>()) {
                                                 shown << label->text();
                                             }
                                         });
    QVERIFY(seen.appeared);
    QCOMPARE(description, message);
    shown << seen.title;
    shown.unite(QSet<QString>(seen.buttons.begin(), seen.buttons.end()));
    for (const Heard &heard : std::as_const(g_heard)) {
        if (heard.type == QAccessible::NameChanged && parts.contains(heard.source)) {
            QVERIFY2(shown.contains(heard.text), qPrintable(QStringLiteral("heard the name '%1'").arg(heard.text.left(40))));
        }
    }
}

// Orca drops an announcement that follows another closely as a repeat, so
// the two results of one calculation come as one.
void AssistiveTest::bothResultsComeAsOneAnnouncement()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt before 6.8 has no announcements");
#else
    QTest::keyClicks(Entry(), QStringLiteral("5"));
    QTest::mouseClick(CalculateButton(), Qt::LeftButton);
    const auto announced = [] {
        QStringList texts;
        for (const Heard &heard : std::as_const(g_heard)) {
            if (heard.type == QAccessible::Announcement) {
                texts << heard.text;
            }
        }
        return texts;
    };
    WAIT_VERIFY(!announced().isEmpty());
    QTest::qWait(100); // and no second one
    QCOMPARE(announced(), QStringList{QStringLiteral("n!=120 (рекурсия), n!=120")});
#endif
}

int main(int argc, char *argv[])
{
    return RunFormTest<AssistiveTest>(argc, argv);
}

#include "AssistiveTest.moc"
