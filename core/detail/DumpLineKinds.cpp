/*
 * Classifies a line that holds no dump by trimming blanks, then peeling a heading's fixed ending
 * off from right to left until only the name remains.
 */
#include "core/detail/DumpLineKinds.h"

#include <algorithm>

namespace lorvane::detail {
namespace {

// Without the cast, bytes from 0x80 up would count as blank where char is signed.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view line)
{
    const auto first = std::find_if_not(line.begin(), line.end(), IsBlank);
    // Stops at `first`, so an all-blank line gives an empty view.
    const auto last = std::find_if_not(line.rbegin(), std::make_reverse_iterator(first), IsBlank).base();
    return {first, last};
}

bool TakeSuffix(std::string_view& text, std::string_view suffix)
{
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

bool TakeDigits(std::string_view& text)
{
    const auto digits = std::find_if_not(text.rbegin(), text.rend(), [](char c) { return c >= '0' && c <= '9'; });
    const std::size_t count = static_cast<std::size_t>(digits - text.rbegin());
    text.remove_suffix(count);
    return count > 0;
}

// "NAME (N bytes):", or "(1 byte):", as tshark heads each data source:
// gives NAME, or nothing.
bool TakeSourceName(std::string_view& line)
{
    // "Frame (60 bytes):" shrinks to "Frame (60", "Frame (", then "Frame"; a failed step leaves
    // `line` partly cut.
    return (TakeSuffix(line, " bytes):") || TakeSuffix(line, " byte):")) && TakeDigits(line) &&
           TakeSuffix(line, " (") && !line.empty();
}

}  // namespace

DumpLineKind KindOfLine(std::string_view line)
{
    // Measured before trimming, so surrounding blanks count towards the limit.
    if (line.size() > LongestKindedLine) return DumpLineKind::Other;
    line = Trimmed(line);
    if (line == "*") return DumpLineKind::Squeeze;
    if (!TakeSourceName(line)) return DumpLineKind::Other;
    return line == "Frame" ? DumpLineKind::FrameHeading : DumpLineKind::SourceHeading;
}

}  // namespace lorvane::detail
