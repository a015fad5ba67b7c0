// A text editor in a process of its own, the source of a drag onto the
// program: it holds LENGTH characters, all selected, prints where to grab
// them ("grab X Y", on the screen), and prints "holds N" whenever its text
// changes.   drag_source LENGTH [read-only]
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: drag_source LENGTH [read-only]\n", stderr);
        return 2;
    }
    QPlainTextEdit editor(QString(arguments.at(1).toLongLong(), QLatin1Char('7')));
    editor.setReadOnly(arguments.size() > 2 && arguments.at(2) == QLatin1String("read-only"));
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
