#include "window/InputMode.h"

#include "core/NarrowCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lorvane::HexConversion;
using lorvane::NarrowCodePage;
using namespace lorvane::window;

// Two lines of tshark -x: the offsets and the ASCII column are no data; as
// hex text, the first line's offset decodes into a zero byte.
constexpr char TsharkLines[] =
    "0000  64 65 61 64 20 62 65 65 66 3a 20 47 72 c3 bc c3   dead beef: Gr...\r\n"
    "0010  9f 65 00 41                                       .e.A\r\n";

struct InputCase {
    const char* name;
    InputMode mode;
    const char* input;
    const char* raw;
    const char* utf8InWindows1252;
};

class Input : public testing::TestWithParam<InputCase> {};

TEST_P(Input, RendersTheBytesTheModeReads)
{
    const HexConversion shown = ConvertInput(GetParam().input, GetParam().mode, *NarrowCodePage::Open("windows-1252"));
    EXPECT_EQ(shown.RawText, GetParam().raw);
    EXPECT_EQ(shown.Utf8Text, GetParam().utf8InWindows1252);
}

INSTANTIATE_TEST_SUITE_P(
    InputMode, Input,
    testing::Values(
        // Every byte shows: the zero byte as '.', and the bytes after it.
        InputCase{"dump_of_many_lines", InputMode::HexDump, TsharkLines, "dead beef: Gr\xC3\xBC\xC3\x9F" "e.A",
                  "dead beef: Gr\xFC\xDF" "e.A"},
        InputCase{"dump_of_two_packets", InputMode::HexDump, "0000  41 c3   A.\n\n0000  a9 42   .B\n", "A\xC3\n\xA9" "B",
                  "A.\n.B"},
        InputCase{"dump_spaced_pairs", InputMode::HexDump, "48 69\n21 0a\n", "Hi!\n", "Hi!\n"},
        InputCase{"dump_of_the_frame_alone", InputMode::HexDump,
                  "Frame (2 bytes):\n0000  48 69   Hi\nReassembled TCP (2 bytes):\n0000  3f 3f   ??\n", "Hi", "Hi"},
        InputCase{"dump_of_c_arrays", InputMode::HexDump,
                  "\xEF\xBB\xBF" "char peer0_0[] = { /* Packet 4 */\n0x47, 0x72, 0xc3, \n0xbc, 0x21 };\n",
                  "Gr\xC3\xBC!", "Gr\xFC!"},
        InputCase{"no_dump", InputMode::HexDump, "see https://example.com/cafe", "", ""},
        // Hex text decodes its first line's offset into a zero byte: nothing shows.
        InputCase{"offset_read_as_hex_text", InputMode::HexText, TsharkLines, "", ""},
        InputCase{"hex_text_ends_at_the_line_end", InputMode::HexText, "48 69\n21", "Hi", "Hi"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
