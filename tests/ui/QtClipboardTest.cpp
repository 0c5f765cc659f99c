/*
 * Checks how QtClipboard turns changes of Qt's own clipboard into its signals: Changed for an
 * ordinary copy, HandedOver for one that was awaited. Each test configures a QtClipboard, attaches
 * spies and only then changes the clipboard. The counts are read with no event loop run in
 * between, so the signals must come synchronously.
 */
#include "tests/ui/QtTestMain.h"
#include "ui/platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class QtClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void changeToNothing_data();
    void changeToNothing();
    void handOver_data();
    void handOver();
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
    // Set before the QtClipboard exists, so it is not counted, and the later clear is a real
    // change from text to nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("41"));
    QtClipboard clipboard;
    // True only while the clipboard is empty, so the "42" set later counts as a copy in both rows.
    clipboard.SetWithheld([&] { return withheld && QGuiApplication::clipboard()->text().isEmpty(); });
    QSignalSpy changed(&clipboard, &Clipboard::Changed);
    QGuiApplication::clipboard()->clear();
    QCOMPARE(changed.count(), changes);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QCOMPARE(changed.count(), changes + 1);
    QCOMPARE(clipboard.ReadText(10), QStringLiteral("42"));
}

void QtClipboardTest::handOver_data()
{
    QTest::addColumn<std::chrono::milliseconds>("delay");
    QTest::addColumn<bool>("awaited");
    QTest::addColumn<bool>("handedOver");
    // A minute is far longer than the test runs, so the wait cannot expire. With no delay at all,
    // even an awaited change is an ordinary one.
    QTest::newRow("awaited within the delay") << std::chrono::milliseconds(60s) << true << true;
    QTest::newRow("not awaited") << std::chrono::milliseconds(60s) << false << false;
    QTest::newRow("desktop without delay") << std::chrono::milliseconds(0) << true << false;
}

void QtClipboardTest::handOver()
{
    QFETCH(std::chrono::milliseconds, delay);
    QFETCH(bool, awaited);
    QFETCH(bool, handedOver);
    QtClipboard clipboard;
    clipboard.SetHandOverDelay(delay);
    QSignalSpy changed(&clipboard, &Clipboard::Changed);
    QSignalSpy handed(&clipboard, &Clipboard::HandedOver);
    if (awaited) clipboard.AwaitHandOver();
    QGuiApplication::clipboard()->setText(QStringLiteral("43"));
    QCOMPARE(handed.count(), handedOver ? 1 : 0);
    // A change raises one of the two signals, never both.
    QCOMPARE(changed.count(), handedOver ? 0 : 1);
    // One hand-over for each wait: the next change is an ordinary one.
    QGuiApplication::clipboard()->setText(QStringLiteral("44"));
    QCOMPARE(handed.count(), handedOver ? 1 : 0);
    QCOMPARE(changed.count(), handedOver ? 1 : 2);
}

LORVANE_QTEST_MAIN(QtClipboardTest)
#include "QtClipboardTest.moc"
