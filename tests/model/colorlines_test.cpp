#include "model/basicclass.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/colorscale.h"

#include "common/casename.h"
#include "common/glcontext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct P3
{
    float x, y, z;
};

// A zone of display triangles with the given texture coordinates.
void setTriangles(BasicClass &z, const std::vector<P3> &corners, const std::vector<float> &t)
{
    free(z.triangleVertices);
    free(z.texCoords);
    z.triangleVertexCount = int(corners.size());
    z.triangleVertices = static_cast<float *>(malloc(sizeof(float) * 3 * corners.size()));
    std::memcpy(z.triangleVertices, corners.data(), sizeof(float) * 3 * corners.size());
    z.texCoords = static_cast<float *>(malloc(sizeof(float) * t.size()));
    std::memcpy(z.texCoords, t.data(), sizeof(float) * t.size());
}

const P3 A{0, 0, 0}, B{1, 0, 0}, C{0, 1, 0};
const float nanf_ = std::numeric_limits<float>::quiet_NaN();

P3 lineVertex(const BasicClass &z, int i)
{
    return {z.colorLines[3 * i], z.colorLines[3 * i + 1], z.colorLines[3 * i + 2]};
}

void expectPoint(P3 expected, P3 actual, const std::string &what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-6) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-6) << what;
}

// Each test runs in its own working folder, since "iso.off" goes there.
class ColourLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        folder = orvix::test::tempDir();
        ASSERT_TRUE(QDir::setCurrent(folder));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString isoText() const
    {
        QFile f(folder + QStringLiteral("/iso.off"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringLiteral("<none>");
        return QString::fromLatin1(f.readAll());
    }

    QString previous, folder;
    BasicClass zone;
};

struct IsoCase
{
    const char *what;
    float t[3];
    double value;
    int segments;
    P3 first, second;
};

void PrintTo(const IsoCase &c, std::ostream *os)
{
    *os << c.what;
}

class IsoLineOfOneTriangle : public ColourLines, public ::testing::WithParamInterface<IsoCase>
{
};

// Corners A (0,0,0), B (1,0,0), C (0,1,0); the segment comes out in the
// orientation fixed by the lowest corner.
TEST_P(IsoLineOfOneTriangle, Segment)
{
    const IsoCase &c = GetParam();
    setTriangles(zone, {A, B, C}, {c.t[0], c.t[1], c.t[2]});
    zone.generateIsoLine(c.value);
    ASSERT_EQ(2 * c.segments, zone.colorLineVertexCount) << c.what;
    if (c.segments == 0)
        return;
    expectPoint(c.first, lineVertex(zone, 0), std::string(c.what) + " first");
    expectPoint(c.second, lineVertex(zone, 1), std::string(c.what) + " second");
    for (int v = 0; v < 2; ++v) {
        const unsigned char *rgba = zone.colorLineColors + 4 * v;
        EXPECT_EQ(0, rgba[0]);
        EXPECT_EQ(0, rgba[2]);
        EXPECT_EQ(1, rgba[3]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IsoLineOfOneTriangle,
    ::testing::Values(IsoCase{"inside, lowest corner first", {0, 1, 0.5f}, 0.25, 1, {0.25f, 0, 0}, {0, 0.5f, 0}},
                      IsoCase{"inside, lowest corner second", {1, 0, 0.5f}, 0.25, 1, {0.5f, 0.5f, 0}, {0.75f, 0, 0}},
                      IsoCase{"through the middle corner", {0.5f, 0, 1}, 0.5, 1, {0.5f, 0.5f, 0}, {0, 0, 0}},
                      IsoCase{"at the lowest corner", {0, 1, 0.5f}, 0.0, 1, {0, 0, 0}, {0, 0, 0}},
                      IsoCase{"at the highest corner", {0, 0, 1}, 1.0, 1, {0, 1, 0}, {0, 1, 0}},
                      IsoCase{"all three equal", {0.3f, 0.3f, 0.3f}, 0.3f, 1, {0, 0, 0}, {0, 1, 0}},
                      IsoCase{"below the triangle", {0, 0.1f, 0.2f}, 0.5, 0, {}, {}},
                      IsoCase{"non-finite first coordinate", {nanf_, 0.1f, 0.9f}, 0.5, 0, {}, {}},
                      IsoCase{"non-finite middle coordinate", {0.1f, nanf_, 0.9f}, 0.5, 0, {}, {}}),
    orvix::test::NameBy<&IsoCase::what>());

TEST_F(ColourLines, IsoOffHoldsOneDegenerateTrianglePerSegment)
{
    std::vector<P3> corners;
    std::vector<float> t;
    for (int i = 0; i < 10; ++i) {
        corners.insert(corners.end(), {{float(i), 0, 0}, {float(i) + 1, 0, 0}, {float(i), 1, 0}});
        t.insert(t.end(), {0, 1, 0.5f});
    }
    corners.insert(corners.end(), {A, B, C});  // not crossed
    t.insert(t.end(), {0.6f, 0.7f, 0.8f});
    setTriangles(zone, corners, t);
    zone.generateIsoLine(0.25);
    ASSERT_EQ(20, zone.colorLineVertexCount);

    const QStringList lines = isoText().split(QLatin1Char('\n'));
    ASSERT_EQ(1 + 1 + 20 + 10 + 1, lines.size()) << isoText().toStdString();
    EXPECT_EQ(QStringLiteral("OFF"), lines[0]);
    EXPECT_EQ(QStringLiteral("20 10 0"), lines[1]);
    for (int v = 0; v < 20; ++v) {
        const QStringList xyz = lines[2 + v].split(QLatin1Char(' '));
        ASSERT_EQ(3, xyz.size()) << lines[2 + v].toStdString();
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(zone.colorLines[3 * v + k], xyz[k].toFloat()) << v;
    }
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(QStringLiteral("3 %1 %1 %2").arg(2 * f).arg(2 * f + 1), lines[22 + f]);
    EXPECT_TRUE(lines.last().isEmpty());
}

// The bytes of "iso.off": numbers in the writers' form (scientific, eight
// decimals), signs and exponents of every size, LF line ends.
TEST_F(ColourLines, IsoOffBytes)
{
    setTriangles(zone, {{-1.5f, 2, 1e-7f}, {3, 0, 123456.7f}, {0.1f, -4, 0}}, {0, 1, 0.5f});
    zone.generateIsoLine(0.25);
    ASSERT_EQ(2, zone.colorLineVertexCount);
    EXPECT_EQ("OFF\n2 1 0\n"
              "-3.75000000e-01 1.50000000e+00 3.08641758e+04\n"
              "-6.99999988e-01 -1.00000000e+00 5.00000006e-08\n"
              "3 0 0 1\n",
              isoText().toStdString());
}

// An outside OFF reader takes the file as it is, also when it is empty.
TEST_F(ColourLines, IsoOffReadsBackInMeshio)
{
    const QString script = QStringLiteral(
        "import meshio\n"
        "m = meshio.read('iso.off')\n"
        "faces = [f for c in m.cells for f in c.data.tolist()]\n"
        "print(len(m.points), len(faces), faces[1] if faces else None)\n");
    std::vector<P3> corners;
    std::vector<float> t;
    for (int i = 0; i < 3; ++i) {
        corners.insert(corners.end(), {{float(i), 0, 0}, {float(i) + 1, 0, 0}, {float(i), 1, 0}});
        t.insert(t.end(), {0, 1, 0.5f});
    }
    struct Case
    {
        double value;
        const char *expected;
    };
    for (const Case &c : {Case{0.25, "6 3 [2, 2, 3]"}, Case{5.0, "0 0 None"}}) {
        setTriangles(zone, corners, t);
        zone.generateIsoLine(c.value);
        QString out;
        ASSERT_EQ(0, orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), {QStringLiteral("-c"), script}, &out))
            << out.toStdString();
        EXPECT_EQ(QString::fromLatin1(c.expected), out.trimmed()) << c.value;
    }
}

TEST_F(ColourLines, IsoOffIsRewrittenWhenNothingIsCrossed)
{
    setTriangles(zone, {A, B, C}, {0, 1, 0.5f});
    zone.generateIsoLine(0.5);
    setTriangles(zone, {A, B, C}, {0, 0.1f, 0.2f});
    zone.generateIsoLine(0.5);
    EXPECT_EQ(0, zone.colorLineVertexCount);
    EXPECT_EQ(QStringLiteral("OFF\n0 0 0\n"), isoText());
}

// Grids and zones without a shown function have no texture coordinates:
// they keep what they have and write nothing.
TEST_F(ColourLines, ZonesWithoutTextureCoordinatesAreLeftAlone)
{
    setTriangles(zone, {A, B, C}, {0, 1, 0.5f});
    free(zone.texCoords);
    zone.texCoords = nullptr;
    zone.generateIsoLine(0.5);
    zone.generateLines(9, 9, 255, 0.8f);
    EXPECT_EQ(0, zone.colorLineVertexCount);
    EXPECT_EQ(nullptr, zone.colorLines);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/iso.off")));
}

struct BandCase
{
    const char *what;
    float t[3];
    int width;
    int segments;
};

void PrintTo(const BandCase &c, std::ostream *os)
{
    *os << c.what;
}

class BandsOfOneTriangle : public ColourLines, public ::testing::WithParamInterface<BandCase>
{
};

// One segment per band boundary crossed; texture coordinates outside 0..1
// count as the ends of the scale, and non-finite ones give no lines.
TEST_P(BandsOfOneTriangle, SegmentCount)
{
    const BandCase &c = GetParam();
    setTriangles(zone, {A, B, C}, {c.t[0], c.t[1], c.t[2]});
    zone.generateLines(c.width, 9, 255, 0.8f);
    EXPECT_EQ(2 * c.segments, zone.colorLineVertexCount) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BandsOfOneTriangle,
                         ::testing::Values(BandCase{"full range", {0, 1, 0.5f}, 9, 9},
                                           BandCase{"one band", {0.12f, 0.25f, 0.15f}, 9, 1},
                                           BandCase{"inside one band", {0.12f, 0.13f, 0.14f}, 9, 0},
                                           BandCase{"all equal", {0.5f, 0.5f, 0.5f}, 9, 0},
                                           BandCase{"wide scale", {0, 1, 0.5f}, 100, 100},
                                           BandCase{"beyond the ends", {-3, 5, 0}, 9, 9},
                                           BandCase{"huge", {0, 1e30f, 0}, 9, 9},
                                           BandCase{"NaN", {0, nanf_, 1}, 9, 0},
                                           BandCase{"no colours", {0, 1, 0.5f}, 0, 0}),
    orvix::test::NameBy<&BandCase::what>());

// t = (0, 1, 0.5) at A, B, C with 9 colours: levels 1/9 .. 9/9 start on
// A-B; the first four end on A-C (t 0 .. 0.5), the other five on C-B.
TEST_F(ColourLines, BandEndpointsAndColours)
{
    setTriangles(zone, {A, B, C}, {0, 1, 0.5f});
    zone.generateLines(9, 9, 200.9f, 0.8f);
    ASSERT_EQ(18, zone.colorLineVertexCount);
    for (int j = 0; j < 9; ++j) {
        const float c = (j + 1) / 9.0f;
        expectPoint({c, 0, 0}, lineVertex(zone, 2 * j), "level " + std::to_string(j) + " on A-B");
        const P3 second = c <= 0.5f ? P3{0, 2 * c, 0} : P3{2 * c - 1, 2 - 2 * c, 0};
        expectPoint(second, lineVertex(zone, 2 * j + 1), "level " + std::to_string(j) + " second end");
    }
    // Level 1/9 lies between the blue of hue 240 and the hue 210 below it;
    // level 9/9 between hue 0 and -30 (wrapping to 330).
    struct Colour
    {
        int segment;
        int rgb[3];
    };
    for (const Colour &k : {Colour{0, {0, 51, 204}}, Colour{8, {204, 0, 51}}}) {
        for (int end = 0; end < 2; ++end) {
            const unsigned char *rgba = zone.colorLineColors + 4 * (2 * k.segment + end);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(k.rgb[i], rgba[i], 1) << "segment " << k.segment << " component " << i;
            EXPECT_EQ(200, rgba[3]);
        }
    }
}

// A palette shorter than the scale repeats its colours down the levels, and
// one of fewer than two colours counts as two (as in the colour scale), so
// that it neither divides by zero nor loops.  With t = (0, 1, 0.5) and 9
// colours segment j is level j + 1, coloured by K = 8 - j reduced below the
// palette size: the mean of the hues K x 240 / (p - 1) and (K - 1) x 240 /
// (p - 1) at full brightness and saturation.
TEST_F(ColourLines, PaletteSizesTerminate)
{
    using Rgb = std::array<int, 3>;
    const Rgb yellow{127, 127, 0}, magenta{127, 0, 127}, cyan{0, 127, 127};
    // Two colours: K even is red with green (hue -240), K odd blue with red.
    const std::vector<Rgb> two{yellow, magenta};
    // Three: K mod 3 = 2, 1, 0 is blue with green, green with red, red with blue.
    const std::vector<Rgb> three{cyan, yellow, magenta};
    const struct
    {
        int palette;
        const std::vector<Rgb> &cycle;
    } cases[] = {{2, two}, {1, two}, {0, two}, {-4, two}, {3, three}};
    setTriangles(zone, {A, B, C}, {0, 1, 0.5f});
    for (const auto &c : cases) {
        zone.generateLines(9, c.palette, 255, 1);
        ASSERT_EQ(18, zone.colorLineVertexCount) << c.palette;
        for (int j = 0; j < 9; ++j) {
            const Rgb &expected = c.cycle[j % c.cycle.size()];
            for (int end = 0; end < 2; ++end) {
                const unsigned char *rgba = zone.colorLineColors + 4 * (2 * j + end);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(expected[i], rgba[i], 1)
                        << "palette " << c.palette << " segment " << j << " component " << i;
                EXPECT_EQ(255, rgba[3]);
            }
        }
    }
}

// The model hands the scale's colour count, palette size, alpha and
// brightness to every mesh and then every grid, in that order of arguments:
// 4 colours give 4 levels, palette 3 repeats K = 3, 2, 1, 0 as 0, 2, 1, 0,
// alpha 200 is the fourth byte and brightness 0.5 halves the hues.
TEST_F(ColourLines, ModelLinesReachEveryZoneWithTheScalesValues)
{
    ModelClass model;
    MeshClass *mesh = new MeshClass();
    GridClass *grid = new GridClass();
    model.meshes = {mesh};
    model.grids = {grid};
    setTriangles(*mesh, {A, B, C}, {0, 1, 0.5f});
    setTriangles(*grid, {A, B, C}, {1, 0, 0.5f});
    ColorScale scale;
    scale.colorCount = 4;
    scale.paletteSize = 3;
    scale.alpha = 200;
    scale.isolineValue = 0.5;
    model.generateColorLines(&scale);
    const int rgb[4][3] = {{63, 0, 63}, {0, 63, 63}, {63, 63, 0}, {63, 0, 63}};
    for (BasicClass *zone : model.allZones()) {
        ASSERT_EQ(8, zone->colorLineVertexCount);
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(rgb[j][i], zone->colorLineColors[8 * j + i], 1) << "segment " << j << " component " << i;
            EXPECT_EQ(200, zone->colorLineColors[8 * j + 3]);
        }
    }
    expectPoint({0.25f, 0, 0}, lineVertex(*mesh, 0), "mesh, first level on A-B");
    expectPoint({0.75f, 0, 0}, lineVertex(*grid, 0), "grid, first level on B-A");

    // One isoline per zone; "iso.off" is rewritten by each, so the grid's,
    // written last, remains.
    model.generateIsoLines(0.25);
    ASSERT_EQ(2, mesh->colorLineVertexCount);
    ASSERT_EQ(2, grid->colorLineVertexCount);
    expectPoint({0.25f, 0, 0}, lineVertex(*mesh, 0), "mesh isoline");
    expectPoint({0, 0.5f, 0}, lineVertex(*mesh, 1), "mesh isoline");
    expectPoint({0.5f, 0.5f, 0}, lineVertex(*grid, 0), "grid isoline");
    expectPoint({0.75f, 0, 0}, lineVertex(*grid, 1), "grid isoline");
    EXPECT_EQ(QStringLiteral("OFF\n2 1 0\n5.00000000e-01 5.00000000e-01 0.00000000e+00\n"
                             "7.50000000e-01 0.00000000e+00 0.00000000e+00\n3 0 0 1\n"),
              isoText());

    model.clearColorLines();
    for (BasicClass *zone : model.allZones()) {
        EXPECT_EQ(0, zone->colorLineVertexCount);
        EXPECT_EQ(nullptr, zone->colorLines);
        EXPECT_EQ(nullptr, zone->colorLineColors);
    }
}

// Every endpoint of every band or isoline segment lies in its triangle, for
// any texture coordinates, including ones outside 0..1 and NaN.
TEST_F(ColourLines, RandomTrianglesKeepEndpointsInside)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-2, 2), tex(-0.5f, 1.5f);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int i = 0; i < 2000; ++i) {
        const P3 p0{coord(rng), coord(rng), 0}, p1{coord(rng), coord(rng), 0}, p2{coord(rng), coord(rng), 0};
        float t[3];
        for (float &v : t)
            v = pick(rng) == 0 ? nanf_ : (pick(rng) == 1 ? 0.5f : tex(rng));
        setTriangles(zone, {p0, p1, p2}, {t[0], t[1], t[2]});
        const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        if (std::fabs(area) < 1e-3)
            continue;
        const auto inside = [&](P3 q) {
            const double a = ((p1.x - q.x) * (p2.y - q.y) - (p2.x - q.x) * (p1.y - q.y)) / area;
            const double b = ((p2.x - q.x) * (p0.y - q.y) - (p0.x - q.x) * (p2.y - q.y)) / area;
            const double c = 1 - a - b;
            return a > -1e-4 && b > -1e-4 && c > -1e-4;
        };
        zone.generateLines(1 + pick(rng) * 3, 2 + pick(rng), 255, 0.8f);
        for (int v = 0; v < zone.colorLineVertexCount; ++v)
            ASSERT_TRUE(inside(lineVertex(zone, v))) << "bands, case " << i << " vertex " << v;
        zone.generateIsoLine(tex(rng));
        ASSERT_LE(zone.colorLineVertexCount, 2);
        for (int v = 0; v < zone.colorLineVertexCount; ++v)
            ASSERT_TRUE(inside(lineVertex(zone, v))) << "isoline, case " << i << " vertex " << v;
    }
}

}  // namespace
