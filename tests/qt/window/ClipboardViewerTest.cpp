/*
 * Drives a clipboard viewer over a fake clipboard and checks which of its handlers runs. A copy
 * emits the change signal, and the viewer has to answer within that call, so the checks follow a
 * copy directly, with no turn of the event loop. Locals are destroyed in reverse order, so the
 * viewer goes before the owner, decisions and clipboard it was given.
 */
#include "qt/shell/Application.h"
#include "qt/window/TClipboardViewer.h"
#include "tests/qt/ModalBoxes.h"
#include "tests/qt/QtTestMain.h"
#include "tests/qt/window/Fakes.h"
#include "window/PasteDecisions.h"

#include <QTest>

using namespace lorvane::qt;
using namespace lorvane::qt::shell;

class ClipboardViewerTest : public QObject {
    Q_OBJECT

private slots:
    void raisesOnEveryChangeWhileEnabled();
    void reportsErrorsAndGoesOn();
    void changeAwaitedByAnActivationIsHandedOver();
};

void ClipboardViewerTest::raisesOnEveryChangeWhileEnabled()
{
    FakeClipboard clipboard;
    lorvane::window::PasteDecisions paste;
    QObject owner;
    TClipboardViewer viewer(clipboard, paste, &owner);
    QVERIFY(viewer.TriggerOnCreation && viewer.Enabled);
    viewer.Loaded();  // no handler: nothing to raise
    int raised = 0;
    QObject* sender = nullptr;
    viewer.OnClipboardChanged = [&](QObject* s) { ++raised, sender = s; };
    viewer.Loaded();
    QCOMPARE(raised, 1);
    QCOMPARE(sender, &viewer);
    clipboard.Copy(QStringLiteral("x"));
    QCOMPARE(raised, 2);
    viewer.Enabled = false;
    clipboard.Copy(QStringLiteral("y"));
    QCOMPARE(raised, 2);
    viewer.Enabled = true;
    // Enabled is on again here, so the unchanged count shows that TriggerOnCreation alone keeps
    // Loaded quiet.
    viewer.TriggerOnCreation = false;
    viewer.Loaded();
    QCOMPARE(raised, 2);
}

void ClipboardViewerTest::reportsErrorsAndGoesOn()
{
    FakeClipboard clipboard;
    lorvane::window::PasteDecisions paste;
    QObject owner;
    TClipboardViewer viewer(clipboard, paste, &owner);
    int raised = 0;
    viewer.OnClipboardChanged = [&](QObject*) {
        // Throws on the first change only, so that a count of 2 after the second copy proves the
        // viewer still listens after a failure.
        if (++raised == 1) throw lorvane::window::ClipboardError();
    };
    SeenBox seen;
    RecordNextBox(seen);
    clipboard.Copy(QStringLiteral("x"));
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Cannot open clipboard."));
    clipboard.Copy(QStringLiteral("y"));
    QCOMPARE(raised, 2);
}

void ClipboardViewerTest::changeAwaitedByAnActivationIsHandedOver()
{
    FakeClipboard clipboard;
    lorvane::window::PasteDecisions paste;
    paste.SetHandOverDelay(std::chrono::minutes(1));
    QObject owner;
    TClipboardViewer viewer(clipboard, paste, &owner);
    int changes = 0, handOvers = 0;
    viewer.OnClipboardChanged = [&](QObject*) { ++changes; };
    viewer.OnHandedOver = [&](QObject*) { ++handOvers; };
    // An activation whose paste found nothing new opens the wait; the delay of a minute keeps it
    // open for the whole test.
    paste.ActivationPasteEnded("", "", lorvane::window::PasteDecisions::Clock::now());
    clipboard.Copy(QStringLiteral("x"));
    QCOMPARE(handOvers, 1);
    QCOMPARE(changes, 0);
    // The first copy used up the wait, so this one counts as an ordinary change.
    clipboard.Copy(QStringLiteral("y"));
    QCOMPARE(handOvers, 1);
    QCOMPARE(changes, 1);
}

LORVANE_QTEST_MAIN(ClipboardViewerTest)
#include "ClipboardViewerTest.moc"
