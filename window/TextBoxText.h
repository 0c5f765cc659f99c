#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvane::window {

// The narrow text that a text box holds, under the rule for setting it.
class TextBoxText {
public:
    [[nodiscard]] const std::string& Value() const { return m_value; }

    // A value equal to the text held changes nothing and gives false. Any
    // other value is taken up to its first zero character and gives true:
    // the box then shows its new text and raises its change event once,
    // before its setter returns. A value with a zero character never equals
    // the text held, so it is always taken anew.
    [[nodiscard]] bool Set(std::string_view value);

private:
    std::string m_value;
};

// A box's selection in the positions of its shown text, from 0 (before the
// first character) to the text's length; the caret stands at `end`.
struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const Selection&, const Selection&) = default;
};

// The caret-to-end step on a box whose shown text is `length` long: the
// selection start set to the length, then the selection length to 1, which
// the end of the text limits. Nothing is selected and the caret stands after
// the last character; the box then brings the caret into view.
[[nodiscard]] Selection CaretToEnd(std::size_t length);

}  // namespace lorvane::window
