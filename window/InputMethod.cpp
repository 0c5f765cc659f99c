/*
 * Chooses a keyboard layout by its index when the focus moves; making it active is left to the
 * caller.
 */
#include "window/InputMethod.h"

#include <algorithm>
#include <iterator>

namespace lorvane::window {

std::optional<std::size_t> LayoutOnFocusChange(FocusChange change, bool doubleByteCodePage,
                                               std::span<const std::u16string> layoutNames, std::size_t defaultLayout,
                                               std::u16string_view inputMethod)
{
    if (!doubleByteCodePage) return std::nullopt;
    if (change == FocusChange::Lost) return defaultLayout;
    // Tested before the search, so that an earlier layout of the same name is not chosen over the
    // default; the bound check covers a default outside the list.
    if (defaultLayout < layoutNames.size() && layoutNames[defaultLayout] == inputMethod) return std::nullopt;
    const auto named = std::find(layoutNames.begin(), layoutNames.end(), inputMethod);
    if (named == layoutNames.end()) return defaultLayout;
    return static_cast<std::size_t>(std::distance(layoutNames.begin(), named));
}

}  // namespace lorvane::window
