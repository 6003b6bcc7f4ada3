// Section outlines of planes that lie on a face of the grown box with a tilt
// below float precision, or whose normal overflows single precision: some
// cut points then share no face with the rest of the chain. Building the
// outline must still end, and what it keeps must be distinct points of the
// grown box.

#include "model/transform.h"
#include "common/casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct TiltCase {
    const char *what;
    _DREAL3 point, normal;
};

void PrintTo(const TiltCase &c, std::ostream *os) { *os << c.what; }

class ClipPlaneChain : public ::testing::TestWithParam<TiltCase>
{
};

TEST_P(ClipPlaneChain, EndsWithDistinctPointsOfTheGrownBox)
{
    const TiltCase &c = GetParam();
    const float mn[3] = {0, 0, 0}, mx[3] = {1, 1, 1};
    ClipPlane plane;
    plane.point = c.point;
    plane.normal = c.normal;
    plane.buildPolygon(mn, mx);
    ASSERT_GE(plane.count, 1) << c.what;
    ASSERT_NE(nullptr, plane.points) << c.what;
    for (int i = 0; i < plane.count; ++i) {
        for (int k = 0; k < 3; ++k) {
            const float v = plane.points[3 * i + k];
            EXPECT_TRUE(std::isfinite(v)) << c.what << ", point " << i;
            EXPECT_GE(v, -0.1f - 1e-5f) << c.what << ", point " << i;
            EXPECT_LE(v, 1.1f + 1e-5f) << c.what << ", point " << i;
        }
        for (int j = 0; j < i; ++j) {
            const float *a = plane.points + 3 * i, *b = plane.points + 3 * j;
            EXPECT_FALSE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) << c.what << ", points " << j << " and " << i;
        }
    }
    // The same plane again gives the same outline.
    const int first = plane.count;
    plane.buildPolygon(mn, mx);
    EXPECT_EQ(first, plane.count) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipPlaneChain,
    ::testing::Values(TiltCase{"high y face tilted in x and z", {1.1, 1.1, 0.5}, {6.3e-8, -1, -1e-8}},
                      TiltCase{"high y face through an edge, tilted", {1, 1.1, 1}, {7.7e-8, -1, -1e-8}},
                      TiltCase{"high x face tilted", {1.1, 0, 1}, {1, 1e-8, 1e-8}},
                      TiltCase{"high x face tilted the other way", {1.1, 0.5, 1.1}, {-0.999999, -1e-8, -1e-8}},
                      TiltCase{"normal beyond single precision", {-0.1, 0, 1.1}, {1e30, 1e-30, 1e30}},
                      TiltCase{"normal beyond single precision on y", {0, -0.1, 1.1}, {1e-30, 1e30, 1e30}}),
    orvix::test::NameBy<&TiltCase::what>());

}  // namespace
