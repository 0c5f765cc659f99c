// lorvane-convert: reads hex text on standard input and writes its raw or
// UTF-8 rendering to standard output, byte for byte.

#include "core/ExitCodes.h"
#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "res/Version.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using lorvane::MaxInputChars;
using lorvane::NarrowCodePage;
using lorvane::UsageExitCode;

constexpr int IoExitCode = 1;

enum class Rendering { Raw, Utf8 };

struct Options {
    std::optional<std::string> codePage;
    Rendering rendering = Rendering::Raw;
    bool help = false;
    bool version = false;
};

constexpr std::string_view Usage =
    "Usage: lorvane-convert [--code-page NAME] [--raw | --utf8]\n"
    "Decodes the hex pairs of standard input and writes the bytes to standard output:\n"
    "  --raw             the decoded bytes up to the first zero byte (the default)\n"
    "  --utf8            those bytes read as UTF-8, in the narrow code page\n"
    "  --code-page NAME  the narrow code page (windows-1252, windows-936, UTF-8, ...);\n"
    "                    by default the locale's codeset, which the terminal or\n"
    "                    the next program of a pipe expects (lorvane's window\n"
    "                    uses the locale's ANSI code page instead)\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lorvane-convert: %s\n", message.c_str());
    return UsageExitCode;
}

struct ParseResult {
    Options options;
    std::string error;
};

ParseResult ParseArguments(int argc, char** argv)
{
    ParseResult result;
    Options& options = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        constexpr std::string_view codePageEq = "--code-page=";
        if (arg == "--raw") {
            options.rendering = Rendering::Raw;
        } else if (arg == "--utf8") {
            options.rendering = Rendering::Utf8;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--code-page") {
            if (i + 1 == argc) {
                result.error = "option '--code-page' needs a value";
                return result;
            }
            options.codePage = argv[++i];
        } else if (arg.starts_with(codePageEq)) {
            options.codePage = std::string(arg.substr(codePageEq.size()));
        } else {
            result.error = (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                           std::string(arg) + "'";
            return result;
        }
    }
    return result;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads at most MaxInputChars bytes: a longer input is cut to that length
// anyway, so the rest is never read.
std::optional<std::string> ReadInput()
{
    std::string input(MaxInputChars, '\0');
    std::size_t filled = 0;
    while (filled < input.size()) {
        const ssize_t got = read(STDIN_FILENO, input.data() + filled, input.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    input.resize(filled);
    return input;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const ParseResult parsed = ParseArguments(argc, argv);
    if (!parsed.error.empty()) return Fail(parsed.error);
    const Options& options = parsed.options;
    if (options.help) return WriteAll(STDOUT_FILENO, Usage) ? 0 : IoExitCode;
    if (options.version) {
        const std::string version = "lorvane-convert " LORVANE_PRODUCT_VERSION "\n";
        return WriteAll(STDOUT_FILENO, version) ? 0 : IoExitCode;
    }

    std::optional<NarrowCodePage> codePage;
    if (options.codePage) {
        codePage = NarrowCodePage::Open(*options.codePage);
        if (!codePage) return Fail("unknown code page '" + *options.codePage + "'");
    } else {
        codePage = NarrowCodePage::FromLocale();
    }

    const std::optional<std::string> input = ReadInput();
    if (!input) {
        std::perror("lorvane-convert: standard input");
        return IoExitCode;
    }
    const lorvane::HexConversion result = lorvane::ConvertHexText(*input, *codePage);
    const std::string& output = options.rendering == Rendering::Raw ? result.RawText : result.Utf8Text;
    if (!WriteAll(STDOUT_FILENO, output)) {
        std::perror("lorvane-convert: standard output");
        return IoExitCode;
    }
    return 0;
}
