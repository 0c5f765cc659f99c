// The toolkit's floor: the least a Qt Widgets program with one window of
// text costs to start, for comparison with Lorvane.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Qt Widgets floor"));
    label.resize(343, 223);
    label.show();
    return application.exec();
}
