#pragma once

#include "window/ControlLayout.h"
#include "window/StoredLayout.h"

#include <span>
#include <string_view>
#include <vector>

// The window's layout: the stored one (window/StoredLayout.h, made from the
// form at build time), how it follows the size of the client area, and how
// it scales on a screen of another resolution.
namespace lorvane::window {

// The layout is made for this many pixels per inch, in the stored font:
// "MS Sans Serif" at 8 points, 11 pixels at that resolution.
inline constexpr int DesignedDpi = 96;
inline constexpr std::string_view StoredFontFamily = "MS Sans Serif";
inline constexpr int StoredFontPointSize = 8;
inline constexpr int DesignedFontPixelSize = 11;

// The factor that stored positions and sizes are multiplied by, each
// rounded to the nearest pixel.
struct Scale {
    int actual = 1;
    int designed = 1;

    [[nodiscard]] constexpr int operator()(int value) const { return (value * actual + designed / 2) / designed; }
    [[nodiscard]] constexpr Bounds operator()(const Bounds& b) const
    {
        return {(*this)(b.left), (*this)(b.top), (*this)(b.width), (*this)(b.height)};
    }

    friend bool operator==(const Scale&, const Scale&) = default;
};

// The scale on a screen of `dpi` pixels per inch, where the stored font's
// text height is `fontHeight` and the designed font's (11 pixels high)
// `designedFontHeight`: the larger of the ratios of the text heights and of
// the resolutions. The style's own measures (check boxes, scroll bars)
// follow the resolution, and a text height that rounds down would leave
// the captions too little room. At DesignedDpi nothing is scaled, whatever
// the heights; a front end need not measure the designed font there.
[[nodiscard]] Scale ScaleForFont(int dpi, int fontHeight, int designedFontHeight);

// Where the window's three strips go in a client area `width` wide and
// `height` high: Memo1 along the top and Panel1 along the bottom at their
// stored heights, scaled; PageControl1 takes what lies between. An area
// lower than the two strips together keeps that height, with a page control
// of no height: `height` is then more than the area's, and the window shows
// a vertical scroll bar over the whole arrangement (never a horizontal one).
struct ClientArrangement {
    Bounds Memo1;
    Bounds PageControl1;
    Bounds Panel1;
    int height = 0;
};

[[nodiscard]] ClientArrangement ArrangeClientArea(int width, int height, const Scale& scale = {});

// The controls with a tab order, in the order that Tab moves the focus
// through them: from the window `root` down, each parent's controls by
// their tab order, each before the controls inside it. A control without
// one (a page) is left out, and the controls inside it stand where it
// stands, after its siblings with one. Which of them take the focus
// themselves (not the bar) is each toolkit's own, and so is passing over
// those hidden or disabled.
[[nodiscard]] std::vector<const ControlLayout*> TabOrder(std::span<const ControlLayout* const> controls =
                                                             stored::Controls,
                                                         std::string_view root = stored::TfmMain.name);

}  // namespace lorvane::window
