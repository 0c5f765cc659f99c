#pragma once

#include "core/NarrowCodePage.h"
#include "core/detail/CodePageBackend.h"
#include "core/detail/HexStages.h"
#include "core/detail/Utf8.h"
#include "tests/core/TestCodePage.h"

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The conversion as first written: each stage in turn on a zero-filled
// buffer, scalar loops only, and the platform's conversion of the whole
// units. The fused passes, block kernels, shortcuts and unit tables of
// ConvertHexText must give its results byte for byte.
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
    WideUnitBuffer units;
    if (const auto wide = DecodeUtf8Units(raw, units)) result.Utf8Text = WideToNarrowText(*wide, codePage);
    return result;
}

}  // namespace lorvane::test
