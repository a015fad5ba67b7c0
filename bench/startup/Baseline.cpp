// The baseline for start-up figures: the least a Qt 6 Widgets program can do to
// show the same four visible controls, lettered in the same installed faces
// and sizes, in a window of the same size.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFont bold(QStringLiteral("Liberation Sans"));
    bold.setPixelSize(16);
    bold.setBold(true);
    QFont regular(QStringLiteral("Liberation Sans"));
    regular.setPixelSize(13);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Лаб.раб.№10 гр.384961 Тарвилон"));
    window.setGeometry(192, 114, 330, 112);
    auto *label = new QLabel(QStringLiteral("N:"), &window);
    label->move(8, 8);
    label->setFont(bold);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(32, 8, 81, 24);
    edit->setFont(regular);
    auto *calculate = new QPushButton(QStringLiteral("Вычислить"), &window);
    calculate->setGeometry(128, 8, 105, 25);
    calculate->setFont(bold);
    auto *close = new QPushButton(QStringLiteral("&Close"), &window);
    close->setGeometry(240, 8, 81, 25);
    close->setFont(bold);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
