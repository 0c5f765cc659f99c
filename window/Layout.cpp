/*
 * Computes window geometry and focus order from the stored layout without touching a toolkit.
 * ScaleForFont yields the factor that ArrangeClientArea applies to the strip heights, while
 * TabOrder walks the control tree separately. Nothing here keeps state between calls.
 */
#include "window/Layout.h"

#include <algorithm>
#include <climits>

namespace lorvane::window {

static_assert(stored::Memo1.align == Align::Top && stored::PageControl1.align == Align::Client &&
                  stored::Panel1.align == Align::Bottom,
              "the arrangement is of a top strip, a bottom strip and what lies between");

Scale ScaleForFont(int dpi, int fontHeight, int designedFontHeight)
{
    if (dpi == DesignedDpi) return {};
    // The ratios are compared by cross-multiplying, which avoids integer division: at 120 dpi with
    // heights 17 and 13, 1632 exceeds 1560, so the scale is 17/13; with 16 it would be 120/96.
    if (fontHeight * DesignedDpi > dpi * designedFontHeight) return {fontHeight, designedFontHeight};
    return {dpi, DesignedDpi};
}

namespace {

void AppendInTabOrder(std::span<const ControlLayout* const> controls, std::string_view parent,
                      std::vector<const ControlLayout*>& order)
{
    std::vector<const ControlLayout*> children;
    for (const ControlLayout* control : controls)
        if (control->parent == parent) children.push_back(control);
    // INT_MAX puts controls without a tab order last, and the stable sort keeps those in their
    // given order.
    const auto rank = [](const ControlLayout* c) { return c->tabOrder == NoTabOrder ? INT_MAX : c->tabOrder; };
    std::stable_sort(children.begin(), children.end(),
                     [&](const ControlLayout* a, const ControlLayout* b) { return rank(a) < rank(b); });
    for (const ControlLayout* child : children) {
        if (child->tabOrder != NoTabOrder) order.push_back(child);
        // Recurses even for a child left out above, or the controls inside a page would be lost.
        AppendInTabOrder(controls, child->name, order);
    }
}

}  // namespace

std::vector<const ControlLayout*> TabOrder(std::span<const ControlLayout* const> controls, std::string_view root)
{
    std::vector<const ControlLayout*> order;
    AppendInTabOrder(controls, root, order);
    return order;
}

ClientArrangement ArrangeClientArea(int width, int height, const Scale& scale)
{
    const int top = scale(stored::Memo1.bounds.height);
    const int bottom = scale(stored::Panel1.bounds.height);
    ClientArrangement placed;
    // With strips of 100 and 40 and a height of 120, this gives 140 and the page control gets 0,
    // never a negative height.
    placed.height = std::max(height, top + bottom);
    placed.Memo1 = {0, 0, width, top};
    placed.PageControl1 = {0, top, width, placed.height - top - bottom};
    placed.Panel1 = {0, placed.height - bottom, width, bottom};
    return placed;
}

}  // namespace lorvane::window
