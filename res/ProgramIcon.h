#pragma once

class QGuiApplication;

// Gives the application the program's icon at every size it is rendered at.
// Its windows carry the sizes of title bars, menus and task lists from the
// start; the larger ones, for docks and task switchers, follow a second
// after the first window has been exposed, so that neither decoding them
// nor the window manager's reading them holds its first paint back.
void SetProgramIcon(QGuiApplication& application);
