#include "window/Placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lorvane::window;

struct PlaceCase {
    const char* name;
    Bounds area;
    Bounds stored;
    Bounds placed;
};

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, OpensWholeInTheAreaMovingInBeforeItShrinks)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceWithin(c.stored, c.area), c.placed);
}

// The stored bounds at 96 and at 192 pixels per inch (702 x 500), on screens
// of 1280 x 800 and 1920 x 1080, a panel along the top of one; a second
// screen to the right of a first; a screen smaller than the window.
INSTANTIATE_TEST_SUITE_P(
    Placement, Place,
    testing::Values(
        PlaceCase{"fits", {0, 0, 1280, 800}, {589, 331, 351, 250}, {589, 331, 351, 250}},
        PlaceCase{"fits_exactly_at_the_far_edges", {0, 0, 940, 581}, {589, 331, 351, 250}, {589, 331, 351, 250}},
        PlaceCase{"past_the_right_and_bottom", {0, 0, 1280, 800}, {589, 331, 702, 500}, {578, 300, 702, 500}},
        PlaceCase{"past_the_bottom_alone", {0, 0, 1920, 1080}, {589, 631, 702, 500}, {589, 580, 702, 500}},
        PlaceCase{"above_a_panels_edge", {0, 30, 1920, 1050}, {589, 10, 351, 250}, {589, 30, 351, 250}},
        PlaceCase{"left_of_the_area", {1280, 0, 1920, 1080}, {589, 331, 351, 250}, {1280, 331, 351, 250}},
        PlaceCase{"wider_than_the_area", {0, 0, 640, 480}, {589, 331, 702, 400}, {0, 80, 640, 400}},
        PlaceCase{"larger_than_the_area", {0, 24, 640, 456}, {589, 331, 702, 500}, {0, 24, 640, 456}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
