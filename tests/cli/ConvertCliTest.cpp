#include "tests/core/DumpFixtures.h"
#include "tests/core/TestBytes.h"
#include "res/Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using lorvane::test::Bytes;
using lorvane::test::Hex;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

#ifdef _WIN32
// Reads a pipe until its writer closes it.
std::string ReadAll(HANDLE pipe)
{
    std::string text;
    char chunk[4096];
    for (DWORD got; ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0;) text.append(chunk, got);
    return text;
}

// Under Wine the filter has no console to take its code page from, and so
// writes in the ANSI code page of Wine's locale, never UTF-8. A case written
// for a UTF-8 locale names UTF-8, as a console of that output code page
// (chcp 65001) gives it; Windows' default itself is tested apart.
std::vector<std::string> WithLocaleCodePage(std::vector<std::string> args, std::string_view locale)
{
    const bool named = std::any_of(args.begin(), args.end(),
                                   [](const std::string& arg) { return arg.starts_with("--code-page"); });
    if (named || locale.empty()) return args;
    EXPECT_EQ(locale, "C.UTF-8") << "no console code page stands for this locale";
    args.push_back("--code-page=UTF-8");
    return args;
}

// Runs lorvane-convert.exe, or the copy of it at `program`, with `args`, as
// the POSIX version below does; an empty `locale` leaves the filter its
// own default code page. Standard error's line ends are the console's
// CR LF, read as LF.
Outcome RunConvert(std::vector<std::string> args, std::string input, bool endless = false,
                   const char* locale = "C.UTF-8", const char* program = LORVANE_CONVERT_PATH)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE in[2], out[2], err[2];  // the read end, then the write end
    for (HANDLE* pipe : {in, out, err}) {
        if (!CreatePipe(&pipe[0], &pipe[1], &inheritable, 0)) ADD_FAILURE() << "CreatePipe";
    }
    for (HANDLE own : {in[1], out[0], err[0]}) SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
    std::string commandLine = std::string("\"") + program + '"';
    for (const std::string& arg : WithLocaleCodePage(std::move(args), locale)) commandLine += " \"" + arg + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in[0];
    startup.hStdOutput = out[1];
    startup.hStdError = err[1];
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        ADD_FAILURE() << "CreateProcess " << GetLastError();
    for (HANDLE child : {in[0], out[1], err[1]}) CloseHandle(child);
    std::thread writer([pipe = in[1], input = std::move(input), endless] {
        do {
            for (std::size_t done = 0; done < input.size();) {
                DWORD written = 0;
                if (!WriteFile(pipe, input.data() + done, static_cast<DWORD>(input.size() - done), &written, nullptr))
                    return CloseHandle(pipe), void();
                done += written;
            }
        } while (endless);
        CloseHandle(pipe);
    });
    Outcome outcome;
    std::thread errReader([&] { outcome.err = ReadAll(err[0]); });
    outcome.out = ReadAll(out[0]);
    errReader.join();
    writer.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    outcome.exitCode = static_cast<int>(exitCode);
    for (HANDLE handle : {process.hProcess, process.hThread, out[0], err[0]}) CloseHandle(handle);
    for (std::size_t cr; (cr = outcome.err.find("\r\n")) != std::string::npos;) outcome.err.erase(cr, 1);
    return outcome;
}
#else
std::string ReadAll(int fd)
{
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

// Runs lorvane-convert, or the copy of it at `program`, with `args`.
// Standard input is `input`, or when `endless` is set the input repeated
// until the program stops reading.
Outcome RunConvert(std::vector<std::string> args, std::string input, bool endless = false,
                   const char* locale = "C.UTF-8", const char* program = LORVANE_CONVERT_PATH)
{
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) ADD_FAILURE() << "pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        setenv("LC_ALL", locale, 1);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([fd = in[1], input = std::move(input), endless] {
        do {
            for (std::size_t done = 0; done < input.size();) {
                const ssize_t n = write(fd, input.data() + done, input.size() - done);
                if (n <= 0) return close(fd), void();
                done += static_cast<std::size_t>(n);
            }
        } while (endless);
        close(fd);
    });
    Outcome outcome;
    std::thread errReader([&] { outcome.err = ReadAll(err[0]); });
    outcome.out = ReadAll(out[0]);
    errReader.join();
    int status = 0;
    waitpid(pid, &status, 0);
    writer.join();
    close(out[0]);
    close(err[0]);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}
#endif

TEST(ConvertCli, WritesTheChosenRenderingByteForByte)
{
    const struct {
        std::vector<std::string> args;
        const char* input;
        const char* out;  // hex
    } cases[] = {
        {{}, "48 65 6C 6C 6F\n", "48 65 6C 6C 6F"},
        {{"--raw"}, "E4 B8 AD", "E4 B8 AD"},
        {{"--utf8", "--code-page", "windows-936"}, "E4 B8 AD", "D6 D0"},
        {{"--code-page=windows-1252", "--utf8"}, "C3 A9 41 C0 80 42", "E9 41 00 42"},
        {{"--code-page", "ISO-8859-1", "--utf8"}, "E4 B8 AD", "3F"},
        {{"--utf8"}, "C3 A9", "C3 A9"},
        {{"--utf8"}, "48692cf09f9880", "48 69 2C F0 9F 98 80"},
#ifdef _WIN32
        // WideCharToMultiByte, Wine's at least, writes each unit of the
        // surrogate pair as a '?' of its own; ICU writes one.
        {{"--utf8", "--code-page", "windows-936"}, "48692cf09f9880", "48 69 2C 3F 3F"},
#else
        {{"--utf8", "--code-page", "windows-936"}, "48692cf09f9880", "48 69 2C 3F"},
#endif
        {{"--utf8"}, "C3", ""},
        {{"--utf8"}, "F4 90 80 80", ""},
        {{"--raw"}, "0000: 45 00", ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunConvert(c.args, c.input);
        EXPECT_EQ(outcome.exitCode, 0) << c.input;
        EXPECT_EQ(Hex(outcome.out), Hex(Bytes(c.out))) << c.input;
        EXPECT_EQ(outcome.err, "");
    }
}

#ifdef _WIN32
// Without a console, as under Wine, the default is the ANSI code page.
TEST(ConvertCli, DefaultCodePageWithoutAConsoleIsTheAnsiOne)
{
    char ansi[4] = {};
    const int length = WideCharToMultiByte(CP_ACP, 0, L"\u00e9", 1, ansi, sizeof ansi, nullptr, nullptr);
    EXPECT_EQ(Hex(RunConvert({"--utf8"}, "C3 A9", false, "").out), Hex(std::string(ansi, length)));
}

// Windows' code pages, named as the Linux filter names them or by number.
TEST(ConvertCli, NamesWindowsCodePagesAsLinuxDoesAndByNumber)
{
    const struct {
        const char* codePage;
        const char* input;
        const char* out;  // hex
    } cases[] = {
        {"windows-1251", "D0 96 D1 8F", "C6 FF"},
        {"1251", "D0 96 D1 8F", "C6 FF"},
        {"CP1251", "D0 96 D1 8F", "C6 FF"},
        {"ISO-8859-5", "D0 96 D1 8F", "B6 EF"},
        {"936", "E4 B8 AD E6 96 87", "D6 D0 CE C4"},
        {"65001", "E4 B8 AD", "E4 B8 AD"},
        {"utf8", "E4 B8 AD", "E4 B8 AD"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunConvert({"--utf8", "--code-page", c.codePage}, c.input);
        EXPECT_EQ(outcome.exitCode, 0) << c.codePage;
        EXPECT_EQ(Hex(outcome.out), Hex(Bytes(c.out))) << c.codePage;
    }
    EXPECT_EQ(RunConvert({"--code-page", "1200"}, "41").err, "lorvane-convert: unknown code page '1200'\n");
}
#else
// The locale's names and the ICU plugin are the Linux filter's own.
TEST(ConvertCli, DefaultCodePageIsTheLocales)
{
    EXPECT_EQ(Hex(RunConvert({"--utf8"}, "C3 A9", false, "C.UTF-8").out), "C3 A9");
    EXPECT_EQ(Hex(RunConvert({"--utf8"}, "C3 A9", false, "C").out), "3F");
    // The codeset, not the window's ANSI code page of the language, windows-1252.
    EXPECT_EQ(Hex(RunConvert({"--utf8"}, "C3 A9", false, "en_US.UTF-8").out), "C3 A9");
    // A dump's raw rendering shows the codeset's characters.
    EXPECT_EQ(Hex(RunConvert({"--dump"}, "81 c3 a9\n", false, "C.utf8").out), "2E C3 A9");
    EXPECT_EQ(Hex(RunConvert({"--dump"}, "81 c3 a9\n", false, "C").out), "2E 2E 2E");
    EXPECT_EQ(Hex(RunConvert({"--dump"}, "81 c3 a9\n", false, "en_US.ISO-8859-1").out), "2E C3 A9");
}

// Sets an environment variable for the programs a test starts, until it ends.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
    // Removes the variable rather than restoring an earlier value. The name is kept as a pointer
    // and must outlive the object, as a literal does.
    ~ScopedVariable() { unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
};

// What ASCII and UTF-8 cannot write as they are takes ICU, and with it the
// shared C++ runtime; nothing else does. The dynamic loader names every
// library it loads.
TEST(ConvertCli, LoadsIcuOnlyForWhatNeedsIt)
{
    const struct {
        std::vector<std::string> args;
        const char* locale;
        const char* input;
        bool loadsIcu;
    } cases[] = {
        {{"--utf8"}, "C.UTF-8", "48 C3 A9 E4 B8 AD F0 9F 98 80", false},
        {{"--utf8", "--code-page", "utf-8"}, "C", "48 C3 A9", false},
        {{"--dump", "--utf8"}, "C.UTF-8", "0000  c3 a9 e4 b8 ad   .....\n", false},
        // A dump's raw rendering tells the characters of UTF-8 and ASCII without it.
        {{"--dump"}, "C.UTF-8", "0000  00 c3 a9 ff 41   ....A\n", false},
        {{"--dump"}, "C", "0000  00 c3 a9 ff 41   ....A\n", false},
        {{"--utf8"}, "C", "48 C3 A9 E4 B8 AD", false},
        // An encoded surrogate: a unit that ASCII's table leaves to ICU.
        {{"--utf8"}, "C", "48 ED A0 80", true},
        {{"--utf8", "--code-page", "windows-1252"}, "C.UTF-8", "48", true},
    };
    const ScopedVariable debug("LD_DEBUG", "files");
    for (const auto& c : cases) {
        const Outcome outcome = RunConvert(c.args, c.input, false, c.locale);
        EXPECT_EQ(outcome.exitCode, 0) << c.input;
        EXPECT_EQ(outcome.err.find("file=libicuuc.so") != std::string::npos, c.loadsIcu) << c.input;
        EXPECT_EQ(outcome.err.find("file=libstdc++.so") != std::string::npos, c.loadsIcu) << c.input;
    }
}

// A copy without the plugin beside it still writes UTF-8, and says in one
// line that it cannot load the code pages that need ICU.
TEST(ConvertCli, WithoutItsIcuPluginSaysSoWhereACodePageNeedsIt)
{
    char folder[] = "/tmp/lorvane-convert-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string program = std::string(folder) + "/lorvane-convert";
    std::filesystem::copy_file(LORVANE_CONVERT_PATH, program);

    const Outcome utf8 = RunConvert({"--utf8"}, "C3 A9", false, "C.UTF-8", program.c_str());
    EXPECT_EQ(utf8.exitCode, 0);
    EXPECT_EQ(Hex(utf8.out), "C3 A9");

    const Outcome legacy = RunConvert({"--utf8", "--code-page", "windows-1252"}, "C3 A9", false, "C.UTF-8",
                                      program.c_str());
    EXPECT_EQ(legacy.exitCode, 1);
    EXPECT_EQ(legacy.out, "");
    EXPECT_TRUE(legacy.err.starts_with("lorvane-convert: cannot load ICU's code pages: ")) << legacy.err;
    EXPECT_EQ(std::count(legacy.err.begin(), legacy.err.end(), '\n'), 1) << legacy.err;
    std::filesystem::remove_all(folder);
}

#endif

TEST(ConvertCli, UsageErrorsNameTheCulpritOnOneLine)
{
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--bogus"}, "lorvane-convert: unknown option '--bogus'\n"},
        {{"--dump=yes"}, "lorvane-convert: unknown option '--dump=yes'\n"},
        {{"stray"}, "lorvane-convert: unexpected argument 'stray'\n"},
        {{"--code-page"}, "lorvane-convert: option '--code-page' needs a value\n"},
        {{"--code-page", "klingon-1"}, "lorvane-convert: unknown code page 'klingon-1'\n"},
        {{"--code-page="}, "lorvane-convert: unknown code page ''\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunConvert(c.args, "41");
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST(ConvertCli, HelpAndVersion)
{
    const Outcome help = RunConvert({"--help"}, "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: lorvane-convert [--dump] [--code-page NAME] [--raw | --utf8 | --bytes]\n"))
        << help.out;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << "wider than a terminal: " << line;

    const Outcome version = RunConvert({"--version"}, "");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "lorvane-convert " LORVANE_PRODUCT_VERSION "\n");
}

// An input that never ends must not stop the filter from answering.
TEST(ConvertCli, StopsReadingOnceTheLimitIsReached)
{
    const Outcome outcome = RunConvert({}, "41", true);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, std::string(3000, 'A'));
}

// Every byte value goes through as it is, line ends and Windows'
// end-of-file character (1A) included, in the input as in the output.
TEST(ConvertCli, BytesGoThroughUnchanged)
{
    std::string bytes;
    std::string hex;
    std::string dump;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
        const std::string pair = Hex(std::string(1, static_cast<char>(value)));
        hex += pair;
        dump += pair + (value % 16 == 15 ? "\r\n" : " ");
    }
    EXPECT_EQ(Hex(RunConvert({"--bytes"}, hex).out), Hex(bytes));
    EXPECT_EQ(Hex(RunConvert({"--dump", "--bytes"}, dump).out), Hex(bytes));
    EXPECT_EQ(Hex(RunConvert({"--dump", "--bytes"}, "41\n\x1a\n42\n").out), "41 42");
}

// Exit status 1 tells a script that no byte was decoded, apart from a
// rendering that is empty; nothing is written to standard output then.
TEST(ConvertCli, ExitStatusTellsWhetherBytesWereDecoded)
{
    const struct {
        std::vector<std::string> args;
        const char* input;
        int exitCode;
        const char* out;  // hex
        const char* err;
    } cases[] = {
        {{"--bytes"}, "00 41 00 42", 0, "00 41 00 42", ""},
        {{"--bytes"}, "41 42\n43", 0, "41 42", ""},
        {{}, "00 41", 0, "", ""},
        {{"--utf8"}, "C3", 0, "", ""},
        {{}, "zz 41", 1, "", "lorvane-convert: no leading hex pair\n"},
        {{"--bytes"}, "", 1, "", "lorvane-convert: no leading hex pair\n"},
        {{"--dump", "--bytes"}, "0000  00 41 00   .A.\n0003  42   B\n", 0, "00 41 00 42", ""},
        {{"--dump", "--utf8"}, "0000  c3 a9   ..\r\n", 0, "C3 A9", ""},
        {{"--dump", "--utf8", "--code-page", "windows-936"}, "e4 b8\nad\n", 0, "D6 D0", ""},
        {{"--dump", "--bytes"}, "00\n", 0, "00", ""},
        {{"--dump"}, "Hello, world.\n", 1, "", "lorvane-convert: no hex dump found\n"},
        {{"--dump", "--utf8"}, "https://example.org/cafe", 1, "", "lorvane-convert: no hex dump found\n"},
        {{"--dump", "--bytes"}, "", 1, "", "lorvane-convert: no hex dump found\n"},
        {{"--dump"}, "cafe bed c0ffee\n", 1, "", "lorvane-convert: no hex dump found\n"},
        {{"--dump", "--bytes"}, "Reassembled TCP (2 bytes):\n0000  41 42   AB\n", 1, "",
         "lorvane-convert: no hex dump found\n"},
        // A "*" past 16 MiB stands for nothing.
        {{"--dump", "--bytes"}, "00000000  41 42  |AB|\n*\n10000000\n", 0, "41 42", ""},
        // A byte-order mark is no text, with --dump or without.
        {{"--bytes"}, "\xEF\xBB\xBF" "48 65", 0, "48 65", ""},
        {{"--dump", "--bytes"}, "\xEF\xBB\xBF" "48 65\n", 0, "48 65", ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunConvert(c.args, c.input);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.input;
        EXPECT_EQ(Hex(outcome.out), Hex(Bytes(c.out))) << c.input;
        EXPECT_EQ(outcome.err, c.err) << c.input;
    }
}

// With --dump the renderings show every byte: '.' for the zero byte, a
// control, a byte of no character and each byte of a bad UTF-8 form; a
// form that the input's pieces cut reads whole; each packet starts a line.
TEST(ConvertCli, DumpRenderingsShowEveryByte)
{
    const struct {
        std::vector<std::string> args;
        const char* input;
        const char* out;
    } cases[] = {
        {{"--dump"}, "0000  41 42 00 43 1b 0d 0a   AB.C...\n", "AB.C.\r\n"},
        {{"--dump", "--raw"}, "48 69 2c f0 9f\n98 80 e4 b8\n", "Hi,\xF0\x9F\x98\x80.."},
        {{"--dump", "--utf8"}, "48 69 2c f0 9f\n98 80 e4 b8 41\n", "Hi,\xF0\x9F\x98\x80..A"},
        {{"--dump", "--utf8"}, "c3\n", "."},
        {{"--dump", "--utf8"}, "c0 80 80 41\n", "...A"},
        {{"--dump", "--code-page", "windows-1252"}, "e9 81 00\n", "\xE9.."},
        {{"--dump", "--code-page", "windows-936"}, "d6 d0 d6\n0a\n", "\xD6\xD0.\n"},
        {{"--dump", "--utf8", "--code-page", "windows-1252"}, "c3 a9 e4 b8 ad 00\n", "\xE9?."},
        // Packets, each from a new line; the last line end is the dump's.
        {{"--dump"}, "0000  41 42   AB\n\n0000  43 44   CD\n\n0000  45 0a   E.\n\n0000  46   F\n", "AB\nCD\nE\nF"},
        {{"--dump", "--utf8"}, "0000  41 e4 b8   A..\nheader\n0000  ad   .\n", "A..\n."},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunConvert(c.args, c.input);
        EXPECT_EQ(outcome.exitCode, 0) << c.input;
        EXPECT_EQ(Hex(outcome.out), Hex(c.out)) << c.input;
        EXPECT_EQ(outcome.err, "") << c.input;
    }
}

TEST(ConvertCli, WritesTheBytesOfEachToolsDump)
{
    for (const lorvane::test::DumpFixture& fixture : lorvane::test::DumpFixtures()) {
        // --bytes keeps zero bytes, where the raw rendering would end at the first one.
        const Outcome outcome = RunConvert({"--dump", "--bytes"}, fixture.text);
        EXPECT_EQ(outcome.exitCode, 0) << fixture.name;
        EXPECT_EQ(Hex(outcome.out), Hex(fixture.bytes)) << fixture.name;
    }
}

// tshark's fields after a byte-order mark, read as hex text.
TEST(ConvertCli, ReadsHexTextAfterAByteOrderMark)
{
    const std::filesystem::path folder = LORVANE_DUMP_FIXTURES;
    const Outcome outcome = RunConvert({"--bytes"}, lorvane::test::ReadFixtureFile(folder / "http-fields-bom.txt"));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(Hex(outcome.out), Hex(lorvane::test::ReadFixtureFile(folder / "http-request.bin")));
}

// Whole frames of an HTTP exchange on the loopback, as tshark -x and
// tcpdump -XX print them (tests/fixtures/dumps/make-greeting-fixtures.sh, which
// works out the renderings by their rules): the request reads as its request
// line and header lines, its frame's headers as stand-ins, the reply's UTF-8
// body as text.
TEST(ConvertCli, WholeFramesReadAsTheTextTheyCarry)
{
    const std::filesystem::path folder = LORVANE_DUMP_FIXTURES;
    const std::string raw = lorvane::test::ReadFixtureFile(folder / "greeting.raw.txt");
    const std::string utf8 = lorvane::test::ReadFixtureFile(folder / "greeting.utf8.txt");
    const std::string frames = lorvane::test::ReadFixtureFile(folder / "greeting-frames.bin");
    ASSERT_NE(raw.find("..GET /index.html HTTP/1.1\r\nHost: localhost\r\n"), std::string::npos) << raw;
    ASSERT_NE(utf8.find("\r\n\r\nGr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9, \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\n"),
              std::string::npos) << utf8;
    for (const char* dump : {"greeting-tshark-x.txt", "greeting-tcpdump-XX.txt"}) {
        const std::string text = lorvane::test::ReadFixtureFile(folder / dump);
        const struct {
            std::vector<std::string> args;
            const std::string& out;
        } renderings[] = {{{"--dump"}, raw}, {{"--dump", "--raw"}, raw}, {{"--dump", "--utf8"}, utf8}, {{"--dump", "--bytes"}, frames}};
        for (const auto& rendering : renderings) {
            const Outcome outcome = RunConvert(rendering.args, text);
            EXPECT_EQ(outcome.exitCode, 0) << dump << ' ' << rendering.args.back();
            EXPECT_EQ(Hex(outcome.out), Hex(rendering.out)) << dump << ' ' << rendering.args.back();
        }
    }
}

// Megabytes of dump, whose three-byte forms fall across the pieces the
// filter reads.
TEST(ConvertCli, ReadsADumpOfAnyLength)
{
    std::string text;
    std::string bytes;
    while (bytes.size() < (std::size_t{3} << 20)) {
        text += "e4 b8 ad 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d\n";
        bytes += "\xe4\xb8\xad" "ABCDEFGHIJKLM";
    }
    for (const char* rendering : {"--bytes", "--raw", "--utf8"}) {
        const Outcome outcome = RunConvert({"--dump", rendering, "--code-page", "UTF-8"}, text);
        EXPECT_EQ(outcome.exitCode, 0) << rendering;
        EXPECT_EQ(outcome.out.size(), bytes.size()) << rendering;
        EXPECT_TRUE(outcome.out == bytes) << rendering;
    }
}

}  // namespace
