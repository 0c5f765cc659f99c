// Another Win32 program that owns the clipboard, well-behaved or not:
//
//   ClipboardOwner render MS TEXT   TEXT as CF_TEXT, rendered on request MS
//                                   milliseconds after each request
//   ClipboardOwner hang TEXT        TEXT as CF_TEXT to render on request;
//                                   then its thread sleeps and answers no
//                                   message again
//   ClipboardOwner block TEXT       a CF_TEXT block of exactly TEXT's
//                                   characters, with no zero after them
//   ClipboardOwner wide TEXT        TEXT as CF_UNICODETEXT alone
//   ClipboardOwner huge MEGABYTES   that many megabytes of "41 " as CF_TEXT
//
// It prints "ready" on standard output once it owns the clipboard, and
// "asked" each time it is asked to render; it ends when it is ended.
// Exit code 1 when it could not take the clipboard within 5 seconds.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

std::string g_text;
DWORD g_renderDelay = 0;

void Print(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

HGLOBAL Block(const void* bytes, std::size_t size)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// TEXT's characters and a zero after them.
HGLOBAL TextBlock(const std::string& text) { return Block(text.c_str(), text.size() + 1); }

// Wine's SetClipboardData writes a zero over a text block's last byte in
// the writer's own process. Under Wine the block goes to the clipboard as
// that function passes it on after that step, so that it arrives as a
// Windows program's block does, whole.
bool PutWhole(HGLOBAL block, std::size_t size)
{
    struct WineParameters {
        void* data;
        std::size_t size;
        BOOL cacheOnly;
        UINT sequence;
    };
    using WineSetClipboardData = LONG(WINAPI*)(UINT, HANDLE, WineParameters*);
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    // Through void (*)(), which converts to any function type.
    const auto set = reinterpret_cast<WineSetClipboardData>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"win32u.dll"), "NtUserSetClipboardData")));
    if (!wine || !set) return SetClipboardData(CF_TEXT, block) != nullptr;
    WineParameters parameters{GlobalLock(block), size, FALSE, 0};
    const LONG status = set(CF_TEXT, block, &parameters);
    GlobalUnlock(block);
    return status == 0;
}

LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RENDERFORMAT && wParam == CF_TEXT) {
        Print("asked");
        Sleep(g_renderDelay);
        SetClipboardData(CF_TEXT, TextBlock(g_text));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateOwner()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OwnerProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ClipboardOwner";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

bool OpenWithin5Seconds(HWND window)
{
    for (int tries = 0; !OpenClipboard(window); ++tries) {
        if (tries == 100) return false;
        Sleep(50);
    }
    return true;
}

// The narrow text of the ANSI code page.
std::string Narrow(std::wstring_view wide)
{
    std::string narrow(wide.size() * 2, '\0');
    narrow.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                               narrow.data(), static_cast<int>(narrow.size()), nullptr,
                                                               nullptr)));
    return narrow;
}

bool Put(std::wstring_view mode, const wchar_t* argument)
{
    if (mode == L"render" || mode == L"hang") {
        // No handle: the text is rendered when it is asked for.
        SetClipboardData(CF_TEXT, nullptr);
        return IsClipboardFormatAvailable(CF_TEXT);
    }
    if (mode == L"block") return PutWhole(Block(g_text.data(), g_text.size()), g_text.size());
    if (mode == L"wide") {
        const std::wstring wide(argument);
        return SetClipboardData(CF_UNICODETEXT, Block(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t))) != nullptr;
    }
    const std::size_t size = std::wcstoul(argument, nullptr, 10) << 20;
    std::string huge(size, '\0');
    for (std::size_t i = 0; i < size; ++i) huge[i] = "41 "[i % 3];
    return SetClipboardData(CF_TEXT, TextBlock(huge)) != nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) return 2;
    const std::wstring_view mode = argv[1];
    if (mode == L"render") g_renderDelay = std::wcstoul(argv[2], nullptr, 10);
    const wchar_t* argument = argv[argc - 1];
    g_text = Narrow(argument);
    const HWND owner = CreateOwner();
    if (!OpenWithin5Seconds(owner)) return 1;
    EmptyClipboard();
    const bool put = Put(mode, argument);
    CloseClipboard();
    if (!put) return 1;
    Print("ready");
    if (mode == L"hang") Sleep(INFINITE);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
