/*
 * Declares the main window's tests apart from their bodies, so that a program with its own main
 * can build the object and pass it to QTest::qExec. Slots ending in _data supply the rows for the
 * slot named before that suffix.
 */
#pragma once

#include <QObject>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void storedGeometry_data();
    void storedGeometry();
    void startingStates();
    void tabOrderAndCtrlTab();
    void boxesAreReadOnly();
    void resizeRules();
    void refreshFillsBothViewsWithCaretsAtTheEnd();
    void equalTextRunsNoConversion();
    void zeroCharacterEndsTheUtf8View();
    void tabChangeMovesCaretsToTheEnd();
    void pasteTakesTextsShorterThanTheLimit_data();
    void pasteTakesTextsShorterThanTheLimit();
    void unreadableClipboardIsReportedAndChangesNothing();
    void clipboardChangesPasteOnlyWhileAlwaysOnTop();
    void viewerContract();
    void viewerReportsErrorsAndGoesOn();
    void activationPastes();
    void alwaysOnTopSetsTheWindowOrder();
    void captureGoesOnBehindAModalBox();
    void aboutMessage();
};
