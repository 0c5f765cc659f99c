#pragma once

#include "window/ControlLayout.h"

// Where the window opens: at its stored outer bounds, a place on the screen,
// wherever they lie whole on it.
namespace lorvane::window {

// The outer bounds, frame included, at which a window stored at `bounds`
// opens whole in `area`, the part of the screen that windows may take, both
// in the screen's own pixels. Bounds that lie within the area are kept; on
// an axis where they reach outside it, the window moves in by as much as it
// takes, and only where it is larger than the area is it cut to the area's
// size, at the area's edge.
[[nodiscard]] Bounds PlaceWithin(const Bounds& bounds, const Bounds& area);

}  // namespace lorvane::window
