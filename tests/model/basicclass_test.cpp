/*
 * Fills BasicClass zones by hand, calls one method and compares the public fields; the later tests
 * draw the zone and compare pixels. The first part creates no GL context and so leaves
 * displayListBase at 0 by the time a zone is destroyed. The drawing tests share a fixture that
 * reserves five display lists, prepares the colour scale and checks on the way out that the lists
 * are gone. A typical one sets the view state, rebuilds the lists, draws into a 64 x 64 view and
 * sorts the pixels read back into a few hues.
 */
#include "model/basicclass.h"

#include "common/casename.h"
#include "common/glcontext.h"
#include "model/colorscale.h"
#include "model/viewsettings.h"

#include <gtest/gtest.h>

#include <QGLWidget>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Zone arrays are malloc blocks that are released with free, so test data must be allocated the
// same way and not with new. The memcpy limits T to trivially copyable types.
template <typename T>
T *mallocCopy(const std::vector<T> &v)
{
    T *p = static_cast<T *>(malloc(sizeof(T) * v.size()));
    std::memcpy(p, v.data(), sizeof(T) * v.size());
    return p;
}

// Builds the two-level layout of vertexFunctions: an array of pointers, each to its own block,
// read as [function][vertex].
double **functionsOf(const std::vector<std::vector<double>> &fs)
{
    double **out = static_cast<double **>(calloc(fs.size(), sizeof(double *)));
    for (size_t f = 0; f < fs.size(); ++f)
        out[f] = mallocCopy(fs[f]);
    return out;
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(ZoneBase, ConstructorAndInitMembersKeepColoursAndListBase)
{
    BasicClass z;
    EXPECT_FLOAT_EQ(0.75f, z.frontColor.b);
    EXPECT_FLOAT_EQ(0.75f, z.backColor.g);
    EXPECT_FLOAT_EQ(1, z.borderEdgeColor.r);
    // -1 marks an entry that is not set, in zoneColor as in ijkState, since 0 is a usable value.
    EXPECT_EQ(-1, z.zoneColor[0]);
    EXPECT_EQ(0u, z.displayListBase);
    EXPECT_EQ(0, z.viewState.faceMode);
    EXPECT_EQ(-1, z.viewState.ijkState[3]);
    EXPECT_DOUBLE_EQ(1, z.viewState.opacity);

    // Every field gets a value other than its default, so that the checks after initMembers can
    // tell kept from reset: colours and the list base survive, while name, counts, id and view
    // state return to their defaults.
    z.frontColor = {0.1f, 0.2f, 0.3f, 0.4f};
    z.zoneColor[1] = 77;
    z.displayListBase = 40;
    z.name = QStringLiteral("part");
    z.CountOfVertices = 3;
    z.zoneId = 5;
    z.viewState.showPoints = true;
    z.viewState.ijkState[0] = 2;
    EXPECT_EQ(0, z.initMembers());
    EXPECT_FLOAT_EQ(0.3f, z.frontColor.b);
    EXPECT_EQ(77, z.zoneColor[1]);
    EXPECT_EQ(40u, z.displayListBase);
    EXPECT_TRUE(z.name.isEmpty());
    EXPECT_EQ(0, z.CountOfVertices);
    EXPECT_EQ(0, z.zoneId);
    EXPECT_FALSE(z.viewState.showPoints);
    EXPECT_EQ(-1, z.viewState.ijkState[0]);
    z.displayListBase = 0;  // never assigned by a model: no context needed
}

// Zones are deleted through BasicClass pointers by the model.
TEST(ZoneBase, DeletingThroughTheBaseRunsTheZoneDestructor)
{
    // The flag lies outside the object, so it can still be read after the delete. The override
    // compiles only while the base destructor is virtual.
    struct Probe : BasicClass
    {
        bool *gone;
        explicit Probe(bool *g) : gone(g) {}
        ~Probe() override { *gone = true; }
    };
    bool gone = false;
    BasicClass *z = new Probe(&gone);
    // The zone owns an array at this point, so the base destructor runs with something to release.
    z->CountOfVertices = 1;
    z->xyz = mallocCopy<_DREAL3>({{1, 2, 3}});
    delete z;
    EXPECT_TRUE(gone);
}

TEST(ZoneBase, ComputeSizeMeasures)
{
    BasicClass z;
    z.CountOfVertices = 4;
    // The centre is the mean of the vertices, not the middle of the box: z gives (0 + 0 + 0 + 2) /
    // 4 = 0.5, while the box middle is 1. halfSize does follow the box.
    z.xyz = mallocCopy<_DREAL3>({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 2}});
    ASSERT_EQ(0, z.computeSize());
    const float mn[3] = {0, 0, 0}, mx[3] = {2, 4, 2}, half[3] = {1, 2, 1}, centre[3] = {1, 2, 0.5f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(mn[k], z.bboxMin[k]) << k;
        EXPECT_FLOAT_EQ(mx[k], z.bboxMax[k]) << k;
        EXPECT_FLOAT_EQ(half[k], z.halfSize[k]) << k;
        EXPECT_FLOAT_EQ(centre[k], z.center[k]) << k;
    }
    // The farthest vertex from (1, 2, 0.5) is (0, 4, 2), at squared distance 1 + 4 + 2.25.
    EXPECT_FLOAT_EQ(std::sqrt(1 + 4 + 2.25f), z.radius);
    // |box centre (1,2,1)| + |diagonal (2,4,2)|
    EXPECT_FLOAT_EQ(std::sqrt(6.0f) + std::sqrt(24.0f), z.extent);
}

// The radius is the distance of the farthest usable vertex wherever it
// lies among the others; an infinite one, however far, takes no part.
TEST(ZoneBase, RadiusReachesTheFarthestVertexInAnyPlace)
{
    constexpr int count = 7;
    const double inf = std::numeric_limits<double>::infinity();
    // The far vertex visits each of the seven places, with the infinite one three places further
    // on, wrapping round.
    for (int far = 0; far < count; ++far) {
        SCOPED_TRACE(far);
        BasicClass z;
        std::vector<_DREAL3> points(count, _DREAL3{1, 1, 1});
        // The three assignments can overlap, and the later one wins: far = 0 replaces this point
        // with the far vertex, and far = 4 puts the infinite one here, as (4 + 3) % 7 = 0. That is
        // why the expected centre is computed from the points and not written down.
        points[0] = {-1, -1, -1};  // the centre stays near the origin
        points[std::size_t(far)] = {9, 1, 1};
        points[std::size_t((far + 3) % count)] = {inf, 0, 0};
        z.CountOfVertices = count;
        z.xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * count));
        std::copy(points.begin(), points.end(), z.xyz);
        ASSERT_EQ(0, z.computeSize());
        // The expected radius takes two passes, because the distances need the finished centre.
        // Testing x alone is enough, since the infinite vertex is infinite in x.
        double mid[3] = {0, 0, 0}, far2 = 0;
        int used = 0;
        for (const _DREAL3 &p : points)
            if (std::isfinite(p.x)) {
                mid[0] += p.x, mid[1] += p.y, mid[2] += p.z;
                ++used;
            }
        // The centre is rounded to float before the distances are taken, as the zone stores it in
        // floats. The radius is compared exactly below, so measuring from the unrounded mean could
        // differ in the last bit.
        const float centre[3] = {float(mid[0] / used), float(mid[1] / used), float(mid[2] / used)};
        for (const _DREAL3 &p : points)
            if (std::isfinite(p.x)) {
                const double d[3] = {p.x - centre[0], p.y - centre[1], p.z - centre[2]};
                far2 = std::max(far2, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            }
        EXPECT_EQ(float(std::sqrt(far2)), z.radius);
    }
}

// An empty extraction yields a zone without vertices; it must not read a
// first vertex that is not there.
TEST(ZoneBase, ComputeSizeWithoutVerticesGivesZeroMeasures)
{
    BasicClass z;
    // A leftover measure must be overwritten with zero, not merely left alone because there are no
    // vertices.
    z.bboxMax[0] = 9;
    EXPECT_EQ(0, z.computeSize());
    EXPECT_EQ(0, z.bboxMax[0]);
    EXPECT_EQ(0, z.radius);
    EXPECT_EQ(0, z.extent);
}

// One vertex function and the range expected for it; `values` needs one entry per vertex.
struct RangeCase
{
    const char *what;
    std::vector<double> values;
    float lo, hi;
};

// Ranges leave out values that are not finite, so one NaN does not turn the
// whole colour map into NaN.
TEST(ZoneBase, FunctionRangesSkipNonFiniteValues)
{
    // With {1, inf, -inf, 0.5} just 1 and 0.5 count, giving 0.5 to 1. When nothing is finite the
    // range is 0 to 0, not the untouched start values of a search.
    const RangeCase cases[] = {
        {"plain", {3, -1, 2, 5}, -1, 5},
        {"first is NaN", {nan, 4, -2, 1}, -2, 4},
        {"infinities", {1, inf, -inf, 0.5}, 0.5, 1},
        {"nothing finite", {nan, nan, inf, -inf}, 0, 0},
    };
    BasicClass z;
    z.CountOfVertices = 4;
    z.xyz = mallocCopy<_DREAL3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    std::vector<std::vector<double>> fs;
    // The cases become the functions of a single zone in the same order, so index f addresses both
    // the case and its range. Each case has four values to match the four vertices.
    for (const RangeCase &c : cases)
        fs.push_back(c.values);
    z.vertexFunctionCount = int(fs.size());
    z.vertexFunctions = functionsOf(fs);
    ASSERT_EQ(0, z.computeSize());
    for (int f = 0; f < z.vertexFunctionCount; ++f) {
        EXPECT_FLOAT_EQ(cases[f].lo, z.vertexFunctionMin[f]) << cases[f].what;
        EXPECT_FLOAT_EQ(cases[f].hi, z.vertexFunctionMax[f]) << cases[f].what;
    }
    // A second call replaces the ranges (no leak under the sanitizer).
    ASSERT_EQ(0, z.computeSize());
}

TEST(ZoneBase, CopyToCopiesWhatIsPresent)
{
    BasicClass src;
    src.name = QStringLiteral("zone A");
    src.zoneId = 3;
    src.massSelect = true;
    src.viewState.faceMode = 5;
    src.viewState.ijkState[2] = 7;
    src.singleColor = {0.5f, 0.25f, 0.125f, 1};
    src.zoneColor[0] = 10;
    src.displayListBase = 0;
    src.CountOfVertices = 3;
    src.xyz = mallocCopy<_DREAL3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    src.vertexFunctionCount = 1;
    src.vertexFunctions = functionsOf({{1, 2, 3}});
    // Flags, ranges and normals absent although the counts are set.
    src.cellFunctionCount = 2;
    src.borderEdgeIndexCount = 4;
    // Border edges are pairs of vertex indices, so four entries describe the two edges 0-1 and
    // 1-2.
    src.borderEdges = mallocCopy<unsigned int>({0, 1, 1, 2});
    src.triangleVertexCount = 3;
    src.triangleVertices = mallocCopy<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    src.texCoords = mallocCopy<float>({0, 0.5f, 1});
    src.selectedVertexCount = 3;
    src.selectedVertices = mallocCopy<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    src.edgeVertexCount = 6;  // stale count, no array
    src.viewPointCount = 2;
    src.viewPoints = mallocCopy<double>({0, 0, 0, 1, 0, 0});
    src.viewPointIds = mallocCopy<int>({0, 1});

    BasicClass dst;
    // Not everything set above is meant to arrive. The list colours in zoneColor and the selection
    // stay behind, and a count without its array arrives as 0.
    src.copyTo(&dst);
    EXPECT_EQ(src.name, dst.name);
    EXPECT_EQ(3, dst.zoneId);
    EXPECT_TRUE(dst.massSelect);
    // The comparison covers the raw bytes of the view state, so every field in it has to arrive
    // unchanged.
    EXPECT_EQ(0, std::memcmp(&src.viewState, &dst.viewState, sizeof(ViewState)));
    EXPECT_FLOAT_EQ(0.25f, dst.singleColor.g);
    EXPECT_EQ(-1, dst.zoneColor[0]);
    ASSERT_EQ(3, dst.CountOfVertices);
    // Equal pointers would mean that both zones own, and later free, the same block.
    ASSERT_NE(src.xyz, dst.xyz);
    EXPECT_EQ(1.0, dst.xyz[1].x);
    ASSERT_NE(nullptr, dst.vertexFunctions);
    EXPECT_EQ(3.0, dst.vertexFunctions[0][2]);
    // Arrays that the source lacks must be null in the copy as well, even where a count such as
    // cellFunctionCount suggests otherwise.
    EXPECT_EQ(nullptr, dst.vertexFunctionFlags);
    EXPECT_EQ(nullptr, dst.cellFunctionMin);
    EXPECT_EQ(nullptr, dst.triangleNormals);
    ASSERT_EQ(4, dst.borderEdgeIndexCount);
    EXPECT_EQ(2u, dst.borderEdges[3]);
    ASSERT_EQ(3, dst.triangleVertexCount);
    EXPECT_FLOAT_EQ(0.5f, dst.texCoords[1]);
    EXPECT_EQ(nullptr, dst.vertexColors);
    EXPECT_EQ(0, dst.selectedVertexCount);
    EXPECT_EQ(nullptr, dst.selectedVertices);
    // The source's 6 is dropped because there is no array behind it; copied as it stands, it would
    // send a reader through a null pointer.
    EXPECT_EQ(0, dst.edgeVertexCount);
    ASSERT_EQ(2, dst.viewPointCount);
    EXPECT_EQ(1, dst.viewPointIds[1]);

    // The copy is deep: changing the source leaves it alone.
    src.xyz[1].x = 42;
    // Function values sit behind a second level of pointers, so they need their own check: copying
    // just the outer array would still share them.
    src.vertexFunctions[0][2] = -1;
    EXPECT_EQ(1.0, dst.xyz[1].x);
    EXPECT_EQ(3.0, dst.vertexFunctions[0][2]);
}

TEST(ZoneBase, CopyHeaderToReplacesRanges)
{
    BasicClass src, dst;
    src.vertexFunctionCount = 2;
    src.vertexFunctionMin = mallocCopy<float>({-1, -2});
    src.vertexFunctionMax = mallocCopy<float>({1, 2});
    src.cellFunctionCount = 1;
    src.cellFunctionMin = mallocCopy<float>({5});
    src.cellFunctionMax = mallocCopy<float>({6});
    src.extent = 12;
    // The target already has a range array, but for one function. The source has two, so the old
    // block must be replaced; writing into it would run past its end.
    dst.vertexFunctionMin = mallocCopy<float>({9});
    src.copyHeaderTo(&dst);
    EXPECT_FLOAT_EQ(-2, dst.vertexFunctionMin[1]);
    EXPECT_FLOAT_EQ(2, dst.vertexFunctionMax[1]);
    EXPECT_FLOAT_EQ(6, dst.cellFunctionMax[0]);
    EXPECT_FLOAT_EQ(12, dst.extent);
    // The header brings counts of functions, ranges and measures, but no vertices.
    EXPECT_EQ(0, dst.CountOfVertices);
}

TEST(ZoneBase, ApplyColorsAndSetAlpha)
{
    ColorSettings c;
    c.frontFaces = QStringLiteral("#FF0000");
    c.backFaces = QStringLiteral("#00FF00");
    c.boundaryEdges = QStringLiteral("#0000FF");
    c.selection = QStringLiteral("#808080");
    c.isolines = QStringLiteral("#102030");

    struct Case
    {
        const char *path;
        bool keepsFaces;
    };
    // The ending decides: a .surf file keeps its own face colours, while other paths, an empty one
    // included, take them from the settings. Border, selection and isoline colours come from the
    // settings in all three cases.
    for (const Case &k : {Case{"/data/body.surf", true}, Case{"/data/body.off", false}, Case{"", false}}) {
        BasicClass z;
        // An alpha that differs from the default shows that applying colours changes RGB and
        // leaves the opacity alone.
        z.frontColor.a = 0.5f;
        z.applyColors(&c, QString::fromLatin1(k.path));
        const ColorRGBA front = k.keepsFaces ? ColorRGBA{0.125f, 0.125f, 0.75f, 0.5f} : ColorRGBA{1, 0, 0, 0.5f};
        EXPECT_FLOAT_EQ(front.r, z.frontColor.r) << k.path;
        EXPECT_FLOAT_EQ(front.b, z.frontColor.b) << k.path;
        EXPECT_FLOAT_EQ(k.keepsFaces ? 0.75f : 1.0f, z.backColor.g) << k.path;
        EXPECT_FLOAT_EQ(1, z.borderEdgeColor.b) << k.path;
        EXPECT_FLOAT_EQ(0, z.borderEdgeColor.r) << k.path;
        // Points and edges take over the front colour whole, with its alpha, whether that came
        // from the settings or was kept.
        EXPECT_EQ(0, std::memcmp(&z.frontColor, &z.pointColor, sizeof(ColorRGBA))) << k.path;
        EXPECT_EQ(0, std::memcmp(&z.frontColor, &z.edgeColor, sizeof(ColorRGBA))) << k.path;
        EXPECT_FLOAT_EQ(128 / 255.0f, z.selectionColor.g) << k.path;
        EXPECT_FLOAT_EQ(0x30 / 255.0f, z.colorLineColor.b) << k.path;
    }

    BasicClass z;
    // The opacity reaches the four face colours. Points stay opaque, as the last check shows.
    z.setAlpha(0.3);
    for (const ColorRGBA *col : {&z.frontColor, &z.backColor, &z.singleColor, &z.overrideColor})
        EXPECT_FLOAT_EQ(0.3f, col->a);
    EXPECT_FLOAT_EQ(1, z.pointColor.a);
}

TEST(ZoneBase, ParseColorReadsHexPairsAndKeepsAlpha)
{
    struct Case
    {
        const char *text;
        float r, g, b;
    };
    // Digits may be in either case. Missing or unreadable pairs count as 0: "#12" gives red 0x12 =
    // 18 and no green or blue, and "#zz0000" gives black.
    const Case cases[] = {{"#0000DD", 0, 0, 221 / 255.0f}, {"#a0b0c0", 160 / 255.0f, 176 / 255.0f, 192 / 255.0f},
                          {"#FFFFFF", 1, 1, 1}, {"", 0, 0, 0}, {"#12", 18 / 255.0f, 0, 0}, {"#zz0000", 0, 0, 0}};
    for (const Case &c : cases) {
        // The -1 entries would show a channel that was never written; the fourth one must keep its
        // 0.5.
        float out[4] = {-1, -1, -1, 0.5f};
        parseColor(QString::fromLatin1(c.text), out);
        EXPECT_FLOAT_EQ(c.r, out[0]) << c.text;
        EXPECT_FLOAT_EQ(c.g, out[1]) << c.text;
        EXPECT_FLOAT_EQ(c.b, out[2]) << c.text;
        EXPECT_FLOAT_EQ(0.5f, out[3]) << c.text;
    }
}

TEST(ZoneBase, RankValuesAndExtremes)
{
    struct Case
    {
        double v[3];
        int order[3];
    };
    // `order` lists indices from the smallest value to the largest, not the rank of each entry:
    // {5, 9, 1} gives {2, 0, 1}, as the 1 sits at index 2. Ties do not always keep their input
    // order, see {0, 3, 3} giving {0, 2, 1}, and the table pins that too. Compared as doubles, the
    // last row would give {2, 0, 1}.
    const Case cases[] = {
        {{1, 2, 3}, {0, 1, 2}}, {{3, 2, 1}, {2, 1, 0}}, {{5, 9, 1}, {2, 0, 1}}, {{2, 2, 2}, {0, 1, 2}},
        {{1, 1, 2}, {0, 1, 2}}, {{2, 1, 1}, {1, 2, 0}}, {{0, 3, 3}, {0, 2, 1}},
        // Single precision: these two are equal as floats.
        {{1.0, 1.0 + 1e-12, 0.5}, {2, 1, 0}},
    };
    for (const Case &c : cases) {
        // 9 is no valid index, so an entry left unwritten shows up.
        int order[3] = {9, 9, 9};
        EXPECT_EQ(0, rankValues(order, c.v, 3));
        EXPECT_EQ(c.order[0], order[0]) << c.v[0] << " " << c.v[1] << " " << c.v[2];
        EXPECT_EQ(c.order[1], order[1]) << c.v[0] << " " << c.v[1] << " " << c.v[2];
        EXPECT_EQ(c.order[2], order[2]) << c.v[0] << " " << c.v[1] << " " << c.v[2];
    }
    const double v[] = {4, -2, 7, 0};
    EXPECT_EQ(-2, minValue(v, 4));
    EXPECT_EQ(7, maxValue(v, 4));
    // With a count of 1 the first value is both extremes, and the smaller and larger ones after it
    // must not be read.
    EXPECT_EQ(4, minValue(v, 1));
    EXPECT_EQ(4, maxValue(v, 1));
}

// ---- display lists and drawing in a real context ----

// Two triangles side by side at z = 0: the left one faces the viewer, the
// right one shows its back.  Normals make both sides lit.
class ZoneDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context has to be current before any GL call, including the list names reserved
        // below.
        orvix::test::gl(64);
        zone.triangleVertexCount = 6;
        // Winding decides the side: the left triangle runs counterclockwise and is a front face,
        // the right one runs clockwise and is a back face.
        zone.triangleVertices = mallocCopy<float>({-1, -1, 0, -0.1f, -1, 0, -1, 1, 0,   // front
                                                   0.1f, -1, 0, 1, 1, 0, 1, -1, 0});   // back
        zone.triangleNormals = mallocCopy<float>({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, -1, 0, 0, -1});
        // One value per vertex: the whole left triangle sits at the low end of the colour scale
        // and the whole right one at the high end, so each has a single colour.
        zone.texCoords = mallocCopy<float>({0, 0, 0, 1, 1, 1});
        zone.vertexColors =
            mallocCopy<unsigned char>({255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255,
                                       255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255});
        // Five consecutive names, one for each kind of list; the zone addresses them as
        // displayListBase + 0 to + 4.
        zone.displayListBase = glGenLists(5);
        scale.build(0.8f, false);
        scale.upload();
    }

    void TearDown() override
    {
        // Freeing comes first, while the base is still known, so that the loop can check all five
        // names.
        zone.freeMembers();
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(glIsList(zone.displayListBase + i)) << "list +" << i << " left after freeMembers";
        // The zone's own destructor runs after this; with base 0 it has no lists left to delete.
        zone.displayListBase = 0;
        // Drawing changes this state and leaves some of it set, so it is put back to the GL
        // defaults for the next test.
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        glDepthFunc(GL_LESS);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }

    // The colours of the front and the back triangle.
    std::pair<QRgb, QRgb> render(int faceMode, ColorRGBA override, int functionIndex = 0)
    {
        // Face mode and override must be in place before the lists are built and drawn. The lists
        // are rebuilt on each call, so a test may render several times with different settings.
        zone.viewState.faceMode = faceMode;
        zone.overrideColor = override;
        zone.buildDisplayLists(functionIndex, nullptr, 0, false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHT0);
        // A fourth component of 0 makes this a direction instead of a place: the light comes from
        // +z, evenly over the whole view.
        const float towardViewer[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, towardViewer);
        // The view draws lit; lines take the current normal.
        glEnable(GL_LIGHTING);
        glNormal3f(0, 0, 1);
        zone.draw(&scale, functionIndex, &settings);
        glFinish();
        const QImage image = orvix::test::readPixels(64, 64);
        // Image rows count from the top, so row 57 is near the bottom, where both triangles are
        // wide. Column 6 lies at x = 6.5 / 32 - 1, about -0.8, inside the left triangle, and
        // column 57 at about 0.8, inside the right one.
        return {image.pixel(6, 57), image.pixel(57, 57)};
    }

    BasicClass zone;
    ColorScale scale;
    ViewSettings settings;
};

enum Hue { black, red, green, blue, yellow, white, other };

// Channels above 120 count as on and below 60 as off, which leaves room for lighting. A value in
// between, or a mix not listed, gives `other`, so a doubtful colour fails a test instead of
// passing as its neighbour.
Hue hueOf(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    const auto hi = [](int v) { return v > 120; };
    const auto lo = [](int v) { return v < 60; };
    if (lo(r) && lo(g) && lo(b))
        return black;
    if (hi(r) && hi(g) && hi(b))
        return white;
    if (hi(r) && lo(g) && lo(b))
        return red;
    if (lo(r) && hi(g) && lo(b))
        return green;
    if (lo(r) && lo(g) && hi(b))
        return blue;
    if (hi(r) && hi(g) && lo(b))
        return yellow;
    return other;
}

struct FaceCase
{
    int faceMode;
    ColorRGBA override;
    Hue front, back;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it,
// the struct would be printed as raw bytes.
void PrintTo(const FaceCase &c, std::ostream *os)
{
    *os << "face mode " << c.faceMode << ", override red " << c.override.r;
}

class ZoneFaceColours : public ZoneDrawing, public ::testing::WithParamInterface<FaceCase>
{
};

// A non-black override colour wins in every face mode; with black RGB (any
// alpha) the face mode decides.  Mode 5 uses texels 0 (blue) and 8 (red).
TEST_P(ZoneFaceColours, FrontAndBack)
{
    const FaceCase &c = GetParam();
    const auto px = render(c.faceMode, c.override);
    EXPECT_EQ(c.front, hueOf(px.first)) << "mode " << c.faceMode << std::hex << " front " << px.first;
    EXPECT_EQ(c.back, hueOf(px.second)) << "mode " << c.faceMode << std::hex << " back " << px.second;
}

// The alpha is deliberately not 0: black RGB means no override whatever the alpha.
const ColorRGBA noOverride{0, 0, 0, 0.3f};
// Red at 0.5 is enough to count as an override, and the table expects it to read as red on both
// sides.
const ColorRGBA redOverride{0.5f, 0, 0, 1};

// Mode 0 draws no faces, so it stays black even with an override. Mode 2 is the one that tells the
// sides apart by the zone's front and back colours, blue and green.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneFaceColours,
    ::testing::Values(FaceCase{1, noOverride, blue, blue}, FaceCase{2, noOverride, blue, green},
                      FaceCase{3, noOverride, white, white}, FaceCase{4, noOverride, yellow, yellow},
                      FaceCase{5, noOverride, blue, red}, FaceCase{0, noOverride, black, black},
                      FaceCase{1, redOverride, red, red}, FaceCase{2, redOverride, red, red},
                      FaceCase{3, redOverride, red, red}, FaceCase{4, redOverride, red, red},
                      FaceCase{5, redOverride, red, red}, FaceCase{0, redOverride, black, black}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("mode", c.faceMode, c.override.r > 0 ? "redOverride" : "ownColours");
    });

TEST_F(ZoneDrawing, ListsExistForWhatIsShown)
{
    // Each kind of list needs its data as well as its switch, so edges, colour lines and a
    // selection are supplied before everything is turned on.
    zone.edgeVertexCount = 2;
    zone.edgeVertices = mallocCopy<float>({-1, 0, 0, 1, 0, 0});
    zone.colorLineVertexCount = 2;
    zone.colorLines = mallocCopy<float>({0, -1, 0, 0, 1, 0});
    zone.colorLineColors = mallocCopy<unsigned char>({0, 0, 0, 255, 0, 0, 0, 255});
    zone.selectedVertexCount = 3;
    zone.selectedVertices = mallocCopy<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    const double points[] = {0, 0, 0, 0.5, 0.5, 0};

    zone.viewState.showPoints = true;
    zone.viewState.edgeMode = edgeSurface;
    zone.viewState.showColorLines = true;
    zone.buildDisplayLists(0, points, 2, true);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(glIsList(zone.displayListBase + i)) << "list +" << i;

    // A rebuild must also delete the lists of what is no longer shown. Those at + 0, + 1 and + 4
    // follow the three switches, while + 2 and + 3 stay.
    zone.viewState.showPoints = false;
    zone.viewState.edgeMode = edgeNone;
    zone.viewState.showColorLines = false;
    zone.buildDisplayLists(0, points, 2, true);
    EXPECT_FALSE(glIsList(zone.displayListBase + 0));
    EXPECT_FALSE(glIsList(zone.displayListBase + 1));
    EXPECT_TRUE(glIsList(zone.displayListBase + 2));
    EXPECT_TRUE(glIsList(zone.displayListBase + 3));
    EXPECT_FALSE(glIsList(zone.displayListBase + 4));

    // Clearing the selection removes its list at once, without a rebuild, along with the array and
    // its count.
    zone.clearSelectedTriangles();
    EXPECT_FALSE(glIsList(zone.displayListBase + 3));
    EXPECT_EQ(nullptr, zone.selectedVertices);
    EXPECT_EQ(0, zone.selectedVertexCount);
    // Client state is left as found.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

// The per-vertex arrays are used only where the zone has them: a grid has
// no texture coordinates or vertex colours.
TEST_F(ZoneDrawing, MissingPerVertexArraysAreNotRead)
{
    // The pointers are set to null after the free, because freeMembers in TearDown would otherwise
    // free the same blocks again.
    free(zone.texCoords);
    free(zone.vertexColors);
    zone.texCoords = nullptr;
    zone.vertexColors = nullptr;
    for (int mode : {4, 5}) {
        const auto px = render(mode, noOverride);
        // The exact colour is left open; the faces just have to appear although their colour data
        // is absent.
        EXPECT_NE(black, hueOf(px.first)) << mode;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
}

// Without a function to show, mode 5 leaves the material of earlier
// drawing in place.
TEST_F(ZoneDrawing, FunctionModeWithoutFunctionKeepsTheMaterial)
{
    // Green is neither the zone's front colour nor one of the scale colours expected in mode 5, so
    // seeing it on both sides means that no other material was set.
    const float greenish[4] = {0, 0.8f, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, greenish);
    // The index -1 stands for no function.
    const auto px = render(faceFunction, noOverride, -1);
    EXPECT_EQ(green, hueOf(px.first)) << std::hex << px.first;
    EXPECT_EQ(green, hueOf(px.second)) << std::hex << px.second;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_1D));
}

// Transparent faces blend; afterwards blending is off again while the
// depth function stays "always" for the rest of the zone.
TEST_F(ZoneDrawing, TransparencyBlendsAndRestoresState)
{
    zone.viewState.transparent = true;
    zone.setAlpha(0.5);
    const auto px = render(faceNormal, noOverride);
    // Half-transparent blue over black must come out weaker than opaque blue but still visible,
    // hence a band and not one value.
    EXPECT_LT(qBlue(px.first), 200);
    EXPECT_GT(qBlue(px.first), 60);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depth);
    EXPECT_EQ(GL_ALWAYS, depth);
    // `render` does not set the depth function itself, so its return to GL_LESS comes from drawing
    // the zone opaque.
    zone.viewState.transparent = false;
    render(faceNormal, noOverride);
    glGetIntegerv(GL_DEPTH_FUNC, &depth);
    EXPECT_EQ(GL_LESS, depth);
}

// Lists at base 0 were never handed out; 1..4 here stand for another
// model's lists, which the zone must leave alone.
TEST_F(ZoneDrawing, BaseZeroCreatesAndDeletesNoLists)
{
    // From base 0 the offsets + 1 to + 4 would be exactly the names 1 to 4, so a method that
    // skipped the check for 0 would replace or delete these lists.
    for (GLuint l = 1; l <= 4; ++l) {
        glNewList(l, GL_COMPILE);
        glEndList();
    }
    BasicClass unassigned;
    unassigned.viewState.faceMode = faceNormal;
    unassigned.triangleVertexCount = 3;
    unassigned.triangleVertices = mallocCopy<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Building, clearing, drawing and freeing each go through the list names, so all four are
    // called before the lists are checked.
    unassigned.buildDisplayLists(0, nullptr, 0, false);
    unassigned.clearSelectedTriangles();
    unassigned.draw(&scale, 0, &settings);
    unassigned.freeMembers();
    for (GLuint l = 1; l <= 4; ++l)
        EXPECT_TRUE(glIsList(l)) << l;
    // These names were made here and belong to no zone, so the test deletes them itself.
    glDeleteLists(1, 4);
}

TEST_F(ZoneDrawing, BorderEdgesAndPointsUseTheirColours)
{
    zone.CountOfVertices = 2;
    // The edge runs across the view at y = 0.5, which is (1 - 0.5) * 32 = 16 rows from the top.
    // That falls on the border between two rows, and the thickness of 5 makes sure row 16 is
    // covered.
    zone.xyz = mallocCopy<_DREAL3>({{-1, 0.5, 0}, {1, 0.5, 0}});
    zone.borderEdgeIndexCount = 2;
    zone.borderEdges = mallocCopy<unsigned int>({0, 1});
    zone.borderEdgeColor = {0, 1, 0, 1};
    settings.boundLineThickness = 5;
    const auto px = render(faceNone, noOverride);
    // With no faces shown, the place of the left triangle keeps the background.
    EXPECT_EQ(black, hueOf(px.first));
    const QImage image = orvix::test::readPixels(64, 64);
    EXPECT_EQ(green, hueOf(image.pixel(32, 16))) << std::hex << image.pixel(32, 16);
}

}  // namespace

namespace {

struct LineCase
{
    const char *what;
    bool shown;          // showColorLines
    bool coloredLines;   // the list carries the lines' own colours
    bool ownColours;     // the settings' func_isolines
    int width;           // the settings' isoline_width
    Hue colour;
    bool wide;           // also two rows off the line
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.what;
}

class ZoneColourLines : public ZoneDrawing, public ::testing::WithParamInterface<LineCase>
{
};

// One red colour line across the view at the centre of pixel row 48 from
// the bottom, over no faces, with lighting, 1-D texture, blending, a colour
// and a material as earlier drawing may leave them.  With their own colours the lines are drawn
// unlit in their vertex colour; otherwise lit in the zone's colour-line
// colour (green), whatever the list carries.
TEST_P(ZoneColourLines, ColourAndWidth)
{
    const LineCase &c = GetParam();
    zone.viewState.faceMode = faceNone;
    zone.viewState.showColorLines = c.shown;
    zone.colorLineColor = {0, 1, 0, 1};
    // Pixel row 48 has its centre at 48.5, and 48.5 / 32 - 1 = 0.515625 in view coordinates. On
    // the centre, a line of width 1 fills this one row.
    const float y = 48.5f / 32 - 1;
    zone.colorLineVertexCount = 2;
    zone.colorLines = mallocCopy<float>({-1, y, 0, 1, y, 0});
    zone.colorLineColors = mallocCopy<unsigned char>({255, 0, 0, 255, 255, 0, 0, 255});
    settings.func_isolines = c.ownColours;
    settings.isoline_width = c.width;
    // The lists are compiled before the state below is set, so that state can affect the lines
    // only while they are drawn.
    zone.buildDisplayLists(0, nullptr, 0, c.coloredLines);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHT0);
    const float towardViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardViewer);
    glEnable(GL_LIGHTING);
    // Adding onto a black background changes no colour, so forgotten blending would not show in
    // the pixels; the check of the enable flag further down finds it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // Texture 0 has no image, so enabling it changes no colour.
    glBindTexture(GL_TEXTURE_1D, 0);
    glEnable(GL_TEXTURE_1D);
    glNormal3f(0, 0, 1);
    // Neither is the lines' colour.
    glColor4ub(0, 0, 255, 255);
    const float blue[4] = {0, 0, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, blue);
    zone.draw(&scale, 0, &settings);
    glFinish();

    const QImage image = orvix::test::readPixels(64, 64);
    // The image counts rows from the top, so row 48 from the bottom is row 15.
    const int row = 63 - 48;
    EXPECT_EQ(c.colour, hueOf(image.pixel(32, row))) << std::hex << image.pixel(32, row);
    // A width of 5 reaches two rows to each side of the centre row, and a width of 1 reaches
    // neither.
    for (int off : {-2, 2})
        EXPECT_EQ(c.wide ? c.colour : black, hueOf(image.pixel(32, row + off))) << off;
    // Lines in their own colours leave lighting, texture and blending off.
    const bool ownColoursDrawn = c.shown && c.ownColours;
    // In the lit case, and when no lines are shown, the three switches must stay on as they were
    // set above.
    EXPECT_EQ(!ownColoursDrawn, bool(glIsEnabled(GL_LIGHTING)));
    EXPECT_EQ(!ownColoursDrawn, bool(glIsEnabled(GL_TEXTURE_1D)));
    EXPECT_EQ(!ownColoursDrawn, bool(glIsEnabled(GL_BLEND)));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // The zone puts the width back to 1 after drawing, so a wide setting does not carry over to
    // later lines.
    EXPECT_EQ(1, width);
    // TearDown resets lighting and the depth function but not these two, so they are switched off
    // here.
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_BLEND);
}

// The `what` texts become test names, so they must be unique and made of letters, digits or
// underscores. The hidden case asks for width 5 yet expects black in all three rows.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneColourLines,
    ::testing::Values(LineCase{"OwnColours", true, true, true, 1, red, false},
                      LineCase{"OwnColoursWide", true, true, true, 5, red, true},
                      LineCase{"LitInTheLineColour", true, false, false, 1, green, false},
                      LineCase{"LitInTheLineColourWide", true, false, false, 5, green, true},
                      LineCase{"ListColoursIgnoredWhenLit", true, true, false, 1, green, false},
                      LineCase{"NotShown", false, true, true, 5, black, false}),
    orvix::test::NameBy<&LineCase::what>());

}  // namespace
