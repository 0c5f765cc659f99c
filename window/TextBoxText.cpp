/*
 * Applies the rule for setting a box's text and works out the caret's place after it.
 */
#include "window/TextBoxText.h"

#include "core/NarrowText.h"

#include <algorithm>

namespace lorvane::window {

bool TextBoxText::Set(std::string_view value)
{
    if (value == m_value) return false;
    m_value.assign(UpToFirstZero(value));
    return true;
}

Selection CaretToEnd(std::size_t length)
{
    const std::size_t start = length;
    // The one character asked for is cut off by the text's end: length 5 gives 5 to 5.
    return {start, std::min(start + 1, length)};
}

}  // namespace lorvane::window
