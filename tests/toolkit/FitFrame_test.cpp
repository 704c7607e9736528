// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window's frame goes on a screen of a given available area.
#include "toolkit/internal/Placement.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

struct Case {
    const char* name;
    QRect stored, available, fitted;
};

class FitFrame : public testing::TestWithParam<Case> {};

TEST_P(FitFrame, PlacesTheFrame)
{
    const Case& c = GetParam();
    EXPECT_EQ(Toolkit::Internal::Placement::FitFrame(c.stored, c.available), c.fitted);
}

// The section windows' stored frames on the screens of today's laptops; the
// available areas leave room for a panel.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitFrame,
    testing::Values(
        Case{"fits_at_1920x1080", {292, 221, 809, 515}, {0, 0, 1920, 1040}, {292, 221, 809, 515}},
        Case{"exactly_fits", {0, 0, 1366, 728}, {0, 0, 1366, 728}, {0, 0, 1366, 728}},
        Case{"too_tall_moves_up", {292, 221, 809, 515}, {0, 0, 1280, 680}, {292, 165, 809, 515}},
        Case{"taller_than_the_screen", {218, 94, 897, 855}, {0, 0, 1366, 728}, {218, 0, 897, 728}},
        Case{"wider_and_taller", {218, 94, 897, 855}, {0, 0, 640, 480}, {0, 0, 640, 480}},
        Case{"off_the_left", {-50, 10, 300, 200}, {0, 0, 800, 600}, {0, 10, 300, 200}},
        Case{"panel_on_top", {100, 0, 300, 200}, {0, 32, 800, 568}, {100, 32, 300, 200}},
        Case{"second_screen", {2000, 100, 600, 900}, {1920, 0, 1280, 800}, {2000, 0, 600, 800}},
        Case{"empty_area_leaves_it", {10, 10, 300, 200}, {}, {10, 10, 300, 200}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
