// Another Win32 program that holds the clipboard open, as a program busy
// writing to it does. It opens the clipboard, prints "open" on standard
// output, and closes it when its standard input ends. Exit code 1 when the
// clipboard could not be opened within 5 seconds: under Wine the program
// that brings an X program's copy over holds it for a moment after each copy.
//
//   ClipboardHolder                holds the clipboard as it is
//   ClipboardHolder change TEXT    first puts TEXT on the clipboard, with a
//                                  second format that only its owner would
//                                  render; then holds it, and at each line
//                                  "change" on standard input changes the
//                                  clipboard while it holds it: the owner
//                                  window goes, and its format with it. It
//                                  prints "changed" once the change is made.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool OpenWithin5Seconds(HWND window)
{
    for (int tries = 0; !OpenClipboard(window); ++tries) {
        if (tries == 100) return false;
        Sleep(50);
    }
    return true;
}

HWND CreateHiddenWindow() { return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }

// The narrow text of the ANSI code page.
std::string Narrow(std::wstring_view wide)
{
    std::string narrow(wide.size() * 2, '\0');
    narrow.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                               narrow.data(), static_cast<int>(narrow.size()), nullptr,
                                                               nullptr)));
    return narrow;
}

// The clipboard holding `text` as CF_TEXT and a delay-rendered format of
// `owner`'s, the clipboard's owner from now on.
bool PutText(HWND owner, const std::string& text)
{
    if (!OpenWithin5Seconds(owner)) return false;
    EmptyClipboard();
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    const bool put = SetClipboardData(CF_TEXT, data) != nullptr;
    // Gives no handle for a format rendered later.
    SetClipboardData(RegisterClipboardFormatW(L"Lorvane test: rendered by its owner"), nullptr);
    CloseClipboard();
    return put;
}

std::string ReadLine()
{
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) line += static_cast<char>(c);
    return line;
}

void Print(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool changes = argc == 3 && std::wstring_view(argv[1]) == L"change";
    HWND owner = changes ? CreateHiddenWindow() : nullptr;
    if (changes && !PutText(owner, Narrow(argv[2]))) return 1;
    const HWND holder = changes ? CreateHiddenWindow() : nullptr;
    if (!OpenWithin5Seconds(holder)) return 1;
    Print("open");
    while (!std::feof(stdin)) {
        if (ReadLine() != "change" || !owner) continue;
        DestroyWindow(owner);
        owner = nullptr;
        Print("changed");
    }
    CloseClipboard();
    return 0;
}
