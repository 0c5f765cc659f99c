// The bare window the refresh is measured against: kept on top, it shows
// the clipboard's text in a word-wrapped label on every change.

#include <QApplication>
#include <QClipboard>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("clipboard label"));
    label.setWindowFlag(Qt::WindowStaysOnTopHint);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(343, 223);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, &label, [&] { label.setText(clipboard->text()); });
    label.show();
    return application.exec();
}
