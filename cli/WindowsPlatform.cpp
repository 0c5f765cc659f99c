// The filter on Windows: the C runtime's descriptors in binary mode, and
// the console's output code page (DefaultCodePage says why).

#include "cli/Platform.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <io.h>

namespace lorvane::cli {
namespace {

constexpr int InputDescriptor = 0;
constexpr int OutputDescriptor = 1;

// The most one call of _read or _write takes.
unsigned CallSize(std::size_t size) { return static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)); }

}  // namespace

void UseBinaryStreams()
{
    _setmode(InputDescriptor, _O_BINARY);
    _setmode(OutputDescriptor, _O_BINARY);
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size)
{
    return _read(InputDescriptor, data, CallSize(size));
}

bool WriteStandardOutput(std::string_view bytes)
{
    while (!bytes.empty()) {
        const int written = _write(OutputDescriptor, bytes.data(), CallSize(bytes.size()));
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The core's Windows backend takes the Linux names of code pages and their
// numbers alike.
std::optional<NarrowCodePage> OpenNamedCodePage(std::string_view name) { return NarrowCodePage::Open(name); }

// What is written is read in the console the filter runs in, whether its
// output goes to the console, a file or a pipe (by a program of the same
// pipe, or by `type`): the console's output code page; without a console,
// as when a program without one starts it, the ANSI code page.
NarrowCodePage DefaultCodePage() { return NarrowCodePage::FromLocale(); }

std::string_view DefaultCodePageUsage()
{
    return "                    a number names one too (1251, 936, 65001 for UTF-8).\n"
           "                    By default the console's output code page (chcp), for\n"
           "                    output to a file or pipe too, else the ANSI code page\n";
}

}  // namespace lorvane::cli
