#pragma once

#include "core/HexStages.h"
#include "core/NarrowCodePage.h"

#include <string_view>

namespace lorvane::test {

// The conversion as first written: each stage in turn on a zero-filled
// buffer, scalar loops only, and ICU's conversion of the units. The fused
// passes, block kernels and unit tables of ConvertHexText must give its
// results byte for byte.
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
    if (const auto wide = DecodeUtf8Units(raw, units)) result.Utf8Text = codePage.FromWide(*wide);
    return result;
}

}  // namespace lorvane::test
