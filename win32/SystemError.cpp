/*
 * Builds an exception's text from the caller's phrase and the thread's last Windows error, which
 * must still be unchanged when the exception is constructed.
 */
#include "win32/SystemError.h"

#include "win32/WideText.h"

#include <windows.h>

#include <string>

namespace lorvane::win32 {
namespace {

std::string Described(const char* doing, DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = error ? FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                                nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr)
                               : 0;
    // A failed lookup leaves the pointer null and the length 0, so the message is empty and the
    // phrase stands alone.
    std::wstring message(text ? text : L"", length);
    // The system allocated this buffer; LocalFree accepts null.
    LocalFree(text);
    // The system's messages end in a full stop and a line break.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return message.empty() ? doing : std::string(doing) + ": " + Utf8FromWide(message);
}

}  // namespace

SystemError::SystemError(const char* doing) : std::runtime_error(Described(doing, GetLastError())) {}

}  // namespace lorvane::win32
