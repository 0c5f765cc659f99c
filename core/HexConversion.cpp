#include "core/HexConversion.h"

#include "core/NarrowCodePage.h"
#include "core/NarrowText.h"
#include "core/detail/HexBlocks.h"
#include "core/detail/HexStages.h"

namespace lorvane {
namespace detail {
namespace {

// Decodes the limited text's pairs: dump-shaped blocks straight from the
// text, then the rest normalised and decoded as the stages do. A control
// character ends decoding wherever it stands, so the rest is normalised only
// up to the first one: in a dump of many lines, only the first line's.
// Gives the bytes decoded.
std::size_t DecodeLimitedText(std::string_view limited, std::uint8_t* bytes, Kernels kernels)
{
    const blocks::BlockProgress blocks = blocks::DecodeShapedBlocks(limited, bytes, kernels);
    std::string_view rest = limited.substr(blocks.read);
    rest = rest.substr(0, blocks::FindControlCharacter(rest, kernels) + 1);
    const NormalizedHexText normalized = NormalizeLimitedHexText(rest, kernels);
    return blocks.decoded + DecodeHexPairsInto(normalized.View(), bytes + blocks.decoded, kernels);
}

HexConversion RenderBytes(std::string_view bytes, const NarrowCodePage& codePage, Kernels kernels)
{
    HexConversion result;
    result.RawText.assign(UpToFirstZero(bytes, kernels));
    result.Utf8Text = codePage.FromLenientUtf8(result.RawText, kernels);
    return result;
}

}  // namespace

HexConversion ConvertHexText(std::string_view input, const NarrowCodePage& codePage, Kernels kernels)
{
    // Not zero-filled: only the decoded bytes are read.
    DecodeBuffer buffer;
    const std::size_t decoded = DecodeLimitedText(LimitHexText(input), buffer.data(), kernels);
    return RenderBytes({reinterpret_cast<const char*>(buffer.data()), decoded}, codePage, kernels);
}

}  // namespace detail

HexConversion RenderBytes(std::string_view bytes, const NarrowCodePage& codePage)
{
    return detail::RenderBytes(bytes, codePage, detail::BestKernels());
}

HexConversion ConvertHexText(std::string_view input, const NarrowCodePage& codePage)
{
    return detail::ConvertHexText(input, codePage, detail::BestKernels());
}

std::string DecodeHexText(std::string_view input)
{
    detail::DecodeBuffer buffer;
    const std::size_t decoded = detail::DecodeLimitedText(detail::LimitHexText(input), buffer.data(),
                                                          detail::BestKernels());
    return {reinterpret_cast<const char*>(buffer.data()), decoded};
}

}  // namespace lorvane
