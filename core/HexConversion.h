#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvane {

class NarrowCodePage;

// Texts of this length or longer are cut to it; shorter ones are trimmed.
inline constexpr std::size_t MaxInputChars = 6000;

// One more than MaxInputChars, so a zero byte always follows the decoded bytes.
inline constexpr std::size_t DecodeBufferSize = MaxInputChars + 1;

struct HexConversion {
    std::string RawText;
    std::string Utf8Text;
};

// The renderings of decoded bytes: RawText holds the bytes up to the first
// zero byte; Utf8Text the same bytes read as lenient UTF-8 and converted to
// `codePage`, empty when the reading fails.
[[nodiscard]] HexConversion RenderBytes(std::string_view bytes, const NarrowCodePage& codePage);

// Decodes the whole hex pairs at the start of `input` (trimmed, or cut to
// MaxInputChars; spaces removed) and renders the bytes as RenderBytes does.
[[nodiscard]] HexConversion ConvertHexText(std::string_view input, const NarrowCodePage& codePage);

// The bytes that ConvertHexText decodes from `input`, every one of them,
// zero bytes and what follows them included.
[[nodiscard]] std::string DecodeHexText(std::string_view input);

}  // namespace lorvane
