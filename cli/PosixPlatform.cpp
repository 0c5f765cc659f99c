// The filter on Linux and other POSIX systems: the streams through read and
// write, and the locale's codeset, which the terminal or the next program of
// a pipe expects.

#include "cli/Platform.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace lorvane::cli {
namespace {

// The name of the locale that the C library takes the character handling
// from: LC_ALL, else LC_CTYPE, else LANG, the first one set.
std::string_view CharacterLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

// Whether a locale's name ("de_DE.UTF-8", "C.utf8", "sr_RS.UTF-8@latin")
// names UTF-8 for its codeset, in any of the C library's spellings.
bool NamesUtf8(std::string_view locale)
{
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) return false;
    std::string codeset;
    for (const char c : locale.substr(dot + 1, locale.find('@') - dot - 1)) {
        if (c != '-') codeset += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return codeset == "utf8";
}

}  // namespace

// The descriptors carry bytes as they are already.
void UseBinaryStreams() {}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, data, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool WriteStandardOutput(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<NarrowCodePage> OpenNamedCodePage(std::string_view name) { return NarrowCodePage::Open(name); }

// A locale named for UTF-8 is taken as UTF-8 without loading it, which
// would cost the filter a tenth of a millisecond; any other is loaded.
NarrowCodePage DefaultCodePage()
{
    if (NamesUtf8(CharacterLocaleName())) {
        if (auto utf8 = NarrowCodePage::Open("UTF-8")) return std::move(*utf8);
    }
    // The codeset is all that the filter takes from the locale, and its
    // messages are English throughout: the locale's character handling
    // alone spares reading the files of its other categories.
    std::setlocale(LC_CTYPE, "");
    return NarrowCodePage::FromLocale();
}

std::string_view DefaultCodePageUsage()
{
    return "                    by default the locale's codeset, which the terminal or\n"
           "                    the next program of a pipe expects (lorvane's window\n"
           "                    uses the locale's ANSI code page instead)\n";
}

}  // namespace lorvane::cli
