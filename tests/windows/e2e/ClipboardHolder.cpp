// Another Win32 program that holds the clipboard open, as a program busy
// writing to it does: it opens the clipboard, prints "open" on standard
// output, and closes it when its standard input ends. Exit code 1 when the
// clipboard could not be opened within 5 seconds: under Wine the program
// that brings an X program's copy over holds it for a moment after each copy.

#include <windows.h>

#include <cstdio>

int wmain()
{
    for (int tries = 0; !OpenClipboard(nullptr); ++tries) {
        if (tries == 100) return 1;
        Sleep(50);
    }
    std::puts("open");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseClipboard();
    return 0;
}
