// The selection reader against real owners (tests/e2e/ClipboardOwner.cpp
// and xclip) on an Xvfb display that the test process starts for itself.

#include "qt/platform/XcbSelectionReader.h"

#include "qt/platform/XcbAtoms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace lorvane::qt::platform;

using namespace std::chrono_literals;

namespace {

constexpr auto Patient = 20s;
constexpr auto Impatient = 300ms;
constexpr std::size_t NoLimit = 64 * 1024 * 1024;

// A program the test runs, fed `input` on its standard input; its standard
// output is read line by line. Ended when it goes out of scope.
class Program {
public:
    explicit Program(std::vector<std::string> arguments, const std::string& input = {})
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_output = out[0];
        for (std::size_t written = 0; written < input.size();) {
            const ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        close(in[1]);
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ~Program()
    {
        End();
        close(m_output);
    }

    // The next line of its output, without the line break; empty at its end
    // or after 30 s of silence.
    std::string ReadLine()
    {
        for (;;) {
            if (const auto end = m_buffered.find('\n'); end != std::string::npos) {
                std::string line = m_buffered.substr(0, end);
                m_buffered.erase(0, end + 1);
                return line;
            }
            pollfd descriptor{m_output, POLLIN, 0};
            char bytes[256];
            const ssize_t n = poll(&descriptor, 1, 30'000) == 1 ? read(m_output, bytes, sizeof bytes) : 0;
            if (n <= 0) return std::exchange(m_buffered, {});
            m_buffered.append(bytes, static_cast<std::size_t>(n));
        }
    }

    void Wait()
    {
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    void End()
    {
        if (m_pid > 0) kill(m_pid, SIGKILL);
        Wait();
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_buffered;
};

// An X server of the test's own, named in DISPLAY for the reader and the owners.
class XvfbDisplay final : public testing::Environment {
public:
    void SetUp() override
    {
        int numberPipe[2];
        ASSERT_EQ(pipe(numberPipe), 0);
        // Without -noreset the server starts afresh whenever its last client
        // leaves, and a reader connecting then would find no server.
        m_server = std::make_unique<Program>(std::vector<std::string>{
            "sh", "-c",
            "exec Xvfb -displayfd " + std::to_string(numberPipe[1]) + " -noreset -nolisten tcp -screen 0 640x480x24"});
        close(numberPipe[1]);
        char number[16] = {};
        ASSERT_GT(read(numberPipe[0], number, sizeof number - 1), 0) << "Xvfb did not start";
        close(numberPipe[0]);
        setenv("DISPLAY", (":" + std::string(number, std::strcspn(number, "\n"))).c_str(), 1);
    }

    void TearDown() override { m_server.reset(); }

private:
    std::unique_ptr<Program> m_server;
};

[[maybe_unused]] testing::Environment* const g_display = testing::AddGlobalTestEnvironment(new XvfbDisplay);

// The chunked owner's text: its letter and the six after it, over and over.
std::string LetterRun(char letter, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>(letter + i % 7);
    return text;
}

std::optional<std::string> BytesOf(const std::optional<XcbSelectionReader::Text>& text)
{
    if (!text) return std::nullopt;
    return text->bytes;
}

// The window that owns the clipboard now, XCB_NONE for none.
xcb_window_t ClipboardOwner()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_atom_t clipboard = XCB_NONE;
    InternAtoms(connection, {{"CLIPBOARD", &clipboard}});
    const auto reply = OwnReply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
    xcb_disconnect(connection);
    return owner;
}

// How an owner comes to hold the clipboard: a ClipboardOwner mode, or xclip fed a text.
struct Owner {
    std::vector<std::string> mode;
    std::string xclipInput;
};

Owner Mode(std::vector<std::string> mode) { return {std::move(mode), {}}; }
Owner Xclip(std::string input) { return {{}, std::move(input)}; }

class XcbSelectionReaderTest : public testing::Test {
protected:
    // Starts the owner and returns once it holds the clipboard.
    Program& Take(const Owner& owner)
    {
        if (owner.mode.empty()) {
            // xclip hands the selection to a child of its own and ends, and
            // the child takes the clipboard a moment later.
            const xcb_window_t before = ClipboardOwner();
            Program& xclip = Start({"xclip", "-selection", "clipboard", "-i"}, owner.xclipInput);
            xclip.Wait();
            const auto deadline = std::chrono::steady_clock::now() + Patient;
            while (ClipboardOwner() == before && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(10ms);
            return xclip;
        }
        std::vector<std::string> command{LORVANE_CLIPBOARD_OWNER_PATH};
        command.insert(command.end(), owner.mode.begin(), owner.mode.end());
        Program& program = Start(command);
        EXPECT_EQ(program.ReadLine(), "ready");
        return program;
    }

    Program& Start(std::vector<std::string> command, const std::string& input = {})
    {
        return *m_programs.emplace_back(std::make_unique<Program>(std::move(command), input));
    }

    std::vector<std::unique_ptr<Program>> m_programs;
};

// A row of a table of cases, named in the test's name and in its failures.
struct Row {
    std::string name;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

template <typename Case>
std::string RowName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

struct AnsweringCase : Row {
    Owner owner;
    std::string text;
    XcbSelectionReader::Encoding encoding;
};

class AnsweringOwnerTest : public XcbSelectionReaderTest, public testing::WithParamInterface<AnsweringCase> {};

TEST_P(AnsweringOwnerTest, GivesItsWholeText)
{
    Take(GetParam().owner);
    XcbSelectionReader reader(Patient);
    const std::optional<XcbSelectionReader::Text> text = reader.Read(NoLimit);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes, GetParam().text);
    EXPECT_EQ(text->encoding, GetParam().encoding);
}

const std::string BigDump = [] {
    std::string dump;
    while (dump.size() < 5'000'000) dump += "41 ";
    return dump;
}();

INSTANTIATE_TEST_SUITE_P(
    Owners, AnsweringOwnerTest,
    testing::Values(
        AnsweringCase{{"Utf8"}, Mode({"text", "48 65 6C 6C 6F"}), "48 65 6C 6C 6F", XcbSelectionReader::Encoding::Utf8},
        AnsweringCase{{"NonAscii"}, Mode({"text", "中文"}), "中文", XcbSelectionReader::Encoding::Utf8},
        AnsweringCase{{"Latin1Only"}, Mode({"latin1", "caf\xe9"}), "caf\xe9", XcbSelectionReader::Encoding::Latin1},
        AnsweringCase{{"Chunks"}, Mode({"chunked", "a", "100000", "4096", "0"}), LetterRun('a', 100000),
                      XcbSelectionReader::Encoding::Utf8},
        AnsweringCase{{"Xclip"}, Xclip("41 42 43"), "41 42 43", XcbSelectionReader::Encoding::Utf8},
        AnsweringCase{{"XclipChunks"}, Xclip(BigDump), BigDump, XcbSelectionReader::Encoding::Utf8}),
    RowName<AnsweringCase>);

struct NoTextCase : Row {
    Owner owner;
};

class NoTextTest : public XcbSelectionReaderTest, public testing::WithParamInterface<NoTextCase> {};

TEST_P(NoTextTest, GivesTheEmptyText)
{
    Take(GetParam().owner);
    XcbSelectionReader reader(Patient);
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), "");
}

INSTANTIATE_TEST_SUITE_P(Clipboards, NoTextTest,
                         testing::Values(NoTextCase{{"Cleared"}, Mode({"clear"})},
                                         NoTextCase{{"PictureOnly"}, Mode({"picture"})},
                                         NoTextCase{{"OwnerQuitsWhenAsked"}, Mode({"vanish"})}),
                         RowName<NoTextCase>);

struct LongTextCase : Row {
    Owner owner;
    std::string text;
};

class LongTextTest : public XcbSelectionReaderTest, public testing::WithParamInterface<LongTextCase> {};

// Each read is cut at the limit; the owner, left at the end of its transfer,
// answers the next read, and the one after that in full.
TEST_P(LongTextTest, IsCutAtTheLimitAndItsOwnerLeftFree)
{
    constexpr std::size_t Limit = 36'004;
    Take(GetParam().owner);
    XcbSelectionReader reader(Patient);
    for (int read = 1; read <= 2; ++read) EXPECT_EQ(BytesOf(reader.Read(Limit)), GetParam().text.substr(0, Limit)) << read;
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, LongTextTest,
    testing::Values(LongTextCase{{"OnePiece"}, Mode({"text", std::string(50'000, 'x')}), std::string(50'000, 'x')},
                    LongTextCase{{"Chunks"}, Mode({"chunked", "a", "5000000", "65536", "0"}), LetterRun('a', 5'000'000)},
                    LongTextCase{{"XclipChunks"}, Xclip(BigDump), BigDump}),
    RowName<LongTextCase>);

struct ForgedCase : Row {
    std::string field;
};

class ForgedReplyTest : public XcbSelectionReaderTest, public testing::WithParamInterface<ForgedCase> {};

TEST_P(ForgedReplyTest, IsNotTakenForTheAnswer)
{
    Take(Mode({"forged", GetParam().field, "fresh"}));
    XcbSelectionReader reader(Patient);
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), "fresh");
}

INSTANTIATE_TEST_SUITE_P(Fields, ForgedReplyTest,
                         testing::Values(ForgedCase{{"EarlierTime"}, "time"}, ForgedCase{{"OtherRequestor"}, "requestor"},
                                         ForgedCase{{"OtherProperty"}, "property"}, ForgedCase{{"OtherTarget"}, "target"},
                                         ForgedCase{{"OtherSelection"}, "selection"}),
                         RowName<ForgedCase>);

TEST_F(XcbSelectionReaderTest, UnansweringOwnerIsAskedOnceUntilANewOwnerComes)
{
    Program& stalled = Take(Mode({"stall"}));
    XcbSelectionReader reader(Impatient);
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), std::nullopt);
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), std::nullopt);
    Take(Mode({"text", "41 42"}));
    EXPECT_EQ(stalled.ReadLine(), "asked 1");
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), "41 42");
}

TEST_F(XcbSelectionReaderTest, UnansweringOwnerIsAskedAgainOnceItCopiesAnew)
{
    Program& recovering = Take(Mode({"recovering", "41 42"}));
    XcbSelectionReader reader(Impatient);
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), std::nullopt);
    EXPECT_EQ(recovering.ReadLine(), "copied again");
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), "41 42");
}

TEST_F(XcbSelectionReaderTest, UnansweringOwnerThatQuitsLeavesNoText)
{
    Program& stalled = Take(Mode({"stall"}));
    XcbSelectionReader reader(Impatient);
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), std::nullopt);
    stalled.End();
    // The server learns of the end on its own time.
    std::optional<XcbSelectionReader::Text> text;
    for (const auto until = std::chrono::steady_clock::now() + Patient;
         !text && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms))
        text = reader.Read(NoLimit);
    EXPECT_EQ(BytesOf(text), "");
}

TEST_F(XcbSelectionReaderTest, FollowsANewOwnerDuringTheRead)
{
    Take(Mode({"stall"}));
    XcbSelectionReader reader(Patient);
    std::thread newOwner([this] {
        std::this_thread::sleep_for(200ms);
        Take(Mode({"text", "41 42"}));
    });
    const std::optional<std::string> bytes = BytesOf(reader.Read(NoLimit));
    newOwner.join();
    EXPECT_EQ(bytes, "41 42");
}

struct SlowCase : Row {
    std::size_t limit;
    std::optional<std::string> text;
};

class SlowChunksTest : public XcbSelectionReaderTest, public testing::WithParamInterface<SlowCase> {};

// An owner too slow for the deadline goes on with its chunks; none of them may
// find its way into the next owner's text. Short of the limit the read fails;
// past it, the text is known to be too long and is given cut.
TEST_P(SlowChunksTest, StayOutOfTheNextTransfer)
{
    Program& slow = Take(Mode({"chunked", "a", "200000", "4096", "100"}));
    XcbSelectionReader reader(1s);
    EXPECT_EQ(BytesOf(reader.Read(GetParam().limit)), GetParam().text);
    EXPECT_EQ(slow.ReadLine(), "abandoned");
    Take(Mode({"chunked", "h", "20000", "1000", "0"}));
    EXPECT_EQ(BytesOf(reader.Read(NoLimit)), LetterRun('h', 20000));
}

INSTANTIATE_TEST_SUITE_P(Limits, SlowChunksTest,
                         testing::Values(SlowCase{{"ShortOfTheLimit"}, NoLimit, std::nullopt},
                                         SlowCase{{"PastTheLimit"}, 4096, LetterRun('a', 4096)}),
                         RowName<SlowCase>);

}  // namespace
