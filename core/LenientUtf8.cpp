/*
 * Passes the lenient UTF-8 reading on to the detail decoder, whose preconditions hold unchanged.
 */
#include "core/LenientUtf8.h"

#include "core/detail/Utf8.h"

namespace lorvane {

std::optional<std::u16string_view> ReadLenientUtf8(std::string_view bytes, std::span<char16_t> units)
{
    return detail::DecodeUtf8Units(bytes, units);
}

}  // namespace lorvane
