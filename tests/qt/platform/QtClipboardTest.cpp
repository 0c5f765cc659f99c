/*
 * Checks, on the application's own clipboard, that emptying it signals a change unless the desktop
 * is withholding it, and that the next copy is signalled either way.
 */
#include "qt/platform/QtClipboard.h"
#include "tests/qt/QtTestMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace lorvane::qt::platform;

class QtClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void changeToNothing_data();
    void changeToNothing();
};

void QtClipboardTest::changeToNothing_data()
{
    QTest::addColumn<bool>("withheld");
    QTest::addColumn<int>("changes");
    QTest::newRow("withheld by the desktop") << true << 0;
    QTest::newRow("cleared by a program") << false << 1;
}

// A change to nothing that the desktop withholds the clipboard with is no new copy.
void QtClipboardTest::changeToNothing()
{
    QFETCH(bool, withheld);
    QFETCH(int, changes);
    // Set before the spy exists, so this copy is not counted.
    QGuiApplication::clipboard()->setText(QStringLiteral("41"));
    QtClipboard clipboard;
    // Holds only while the clipboard is empty, so the later "42" is reported in both rows.
    clipboard.SetWithheld([&] { return withheld && QGuiApplication::clipboard()->text().isEmpty(); });
    QSignalSpy changed(&clipboard, &Clipboard::Changed);
    QGuiApplication::clipboard()->clear();
    QCOMPARE(changed.count(), changes);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    // The spy's count accumulates: 0 + 1 when withheld, 1 + 1 when cleared.
    QCOMPARE(changed.count(), changes + 1);
    QCOMPARE(clipboard.ReadText(10), QStringLiteral("42"));
}

LORVANE_QTEST_MAIN(QtClipboardTest)
#include "QtClipboardTest.moc"
