#include "win32/CommandLine.h"

#include "core/NarrowCodePage.h"
#include "win32/Application.h"
#include "win32/WideText.h"

#include <windows.h>

#include <cstdlib>
#include <string_view>

namespace lorvane::win32 {
namespace {

// Windows' line ends for a text of "\n"-ended lines.
std::wstring WithWindowsLineEnds(std::wstring_view text)
{
    std::wstring converted;
    for (const wchar_t c : text) {
        if (c == L'\n') converted += L'\r';
        converted += c;
    }
    return converted;
}

bool IsFileOrPipe(HANDLE handle)
{
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

bool WriteNarrow(HANDLE handle, const std::wstring& text)
{
    const std::string narrow = NarrowCodePage::FromLocale().FromWide(Utf16(text));
    DWORD written = 0;
    return WriteFile(handle, narrow.data(), static_cast<DWORD>(narrow.size()), &written, nullptr) &&
           written == narrow.size();
}

bool WriteToConsole(const std::wstring& text)
{
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                       written == text.size();
    CloseHandle(console);
    return whole;
}

// Where a program started from a console or with its output redirected
// writes: a standard handle that goes to a file or a pipe, one that goes to
// a device other than the console (NUL), or the console of the program that
// started it. Gives whether it wrote the whole text.
bool WriteToStandardHandle(DWORD standardHandle, const std::wstring& text)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    const bool given = handle && handle != INVALID_HANDLE_VALUE;
    if (given && IsFileOrPipe(handle)) return WriteNarrow(handle, text);
    // A console is the parent's only once the program is attached to it.
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS);
    if (given && GetFileType(handle) == FILE_TYPE_CHAR && !IsConsole(handle)) return WriteNarrow(handle, text);
    return attached && WriteToConsole(text);
}

// The box wraps its own lines: the usage comes in paragraphs, a line
// without its line end.
std::string BoxText(const window::StartRequest& ended, const std::string& program)
{
    if (ended.request == window::CommandLine::Request::ShowUsage) return window::UsageParagraphs(program);
    std::string_view text = ended.shown;
    if (text.ends_with('\n')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) arguments.push_back(Utf8FromWide(__wargv[i]));
    return arguments;
}

void ShowEndingText(const window::StartRequest& ended, Application& application)
{
    const std::string program = Utf8FromWide(application.Title());
    const bool refused = ended.request == window::CommandLine::Request::UsageError;
    const std::string line = refused ? window::UsageErrorLine(program, ended.shown) : ended.shown;
    if (WriteToStandardHandle(refused ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, WithWindowsLineEnds(WideFromUtf8(line))))
        return;
    application.ShowMessageBox(nullptr, WideFromUtf8(BoxText(ended, program)), refused ? MB_ICONSTOP | MB_OK : MB_OK);
}

}  // namespace lorvane::win32
