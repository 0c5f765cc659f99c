#pragma once

#include <string_view>

namespace lorvane::window {

// A rectangle in pixels. A control's stored bounds are at the designed 96
// pixels per inch, in the client coordinates of its parent; the window's are
// a place on the screen.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// How a control follows its parent's client area.
enum class Align {
    None,    // fixed to the parent's left and top edges, at its stored size
    Top,     // the top strip: the parent's full width, its stored height
    Bottom,  // the bottom strip: the parent's full width, its stored height
    Client,  // all that the strips leave
};

// The tab order of a control that has no place in the order that Tab moves
// the focus in: a flat button, a page.
inline constexpr int NoTabOrder = -1;

// One control of the stored layout. Texts are UTF-8; a caption's "&&" shows
// as one ampersand.
struct ControlLayout {
    std::string_view name;
    std::string_view kind;  // the Qt front end's class for it
    std::string_view parent;
    Bounds bounds;
    Align align = Align::None;
    std::string_view caption;
    std::string_view accessibleName;
    bool enabled = true;
    bool checked = false;
    // Its place among its parent's controls in the order that Tab moves the
    // focus in; NoTabOrder where it has none.
    int tabOrder = NoTabOrder;
};

// The window itself: its caption, its outer bounds on the screen (frame
// included) and the size of its client area at the designed frame.
struct WindowLayout {
    std::string_view name;
    std::string_view caption;
    Bounds outerBounds;
    int clientWidth = 0;
    int clientHeight = 0;
};

}  // namespace lorvane::window
