// A text editor in a process of its own, the source of a drag onto the
// program: it holds LENGTH characters, or TEXT, all selected, prints where
// to grab them ("grab X Y", on the screen), and prints "holds N" whenever
// its text changes.   drag_source LENGTH|--text TEXT [read-only]
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool given = arguments.value(1) == QLatin1String("--text");
    if (arguments.size() < (given ? 3 : 2)) {
        std::fputs("usage: drag_source LENGTH|--text TEXT [read-only]\n", stderr);
        return 2;
    }
    QPlainTextEdit editor(given ? arguments.at(2) : QString(arguments.at(1).toLongLong(), QLatin1Char('7')));
    editor.setReadOnly(arguments.value(given ? 3 : 2) == QLatin1String("read-only"));
    editor.setGeometry(600, 300, 300, 200);
    QObject::connect(&editor, &QPlainTextEdit::textChanged, [&editor] {
        std::printf("holds %lld\n", static_cast<long long>(editor.toPlainText().size()));
        std::fflush(stdout);
    });
    editor.show();
    if (!QTest::qWaitForWindowActive(&editor)) {
        return 1;
    }
    editor.selectAll();
    const QPoint grab = editor.viewport()->mapToGlobal(QPoint(40, 20));
    std::printf("grab %d %d\n", grab.x(), grab.y());
    std::fflush(stdout);
    return QApplication::exec();
}
