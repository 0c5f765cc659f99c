#pragma once

#include "core/NarrowCodePage.h"
#include "core/detail/CodePageBackend.h"
#include "core/detail/HexStages.h"
#include "tests/core/TestCodePage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The conversion as first written: each stage in turn on a zero-filled
// buffer, scalar loops only, the UTF-8 reading byte by byte, and the
// platform's conversion of the whole units. The fused passes, block
// kernels, shortcuts and unit tables of ConvertHexText must give its
// results byte for byte.
namespace lorvane::test {

// The lenient reading yields at most one UTF-16 unit per byte of at most MaxInputChars / 2 bytes.
using WideUnitBuffer = std::array<char16_t, MaxInputChars / 2>;

[[nodiscard]] inline detail::NormalizedHexText NormalizeHexText(std::string_view input,
                                                                detail::Kernels kernels = detail::BestKernels())
{
    return detail::NormalizeLimitedHexText(detail::LimitHexText(input), kernels);
}

// Decodes into `buffer` from index 0 on; writes nothing else.
inline void DecodeHexPairs(std::string_view normalized, detail::DecodeBuffer& buffer,
                           detail::Kernels kernels = detail::BestKernels())
{
    detail::DecodeHexPairsInto(normalized, buffer.data(), kernels);
}

// The buffer's bytes up to its first zero byte.
[[nodiscard]] inline std::string_view RawBytesOf(const detail::DecodeBuffer& buffer)
{
    const void* zero = std::memchr(buffer.data(), 0, buffer.size());
    const std::size_t length = zero ? static_cast<const std::uint8_t*>(zero) - buffer.data() : buffer.size();
    return {reinterpret_cast<const char*>(buffer.data()), length};
}

// The platform's own code page of that name, opened once, apart from the
// NarrowCodePage under test.
[[nodiscard]] inline const detail::CodePageBackend& ReferenceBackend(const std::string& name)
{
    static std::map<std::string, std::unique_ptr<detail::CodePageBackend>, std::less<>> opened;
    auto& backend = opened[name];
    if (!backend) backend = detail::OpenCodePageBackend(PlatformCodePageName(name));
    if (!backend) throw std::invalid_argument("the platform knows no code page named \"" + name + "\"");
    return *backend;
}

// The lenient UTF-8 reading, form by form as its rule is written: a byte
// below 0x80 is a unit; F0 to F7 lead four-byte forms, whose value from
// U+10000 to U+10FFFF is a surrogate pair, a lower one a unit, a higher one
// a failure; any other byte with the top bit set leads a two-byte form when
// its bit 5 is clear, else a three-byte one. No value when a form is cut
// short or a following byte is not 10xxxxxx.
[[nodiscard]] inline std::optional<std::u16string> ReferenceUtf8Units(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t p = 0; p < bytes.size();) {
        const auto b = static_cast<std::uint8_t>(bytes[p++]);
        if (b < 0x80) {
            units.push_back(b);
            continue;
        }
        const std::size_t followers = b >= 0xF0 && b <= 0xF7 ? 3 : (b & 0x20) == 0 ? 1 : 2;
        std::uint32_t value = followers == 3 ? b & 0x07u : followers == 2 ? b & 0x0Fu : b & 0x1Fu;
        for (std::size_t i = 0; i < followers; ++i) {
            if (p == bytes.size()) return std::nullopt;
            const auto c = static_cast<std::uint8_t>(bytes[p++]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            value = value * 0x40 + (c & 0x3Fu);
        }
        if (value > 0x10FFFF) return std::nullopt;
        if (value < 0x10000) {
            units.push_back(static_cast<char16_t>(value));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

// Every unit converted by the platform, the text whole.
[[nodiscard]] inline std::string WideToNarrowText(std::u16string_view wide, const NarrowCodePage& codePage)
{
    return wide.empty() ? std::string() : ReferenceBackend(codePage.Name()).FromWide(wide);
}

inline HexConversion ReferenceConversion(std::string_view input, const NarrowCodePage& codePage)
{
    using namespace detail;
    const NormalizedHexText normalized = NormalizeHexText(input, Kernels::Scalar);
    DecodeBuffer buffer;
    buffer.fill(0);
    DecodeHexPairs(normalized.View(), buffer, Kernels::Scalar);

    HexConversion result;
    const std::string_view raw = RawBytesOf(buffer);
    result.RawText.assign(raw);
    if (const auto wide = ReferenceUtf8Units(raw)) result.Utf8Text = WideToNarrowText(*wide, codePage);
    return result;
}

}  // namespace lorvane::test
