/*
 * Checks the index comparators and the colour conversions, mostly through tables of inputs with
 * expected results. A table row becomes one test: the parameterised body reads it with GetParam(),
 * and the instantiation supplies the rows and their names. Comparators are run in both directions
 * and then inside a real qsort. The hue conversions are checked against fixed colours and then
 * against each other. The index colours are judged through rgbToHue, so an error there shows up in
 * the IndexColor tests too.
 */
#include "model/colorconv.h"
#include "common/casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <vector>

namespace {

// One pair of index records and the result cmp must give for them. The comparator gets bare
// pointers from data(), so a and b must each hold as many ints as it reads; the keyed rows carry
// the key right after the indices.
struct CompareCase
{
    const char *what;
    int (*cmp)(const void *, const void *);
    std::vector<int> a, b;
    // Compared exactly, so a comparator must return -1, 0 or 1 and not just a value of the right
    // sign.
    int expected;
};

class Comparators : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(Comparators, OrderIgnoresVertexOrder)
{
    const CompareCase &c = GetParam();
    EXPECT_EQ(c.expected, c.cmp(c.a.data(), c.b.data())) << c.what;
    // qsort needs a consistent order, so exchanging the arguments must negate the result; an
    // expected 0 stays 0.
    EXPECT_EQ(-c.expected, c.cmp(c.b.data(), c.a.data())) << c.what << " (swapped)";
}

// With vertex order ignored, {1, 2, 3} and {2, 1, 4} differ just in 3 against 4, hence -1. In the
// keyed rows the key decides once the indices tie, and the ints behind it do not count. INT_MIN
// against INT_MAX fails for a comparator that subtracts, since the difference overflows.
INSTANTIATE_TEST_SUITE_P(
    Table, Comparators,
    ::testing::Values(
        CompareCase{"int less", compareInt, {3}, {7}, -1},
        CompareCase{"int equal", compareInt, {-2}, {-2}, 0},
        CompareCase{"int extremes", compareInt, {INT_MIN}, {INT_MAX}, -1},
        CompareCase{"edge reversed", compareEdge, {4, 9}, {9, 4}, 0},
        CompareCase{"edge second index", compareEdge, {4, 9}, {10, 4}, -1},
        CompareCase{"triangle rotated", compareTriangle, {3, 1, 2}, {2, 3, 1}, 0},
        CompareCase{"triangle mirrored", compareTriangle, {3, 1, 2}, {1, 3, 2}, 0},
        CompareCase{"triangle differs last", compareTriangle, {1, 2, 3}, {2, 1, 4}, -1},
        CompareCase{"triangle ignores trailing ints", compareTriangle, {1, 2, 3, 50}, {3, 2, 1, 7}, 0},
        CompareCase{"quad rotated", compareQuad, {5, 6, 7, 8}, {8, 5, 6, 7}, 0},
        CompareCase{"quad differs", compareQuad, {5, 6, 7, 9}, {8, 5, 6, 7}, 1},
        CompareCase{"keyed triangle by key", compareTriangleKeyed, {3, 1, 2, 5, 0, 0}, {1, 2, 3, 7, 0, 0}, -1},
        CompareCase{"keyed triangle same key, other tail", compareTriangleKeyed, {3, 1, 2, 5, 100, 9},
                    {1, 2, 3, 5, 101, 2}, 0},
        CompareCase{"keyed triangle indices first", compareTriangleKeyed, {1, 2, 4, 0, 0, 0}, {1, 2, 3, 9, 0, 0},
                    1},
        CompareCase{"keyed quad by key", compareQuadKeyed, {4, 3, 2, 1, 2, 0, 0}, {1, 2, 3, 4, 1, 0, 0}, 1},
        CompareCase{"keyed quad equal", compareQuadKeyed, {4, 3, 2, 1, 2, 0, 0}, {2, 3, 4, 1, 2, 8, 8}, 0}),
    orvix::test::NameBy<&CompareCase::what>());

// Sorting with the comparator brings every copy of a face together,
// whatever vertex each copy starts with.
TEST(Comparators, QsortGroupsDuplicateFaces)
{
    // Three copies of 1-2-3, one of 4-5-6 and two of 7-8-9, so the sorted groups take places 0 to
    // 2, 3, and 4 to 5.
    int faces[][3] = {{7, 8, 9}, {1, 2, 3}, {9, 7, 8}, {3, 1, 2}, {4, 5, 6}, {2, 3, 1}};
    qsort(faces, 6, sizeof faces[0], compareTriangle);
    for (int i = 0; i + 1 < 6; ++i)
        EXPECT_LE(compareTriangle(faces[i], faces[i + 1]), 0);
    EXPECT_EQ(0, compareTriangle(faces[0], faces[2]));
    EXPECT_NE(0, compareTriangle(faces[2], faces[3]));
}

struct HsvCase
{
    // Listed in the argument order of hsvToRgb. Hue is in degrees and may lie outside 0..360; the
    // other two are in 0..1.
    float hue, value, saturation;
    float r, g, b;
};

// For hue 90, value 0.8 and saturation 0.5 the lowest component is 0.8 * (1 - 0.5) = 0.4, and red,
// halfway from yellow to green, is 0.6. Hues wrap by full turns: -420 + 720 = 300, which is
// magenta.
class HsvToRgb : public ::testing::TestWithParam<HsvCase>
{
};

TEST_P(HsvToRgb, Components)
{
    const HsvCase &c = GetParam();
    // -1 is no valid component, so an output left unwritten fails.
    float r = -1, g = -1, b = -1;
    hsvToRgb(c.hue, c.value, c.saturation, &r, &g, &b);
    EXPECT_NEAR(c.r, r, 1e-5) << "hue " << c.hue << " value " << c.value << " saturation " << c.saturation;
    EXPECT_NEAR(c.g, g, 1e-5) << "hue " << c.hue;
    EXPECT_NEAR(c.b, b, 1e-5) << "hue " << c.hue;
}

// The argument order is hue, value, saturation: the cases with value and
// saturation apart from each other fail when the two are swapped.
INSTANTIATE_TEST_SUITE_P(Table, HsvToRgb,
                         ::testing::Values(HsvCase{0, 1, 1, 1, 0, 0}, HsvCase{60, 1, 1, 1, 1, 0},
                                           HsvCase{120, 1, 1, 0, 1, 0}, HsvCase{180, 1, 1, 0, 1, 1},
                                           HsvCase{240, 1, 1, 0, 0, 1}, HsvCase{300, 1, 1, 1, 0, 1},
                                           HsvCase{30, 1, 1, 1, 0.5f, 0}, HsvCase{420, 1, 1, 1, 1, 0},
                                           HsvCase{-60, 1, 1, 1, 0, 1}, HsvCase{-420, 1, 1, 1, 0, 1},
                                           HsvCase{720, 1, 1, 1, 0, 0}, HsvCase{240, 0.9f, 1, 0, 0, 0.9f},
                                           HsvCase{0, 0.5f, 0, 0.5f, 0.5f, 0.5f},
                                           HsvCase{90, 0.8f, 0.5f, 0.6f, 0.8f, 0.4f}),
    [](const auto &info) {
        // Googletest wants unique names within a table. Hue 240 occurs twice, with value 1 and
        // 0.9, so the hue alone would not do.
        const auto &c = info.param;
        return orvix::test::caseName("h", c.hue, "s", c.saturation, "v", c.value);
    });

TEST(HsvToRgb, NonFiniteHueGivesAColour)
{
    float r = -1, g = -1, b = -1;
    // No particular colour is expected for NaN. The range checks also reject NaN components, as
    // comparisons with NaN are false.
    hsvToRgb(std::numeric_limits<float>::quiet_NaN(), 1, 1, &r, &g, &b);
    for (float c : {r, g, b}) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 1);
    }
}

struct HueCase
{
    float r, g, b, hue;
};

class RgbToHue : public ::testing::TestWithParam<HueCase>
{
};

TEST_P(RgbToHue, Degrees)
{
    const HueCase &c = GetParam();
    EXPECT_NEAR(c.hue, rgbToHue(c.r, c.g, c.b), 1e-3) << c.r << " " << c.g << " " << c.b;
}

// Hues come out from 0 up to 360: red with half blue would be -30 and is expected as 330. Grey has
// no hue, and 0 stands for it.
INSTANTIATE_TEST_SUITE_P(Table, RgbToHue,
                         ::testing::Values(HueCase{1, 0, 0.5f, 330}, HueCase{0.2f, 0.2f, 0.2f, 0},
                                           HueCase{1, 0, 0, 0}, HueCase{1, 1, 0, 60}, HueCase{0, 1, 0, 120},
                                           HueCase{0, 1, 1, 180}, HueCase{0, 0, 1, 240},
                                           HueCase{1, 0, 1, 300}, HueCase{1, 0.5f, 0, 30}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("rgb", c.r, c.g, c.b);
    });

// Every hue survives the round trip through RGB.
TEST(RgbToHue, InvertsHsvToRgb)
{
    // Stops at 345, because 360 is the same red as 0 and would come back as 0.
    for (int hue = 0; hue < 360; hue += 15) {
        float r, g, b;
        hsvToRgb(float(hue), 1, 1, &r, &g, &b);
        EXPECT_NEAR(hue, rgbToHue(r, g, b), 1e-3) << hue;
    }
}

// Expected colour for one index. From 7 on, the rows fit groups that double in size (7..12,
// 13..24, 25..48): group n starts after 3 * 2^n, spreads its hues evenly over 240 degrees and has
// value 0.5 + 0.5 / n. Index 700 is in group 7, after 384, so its hue is (700 - 384 - 0.5) * 240 /
// 384 = 197.1875.
struct IndexCase
{
    int index;
    float hue;    // degrees 0..360
    float value;  // brightest component
};

class IndexColor : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(IndexColor, HueAndValue)
{
    const IndexCase &c = GetParam();
    unsigned char rgba[4] = {1, 2, 3, 4};
    indexColor(c.index, 0.5f, rgba);
    const float r = rgba[0] / 255.0f, g = rgba[1] / 255.0f, b = rgba[2] / 255.0f;
    // The components have been reduced to bytes, so a difference of one step, 1/255, is allowed.
    EXPECT_NEAR(c.value, std::max({r, g, b}), 1.0 / 255 + 1e-6) << "index " << c.index;
    float dh = std::abs(rgbToHue(r, g, b) - c.hue);
    // Hue is circular: 359 against 0 is 1 degree apart, not 359.
    dh = std::min(dh, 360 - dh);
    EXPECT_LT(dh, 1.5f) << "index " << c.index << " hue " << rgbToHue(r, g, b);
    // 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(127, rgba[3]);
}

// 700 lies beyond 384, where an integer hue step would be 0 (all red); the
// last two are near the int limit, where doubling the base overflows.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexColor,
    ::testing::Values(IndexCase{-5, 0, 1}, IndexCase{0, 0, 1}, IndexCase{1, 0, 1}, IndexCase{2, 80, 1},
                      IndexCase{3, 160, 1}, IndexCase{4, 260, 1}, IndexCase{5, 300, 1}, IndexCase{7, 20, 1},
                      IndexCase{12, 220, 1}, IndexCase{13, 10, 0.75f}, IndexCase{24, 230, 0.75f},
                      IndexCase{25, 5, 0.5f / 3 + 0.5f}, IndexCase{48, 235, 0.5f / 3 + 0.5f},
                      IndexCase{700, 197.1875f, 0.5f / 7 + 0.5f},
                      IndexCase{2000000000, 58.0232f, 0.5f / 29 + 0.5f},
                      IndexCase{INT_MAX, 80.0f, 0.5f / 29 + 0.5f}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("index", c.index);
    });

TEST(IndexColor, LowIndicesArePureRedAndAlphaIsTruncated)
{
    for (int index : {0, 1}) {
        unsigned char rgba[4];
        indexColor(index, 1.0f, rgba);
        EXPECT_EQ(255, rgba[0]);
        EXPECT_EQ(0, rgba[1]);
        EXPECT_EQ(0, rgba[2]);
        EXPECT_EQ(255, rgba[3]);
    }
    unsigned char rgba[4];
    // 0.999 * 255 is about 254.7, which rounding would turn into 255.
    indexColor(2, 0.999f, rgba);
    EXPECT_EQ(254, rgba[3]);
}

}  // namespace
