/*
 * Declares the shell's tests as private slots, which Qt Test finds through the meta-object; title
 * and fullStop take their rows from their _data slots.
 */
#pragma once

#include <QObject>

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void fullStop_data();
    void fullStop();
    void iconIsTheProgramsOwn();
    void errorEscapingAHandlerIsShownAndTheProgramGoesOn();
    void errorEscapingAnEventIsCaughtAtTheLoop();
    void activationRunsTheHandlerOnceAfterwards();
    void failureWhileBuildingTheWindowExitsWithOne();
    void closingTheWindowEndsWithZero();
};
