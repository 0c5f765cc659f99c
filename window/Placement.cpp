/*
 * Fits the window into the area one axis at a time, each as a start and a length.
 */
#include "window/Placement.h"

#include <algorithm>

namespace lorvane::window {

namespace {

struct Span {
    int start;
    int length;
};

Span SpanWithin(Span span, Span area)
{
    // Shortened first, so that clamp's upper bound is never below its lower one; start 900, length
    // 300 in 0 to 1000 gives start 700.
    const int length = std::min(span.length, area.length);
    return {std::clamp(span.start, area.start, area.start + area.length - length), length};
}

}  // namespace

Bounds PlaceWithin(const Bounds& bounds, const Bounds& area)
{
    const Span horizontal = SpanWithin({bounds.left, bounds.width}, {area.left, area.width});
    const Span vertical = SpanWithin({bounds.top, bounds.height}, {area.top, area.height});
    return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}

}  // namespace lorvane::window
