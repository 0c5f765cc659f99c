#pragma once

class QGuiApplication;

// Gives the application the program's icon at every size it is rendered at.
// Its windows carry the sizes of title bars, menus and task lists from the
// start; the larger ones are read once the first window has been exposed,
// so that decoding them costs the first paint nothing.
void SetProgramIcon(QGuiApplication& application);
