/*
 * Drives the application object through its failure and lifetime paths, and checks the title and
 * message texts it shows. Exceptions are thrown from a dispatched handler, from an event and from
 * the window builder, and a recorder armed beforehand captures the message box that results. The
 * tests share the one Application instance, and Qt Test runs them in the order of their
 * declaration, which the icon test relies on.
 */
#include "qt/shell/Application.h"
#include "qt/shell/ErrorText.h"
#include "tests/qt/ModalBoxes.h"
#include "tests/qt/QtTestMain.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <stdexcept>

using namespace lorvane::qt::shell;

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void fullStop_data();
    void fullStop();
    // Has to stay ahead of the tests that put up a window or a message box, because it first
    // checks the icon as it is before any exposure.
    void iconHasEverySizeOnceAWindowIsExposed();
    void errorEscapingAHandlerIsShownAndTheProgramGoesOn();
    void errorEscapingAnEventIsCaughtAtTheLoop();
    void activationRunsTheHandlerOnceAfterwards();
    void failureWhileBuildingTheWindowExitsWithOne();
    void closingTheWindowEndsWithZero();
};

// The rules are the window layer's (tests/window); here, that the shell
// hands them Qt's text and Qt's lower case.
void ShellTest::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case") << "/opt/LORVANE.EXE" << "Lorvane";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/x/ÉTUDE.bin") << QString::fromUtf8("Étude");
}

void ShellTest::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromPath(path), title);
}

void ShellTest::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Cannot open clipboard" << "Cannot open clipboard.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("non-ASCII") << QString::fromUtf8("中文") << QString::fromUtf8("中文.");
}

void ShellTest::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithFullStop(message), shown);
}

// Until a window is exposed the icon holds the sizes of title bars and task
// lists alone, so that the larger ones cost the first paint nothing.
void ShellTest::iconHasEverySizeOnceAWindowIsExposed()
{
    // Lists compare element by element, so the sizes must be reported in ascending order, the
    // small ones before the large.
    const QList<QSize> small{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    const QList<QSize> large{QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    QCOMPARE(QApplication::windowIcon().availableSizes(), small);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Polls, because the larger sizes may arrive only after events that follow the exposure have
    // been handled.
    QTRY_COMPARE(QApplication::windowIcon().availableSizes(), small + large);
}

void ShellTest::errorEscapingAHandlerIsShownAndTheProgramGoesOn()
{
    SeenBox seen;
    // Armed before the throwing handler is dispatched, because the box is expected to have come
    // and gone by the time Dispatch returns.
    RecordNextBox(seen);
    bool ranAfter = false;
    Application::Instance().Dispatch([](QObject*) { throw std::runtime_error("Cannot open clipboard"); }, nullptr);
    // A second dispatch shows that the first error neither left Dispatch nor stopped later
    // handlers from running.
    Application::Instance().Dispatch([&](QObject*) { ranAfter = true; }, nullptr);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, Application::Instance().Title());
    // The thrown text has no full stop; the box shows it with one added.
    QCOMPARE(seen.text, QStringLiteral("Cannot open clipboard."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(ranAfter);
}

namespace {

// Throws out of a virtual event handler, so the exception starts inside Qt's event delivery and
// not in a dispatched handler.
class ThrowingWidget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("Key failed"); }
};

}  // namespace

void ShellTest::errorEscapingAnEventIsCaughtAtTheLoop()
{
    ThrowingWidget widget;
    SeenBox seen;
    RecordNextBox(seen);
    // The event is delivered directly, so the widget need not be shown. The exception has to be
    // stopped during delivery, or the checks below would never be reached.
    QTest::keyClick(&widget, Qt::Key_A);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Key failed."));
}

void ShellTest::activationRunsTheHandlerOnceAfterwards()
{
    Application& application = Application::Instance();
    QObject* sender = nullptr;
    int calls = 0;
    // Context of the connection. It is declared after the variables the lambda refers to, so it is
    // destroyed first and takes the connection with it before they go.
    QObject receiver;
    QObject::connect(&application, &Application::OnActivate, &receiver, [&](QObject* s) { ++calls, sender = s; });
    emit application.applicationStateChanged(Qt::ApplicationActive);
    // Still 0 right after the signal: the handler is put off until events are processed.
    QCOMPARE(calls, 0);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
    QCOMPARE(sender, &application);
    emit application.applicationStateChanged(Qt::ApplicationInactive);
    QCoreApplication::processEvents();
    // Becoming inactive must not run the handler, so the count stays at 1.
    QCOMPARE(calls, 1);
}

void ShellTest::failureWhileBuildingTheWindowExitsWithOne()
{
    SeenBox seen;
    RecordNextBox(seen);
    // The return type is spelled out because the body only throws, and void would be deduced from
    // it.
    const int code = Application::Instance().Run([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("Out of window resources");
    });
    QCOMPARE(code, 1);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Application Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY2(seen.text.contains(QStringLiteral("std::runtime_error")), qPrintable(seen.text));
    // The message stands on a line of its own at the end, after the exception's type, and again
    // gains a full stop.
    QVERIFY2(seen.text.endsWith(QStringLiteral("\nOut of window resources.")), qPrintable(seen.text));
}

void ShellTest::closingTheWindowEndsWithZero()
{
    QWidget* built = nullptr;
    // Queued before Run but fired only once events are processed. By then the builder must have
    // set `built`, so this relies on Run building the window before it enters its loop.
    QTimer::singleShot(0, [&] { built->close(); });
    const int code = Application::Instance().Run([&] {
        auto window = std::make_unique<QWidget>();
        // Only a borrowed pointer; ownership passes to Run with the returned unique_ptr.
        built = window.get();
        return window;
    });
    QCOMPARE(code, 0);
}

LORVANE_QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
