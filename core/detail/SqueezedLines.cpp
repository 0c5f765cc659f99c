#include "core/detail/SqueezedLines.h"

#include <array>
#include <span>

namespace lorvane::detail {
namespace {

constexpr unsigned Hexadecimal = 16;
constexpr unsigned Octal = 8;
constexpr unsigned Decimal = 10;

// od's offsets have seven digits, in octal unless -A says otherwise;
// hexdump's and xxd's have eight, in hex.
constexpr std::size_t OdOffsetDigits = 7;

constexpr std::array<unsigned, 1> HexOnly = {Hexadecimal};
constexpr std::array<unsigned, 3> OdRadixes = {Octal, Decimal, Hexadecimal};
constexpr std::array<unsigned, 3> OtherRadixes = {Hexadecimal, Octal, Decimal};

// The radixes an offset may be in, the likeliest first.
std::span<const unsigned> CandidateRadixes(const DumpOffset& offset)
{
    if (offset.labelled) return HexOnly;
    return offset.digits == OdOffsetDigits ? std::span<const unsigned>(OdRadixes) : std::span<const unsigned>(OtherRadixes);
}

// The offset's value, or nothing when a digit is not one of the radix.
std::optional<std::uint64_t> ValueIn(const DumpOffset& offset, unsigned radix)
{
    std::uint64_t value = 0;
    for (std::size_t i = offset.digits; i-- > 0;) {
        const unsigned digit = static_cast<unsigned>(offset.nibbles >> (4 * i)) & 0xF;
        if (digit >= radix) return std::nullopt;
        value = value * radix + digit;
    }
    return value;
}

// How far `next` lies beyond `last`, when it does in that radix.
std::optional<std::uint64_t> DistanceIn(const DumpOffset& last, const DumpOffset& next, unsigned radix)
{
    const std::optional<std::uint64_t> from = ValueIn(last, radix);
    const std::optional<std::uint64_t> to = ValueIn(next, radix);
    if (!from || !to || *to < *from) return std::nullopt;
    return *to - *from;
}

}  // namespace

void SqueezedLines::TakeOffset(const DumpOffset& offset, std::string& bytes)
{
    if (m_hasLast && m_starPending) {
        Expand(offset, bytes);
    } else if (m_hasLast && !m_radix) {
        LearnRadix(offset);
    }
    m_starPending = false;
}

void SqueezedLines::TakeLine(const DumpOffset& offset, std::string_view lineBytes)
{
    m_lastBytes.assign(lineBytes);
    m_lastOffset = offset;
    m_hasLast = !lineBytes.empty();
    m_starPending = false;
}

// Tools print one "*" for any number of lines: a second one in a row is
// no squeezed dump.
void SqueezedLines::TakeStar()
{
    if (m_starPending) return TakeOtherLine();
    m_starPending = m_hasLast;
}

void SqueezedLines::TakeOtherLine()
{
    m_hasLast = false;
    m_starPending = false;
}

// The squeezed lines repeat the last one whole, so they span a multiple of
// its length.
void SqueezedLines::Expand(const DumpOffset& next, std::string& bytes)
{
    const std::size_t lineLength = m_lastBytes.size();
    const std::span<const unsigned> radixes =
        m_radix ? std::span<const unsigned>(&*m_radix, 1) : CandidateRadixes(m_lastOffset);
    for (const unsigned radix : radixes) {
        const std::optional<std::uint64_t> distance = DistanceIn(m_lastOffset, next, radix);
        if (!distance || *distance < lineLength || *distance % lineLength != 0) continue;
        const std::uint64_t expanded = *distance - lineLength;
        if (expanded > MaxExpandedBytes - m_expanded) return;
        m_expanded += expanded;
        for (std::uint64_t i = 0; i < expanded / lineLength; ++i) bytes.append(m_lastBytes);
        return;
    }
}

void SqueezedLines::LearnRadix(const DumpOffset& next)
{
    for (const unsigned radix : CandidateRadixes(m_lastOffset)) {
        if (DistanceIn(m_lastOffset, next, radix) == m_lastBytes.size()) {
            m_radix = radix;
            return;
        }
    }
}

}  // namespace lorvane::detail
