// lorvane-convert: reads hex text, or with --dump a hex dump, on standard
// input and writes its raw or UTF-8 rendering, or the bytes themselves, to
// standard output, byte for byte; a dump's renderings show every byte.

#include "cli/DumpMode.h"
#include "cli/Platform.h"
#include "core/ExitCodes.h"
#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/NarrowText.h"
#include "core/UsageErrors.h"
#include "res/Version.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using lorvane::MaxInputChars;
using lorvane::NarrowCodePage;
using lorvane::UsageExitCode;
using lorvane::cli::Outcome;
using lorvane::cli::Rendering;

constexpr int IoExitCode = 1;
constexpr int NoBytesExitCode = 1;
// ICU's code pages could not be loaded, or memory ran out.
constexpr int FailureExitCode = 1;

// An unset codePage makes main fall back to the locale. The rendering is one field, not three
// flags, so the last of several rendering options wins.
struct Options {
    std::optional<std::string> codePage;
    Rendering rendering = Rendering::Raw;
    bool dump = false;
    bool help = false;
    bool version = false;
};

constexpr std::string_view UsageStart =
    "Usage: lorvane-convert [--dump] [--code-page NAME] [--raw | --utf8 | --bytes]\n"
    "Decodes the hex pairs of standard input and writes the bytes to standard output:\n"
    "  --dump            read a hex dump of any length as xxd (also -g1, -p, -a),\n"
    "                    hexdump -C, od -t x1, tcpdump -x/-X, tshark -x and\n"
    "                    tshark -z follow,tcp,hex print it, or as analysers and\n"
    "                    scripts copy bytes: a followed stream's C arrays,\n"
    "                    escaped strings (\\x47\\x45), pairs separated by spaces,\n"
    "                    tabs, colons or non-breaking spaces, one hex stream;\n"
    "                    offsets, packet headers, ASCII columns and tshark's\n"
    "                    panes other than the frame's are not read, and \"*\"\n"
    "                    lines stand for the line above repeated. Without it,\n"
    "                    decoding ends at the first character that is not a\n"
    "                    pair, such as a line break. A UTF-8 byte-order mark at\n"
    "                    the start is skipped either way.\n"
    "  --raw             the decoded bytes up to the first zero byte (the default)\n"
    "  --utf8            those bytes read as UTF-8, in the narrow code page\n"
    "  --bytes           every decoded byte as it is, zero bytes included\n"
    "  --code-page NAME  the narrow code page (windows-1252, windows-936, ...);\n";
// Then the platform's default code page (DefaultCodePageUsage), then this.
constexpr std::string_view UsageEnd =
    "  --help            show this text\n"
    "  --version         show the version\n"
    "With --dump, --raw and --utf8 show every byte, so that a whole frame reads\n"
    "as the text it carries: a zero byte, a control character other than tab,\n"
    "LF and CR, a byte that is no character of the code page, and each byte of\n"
    "a bad or cut-short UTF-8 form show as '.'; each packet starts a new line.\n"
    "Exit status: 0 when bytes were decoded; 1 when none were (no leading hex\n"
    "pair, or with --dump no dump found), or reading, writing or loading ICU's\n"
    "code pages failed; 2 for usage errors.\n"
    "Examples:\n"
    "  printf '48 65 6C 6C 6F' | lorvane-convert\n"
    "  tshark -r capture.pcap -x | lorvane-convert --dump --bytes > frames.bin\n"
    "  tshark -r capture.pcap -x | lorvane-convert --dump\n"
    "  tcpdump -r capture.pcap -X | lorvane-convert --dump --utf8\n"
    "  xxd frame.bin | lorvane-convert --dump --bytes\n";

// Returns the status, so that main can report a usage error and leave in one statement. The
// message goes to standard error, apart from the rendered bytes.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "lorvane-convert: %s\n", message.c_str());
    return UsageExitCode;
}

// An empty error means that parsing succeeded. When it is set, main leaves before looking at
// options, which then hold only what came before the bad argument.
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
        } else if (arg == "--bytes") {
            options.rendering = Rendering::Bytes;
        } else if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--code-page") {
            if (i + 1 == argc) {
                result.error = lorvane::MissingValueText(arg);
                return result;
            }
            options.codePage = argv[++i];
        } else if (arg.starts_with(codePageEq)) {
            options.codePage = std::string(arg.substr(codePageEq.size()));
        } else {
            result.error = arg.starts_with("-") ? lorvane::UnknownOptionText(arg)
                                                : lorvane::UnexpectedArgumentText(arg);
            return result;
        }
    }
    return result;
}

// Reads at most MaxInputChars bytes: a longer input is cut to that length
// anyway, so the rest is never read.
std::optional<std::string> ReadInput()
{
    std::string input(MaxInputChars, '\0');
    std::size_t filled = 0;
    while (filled < input.size()) {
        const std::ptrdiff_t got = lorvane::cli::ReadStandardInput(input.data() + filled, input.size() - filled);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    input.resize(filled);
    return input;
}

// The conversion of at most MaxInputChars characters of standard input.
// `codePage` is the UTF-8 rendering's; the others write bytes as they are.
Outcome ConvertText(Rendering rendering, const NarrowCodePage* codePage)
{
    const std::optional<std::string> input = ReadInput();
    if (!input) return Outcome::InputFailed;
    // A first byte of zero is a byte decoded, with an empty rendering.
    std::string bytes = lorvane::DecodeHexText(*input);
    if (bytes.empty()) return Outcome::NoBytes;
    std::string output;
    switch (rendering) {
    case Rendering::Bytes:
        output = std::move(bytes);
        break;
    case Rendering::Raw:
        output = lorvane::UpToFirstZero(bytes);
        break;
    case Rendering::Utf8:
        output = lorvane::RenderBytes(bytes, *codePage).Utf8Text;
        break;
    }
    return lorvane::cli::WriteStandardOutput(output) ? Outcome::Written : Outcome::OutputFailed;
}

// perror describes the errno left by the failed call, so nothing that may change errno should be
// put between that failure and this function.
int ExitFor(Outcome outcome, bool dump)
{
    switch (outcome) {
    case Outcome::Written:
        return 0;
    case Outcome::NoBytes:
        std::fprintf(stderr, "lorvane-convert: %s\n", dump ? "no hex dump found" : "no leading hex pair");
        return NoBytesExitCode;
    case Outcome::InputFailed:
        std::perror("lorvane-convert: standard input");
        return IoExitCode;
    case Outcome::OutputFailed:
        std::perror("lorvane-convert: standard output");
        return IoExitCode;
    }
    // Reached only if outcome holds none of the four enumerators. Without a default case,
    // compilers can warn when a new one isn't handled above.
    return IoExitCode;
}

// Opens the code page of the renderings that need one, which may load ICU,
// and converts standard input: the UTF-8 rendering's, and a dump's raw
// rendering's, which tells the code page's characters from the bytes it
// shows as '.'. The others write bytes as they are and need no code page,
// nor the locale: a name given is checked all the same.
int Convert(const Options& options)
{
    const bool needsCodePage =
        options.rendering == Rendering::Utf8 || (options.dump && options.rendering == Rendering::Raw);
    std::optional<NarrowCodePage> codePage;
    if (options.codePage) {
        codePage = lorvane::cli::OpenNamedCodePage(*options.codePage);
        if (!codePage) return Fail(lorvane::UnknownCodePageText(*options.codePage));
    } else if (needsCodePage) {
        codePage = lorvane::cli::DefaultCodePage();
    }
    const NarrowCodePage* renderingCodePage = needsCodePage ? &*codePage : nullptr;
    const Outcome outcome = options.dump ? lorvane::cli::ConvertDump(options.rendering, renderingCodePage)
                                         : ConvertText(options.rendering, renderingCodePage);
    return ExitFor(outcome, options.dump);
}

}  // namespace

int main(int argc, char** argv)
{
    const ParseResult parsed = ParseArguments(argc, argv);
    if (!parsed.error.empty()) return Fail(parsed.error);
    const Options& options = parsed.options;
    lorvane::cli::UseBinaryStreams();
    if (options.help) {
        const std::string usage =
            std::string(UsageStart) + std::string(lorvane::cli::DefaultCodePageUsage()) + std::string(UsageEnd);
        return lorvane::cli::WriteStandardOutput(usage) ? 0 : IoExitCode;
    }
    if (options.version) {
        const std::string version = "lorvane-convert " LORVANE_PRODUCT_VERSION "\n";
        return lorvane::cli::WriteStandardOutput(version) ? 0 : IoExitCode;
    }
    try {
        return Convert(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lorvane-convert: %s\n", error.what());
        return FailureExitCode;
    }
}
