/*
 * Exercises the polygon that ClipPlane::buildPolygon cuts from a box enlarged by a tenth of its
 * size on each side, plus cloning, matrix assignment and drawing. A table of planes with known
 * point counts and a loop of random planes feed the same two checkers, onPlaneInBox and
 * isSimpleOutline. Both read the plane's point, normal, points and count, so a test sets point and
 * normal and then builds before checking. The drawing test reads pixels back from a GL context
 * instead.
 */
#include "model/transform.h"

#include "common/glcontext.h"

#include <gtest/gtest.h>

#include <QGLWidget>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

const float unitMin[3] = {0, 0, 0};
const float unitMax[3] = {1, 1, 1};

// The grown box bounds exactly as the plane computes them.
float grownLo(float mn, float mx) { return mn - std::fabs(mx - mn) * 0.1f; }
// For the unit box this gives -0.1 to 1.1. The fabs makes the growth non-negative even if mn and
// mx arrive swapped.
float grownHi(float mn, float mx) { return mx + std::fabs(mx - mn) * 0.1f; }

struct Vec
{
    double x, y, z;
};

Vec at(const ClipPlane &p, int i)
{
    // Points are packed as x, y, z triples, so i must be below count.
    return {p.points[3 * i], p.points[3 * i + 1], p.points[3 * i + 2]};
}

Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A simple outline: a convex polygon is simple exactly when every turn goes
// the same way around the normal and the points are distinct.
::testing::AssertionResult isSimpleOutline(const ClipPlane &p)
{
    const Vec n{p.normal.x, p.normal.y, p.normal.z};
    // Stays 0 until the first real turn, which then fixes the direction the rest must follow.
    int sign = 0;
    for (int i = 0; i < p.count; ++i) {
        // The modulo wraps the outline, so the closing edge and the turns at both its ends are
        // checked too.
        const Vec a = at(p, i), b = at(p, (i + 1) % p.count), c = at(p, (i + 2) % p.count);
        const Vec e = sub(b, a);
        // Compares a squared length, so points closer than 1e-6 count as the same.
        if (dot(e, e) < 1e-12)
            return ::testing::AssertionFailure() << "points " << i << " and " << (i + 1) % p.count << " coincide";
        const double turn = dot(cross(e, sub(c, b)), n);
        // Nearly straight corners have a turn whose sign is only rounding noise, so they neither
        // set nor contradict the direction.
        if (std::fabs(turn) < 1e-9)
            continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return ::testing::AssertionFailure() << "outline turns back at point " << (i + 1) % p.count;
        sign = s;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult onPlaneInBox(const ClipPlane &p, const float mn[3], const float mx[3])
{
    const Vec n{p.normal.x, p.normal.y, p.normal.z}, o{p.point.x, p.point.y, p.point.z};
    // A zero normal gives length 0, but the division happens only inside the loop, so a plane with
    // no points passes without it.
    const double len = std::sqrt(dot(n, n));
    for (int i = 0; i < p.count; ++i) {
        const Vec q = at(p, i);
        const double d = dot(sub(q, o), n) / len;
        if (std::fabs(d) > 1e-4)
            return ::testing::AssertionFailure() << "point " << i << " is " << d << " off the plane";
        const double c[3] = {q.x, q.y, q.z};
        // The slack of 1e-5 absorbs rounding for points lying exactly on a grown face.
        for (int k = 0; k < 3; ++k)
            if (c[k] < grownLo(mn[k], mx[k]) - 1e-5 || c[k] > grownHi(mn[k], mx[k]) + 1e-5)
                return ::testing::AssertionFailure() << "point " << i << " leaves the grown box";
    }
    return ::testing::AssertionSuccess();
}

struct PlaneCase
{
    std::string what;
    _DREAL3 point, normal;
    // Expected number of polygon points, 0 when the plane yields no section.
    int count;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const PlaneCase &c, std::ostream *os)
{
    *os << c.what;
}

class ClipPlanePolygon : public ::testing::TestWithParam<PlaneCase>
{
};

TEST_P(ClipPlanePolygon, OutlineOfTheSection)
{
    const PlaneCase &c = GetParam();
    ClipPlane plane;
    plane.point = c.point;
    plane.normal = c.normal;
    plane.buildPolygon(unitMin, unitMax);
    ASSERT_EQ(c.count, plane.count) << c.what;
    EXPECT_TRUE(onPlaneInBox(plane, unitMin, unitMax)) << c.what;
    // One or two points form no outline: with a single point the wrapped index compares it to
    // itself and would report a coincidence.
    if (plane.count >= 3) {
        EXPECT_TRUE(isSimpleOutline(plane)) << c.what;
    }
    // A rebuild replaces the polygon rather than appending to it.
    plane.buildPolygon(unitMin, unitMax);
    EXPECT_EQ(c.count, plane.count) << c.what;
}

std::vector<PlaneCase> planeCases()
{
    // Taken from the float helpers, so planes meant to touch a face or corner use the same rounded
    // bounds as the box.
    const double lo = grownLo(0, 1), hi = grownHi(0, 1);
    // Counts follow from the grown box. For the cut corner, the plane is x + y + z = 3.15: the
    // corner at 1.1 sums to 3.3 and its neighbours to 2.1, so three edges are crossed. The tilted
    // x = y planes stray from the box's vertical edges by only about 1e-8, for example 0.6 * 1e-8,
    // so they must still give the four corners and no near-duplicates.
    std::vector<PlaneCase> cases = {
        {"x through centre", {0.5, 0.5, 0.5}, {1, 0, 0}, 4},
        {"y off centre", {0.2, 0.9, 0.3}, {0, -2, 0}, 4},
        {"diagonal of a cube", {0.5, 0.5, 0.5}, {1, 1, 1}, 6},
        {"three axes tilted", {0.5, 0.4, 0.6}, {0.2, 1, 0.3}, 4},
        {"cuts one corner off", {1.05, 1.05, 1.05}, {1, 1, 1}, 3},
        {"misses the box", {5, 5, 5}, {1, 0, 0}, 0},
        {"touches one corner", {hi, hi, hi}, {1, 1, 1}, 1},
        {"zero normal", {0.5, 0.5, 0.5}, {0, 0, 0}, 0},
        {"through an edge pair", {lo, lo, 0.5}, {1, -1, 0}, 4},
        {"x = y tilted", {0.5, 0.5, 0.5}, {1, -1, 1e-8}, 4},
        {"x = y tilted the other way", {0.5, 0.5, 0.3}, {-1, 1, -1e-8}, 4},
        {"x = y tilted a little more", {0.5, 0.5, 0.5}, {1, -1, 3e-8}, 4},
    };
    // A plane on each face of the grown box: four corners on one face.
    const char *axis = "xyz";
    for (int k = 0; k < 3; ++k)
        for (double bound : {lo, hi}) {
            double p[3] = {0.5, 0.5, 0.5}, n[3] = {0, 0, 0};
            p[k] = bound;
            // The normal points into the box from either face. Comparing doubles with == is exact
            // here because bound is a copy of lo or hi.
            n[k] = bound == lo ? 1 : -1;
            cases.push_back({std::string("face ") + axis[k] + (bound == lo ? " low" : " high"),
                             {p[0], p[1], p[2]}, {n[0], n[1], n[2]}, 4});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ClipPlanePolygon, ::testing::ValuesIn(planeCases()),
                         [](const ::testing::TestParamInfo<PlaneCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "x = y tilted" becomes "x___y_tilted". Names must also
                             // stay unique after the replacement.
                             std::string n = info.param.what;
                             for (char &ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(ClipPlanePolygon, XPlanePointsShareTheirX)
{
    ClipPlane plane;
    // The normal is left at its default, whose x component is 1.
    plane.point = {0.25, 0.5, 0.5};
    plane.buildPolygon(unitMin, unitMax);
    ASSERT_EQ(4, plane.count);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(0.25f, plane.points[3 * i]);
}

// Random planes through and near the box, including ones that graze
// corners; every outline must stay in its buffer (the sanitizer build
// watches) and come out simple.
TEST(ClipPlanePolygon, RandomPlanesGiveSimpleOutlines)
{
    // The fixed seed repeats the same planes on each run, so the index printed on failure
    // identifies the case.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-0.3, 1.3), dir(-1, 1);
    std::uniform_int_distribution<int> pick(0, 3);
    const double snaps[] = {grownLo(0, 1), grownHi(0, 1), 0.5};
    for (int i = 0; i < 3000; ++i) {
        ClipPlane plane;
        double p[3] = {u(rng), u(rng), u(rng)}, n[3] = {dir(rng), dir(rng), dir(rng)};
        for (int k = 0; k < 3; ++k) {
            const int s = pick(rng);
            // On odd rounds three of the four picks snap the coordinate to a grown bound or the
            // middle; pick 3 keeps it random.
            if (s < 3 && i % 2)
                p[k] = snaps[s];
            // About a quarter of the components are flattened to 0, or to 1e-8 on every third
            // round, giving planes parallel or almost parallel to an axis.
            if (pick(rng) == 0)
                n[k] = i % 3 ? 0 : 1e-8;
        }
        // The corner test has an absolute tolerance, so the normal keeps a
        // usable length.
        if (std::max({std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])}) < 0.1)
            n[pick(rng) % 3] = 1;
        plane.point = {p[0], p[1], p[2]};
        plane.normal = {n[0], n[1], n[2]};
        plane.buildPolygon(unitMin, unitMax);
        // A plane cuts a box in at most six corners, so this limit guards the buffer rather than
        // the exact shape.
        ASSERT_LE(plane.count, 8) << i;
        ASSERT_TRUE(onPlaneInBox(plane, unitMin, unitMax)) << i << " point " << p[0] << "," << p[1] << "," << p[2] << " normal " << n[0] << "," << n[1] << "," << n[2];
        if (plane.count >= 3) {
            ASSERT_TRUE(isSimpleOutline(plane)) << i;
        }
    }
}

TEST(ClipPlaneCopies, CloneAndSetMatrix)
{
    ClipPlane plane;
    plane.normal = {1, 1, 1};
    plane.point = {0.5, 0.5, 0.5};
    plane.acceptEdits = false;
    plane.buildPolygon(unitMin, unitMax);
    plane.rotateX(0.5f);
    plane.moveY(2);

    ClipPlane *copy = plane.clone();
    ASSERT_EQ(plane.count, copy->count);
    // Separate arrays are required before comparing values, since a shared pointer would make the
    // comparison below trivially true.
    ASSERT_NE(plane.points, copy->points);
    for (int i = 0; i < 3 * plane.count; ++i)
        EXPECT_EQ(plane.points[i], copy->points[i]);
    EXPECT_FALSE(copy->acceptEdits);
    EXPECT_EQ(1, copy->normal.y);
    ASSERT_NE(plane.transform, copy->transform);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(plane.transform->matrix[i], copy->transform->matrix[i]);
    // Moving only the copy must leave the original's transform alone; element 12 is the x
    // translation in OpenGL's column-major layout.
    copy->moveX(1);
    EXPECT_NE(plane.transform->matrix[12], copy->transform->matrix[12]);
    delete copy;

    Transform t;
    t.scaleBy(3);
    // Scaling by 3 should show in scale and matrix[0], while the rotation part stays at 1, so the
    // checks below tell the three fields apart.
    t.updateRotationPart();
    plane.setMatrix(t);
    EXPECT_EQ(3, plane.transform->scale);
    EXPECT_EQ(3, plane.transform->matrix[0]);
    EXPECT_EQ(1, plane.transform->rotationPart[0]);
}

TEST(ClipPlaneCopies, NewPlaneDefaults)
{
    ClipPlane plane;
    EXPECT_EQ(nullptr, plane.points);
    EXPECT_EQ(0, plane.count);
    EXPECT_EQ(1, plane.normal.x);
    EXPECT_EQ(0, plane.point.x);
    ASSERT_NE(nullptr, plane.transform);
    EXPECT_EQ(1, plane.transform->matrix[0]);
    // Cloning must also cope with a plane that has no point array yet.
    ClipPlane *copy = plane.clone();
    EXPECT_EQ(0, copy->count);
    delete copy;
}

// Drawn in a real context: the fan fills the section, the outline closes it.
TEST(ClipPlaneDraw, FillsTheSection)
{
    orvix::test::gl(64);
    const float mn[3] = {-0.5f, -0.5f, -0.5f}, mx[3] = {0.5f, 0.5f, 0.5f};
    ClipPlane plane;
    plane.point = {0, 0, 0};
    plane.normal = {0, 0, 1};
    plane.buildPolygon(mn, mx);
    ASSERT_EQ(4, plane.count);
    ClipPlane *copy = plane.clone();
    for (const ClipPlane *p : {&plane, copy}) {
        // State and background are set again for each plane, so the copy cannot pass on pixels
        // left by the first. Lighting and depth testing are off so that white arrives unchanged.
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        p->draw();
        glFinish();
        const QImage image = orvix::test::readPixels(64, 64);
        // Forcing alpha to 255 matches qRgb, so only the colour channels are compared.
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(32, 32) | 0xff000000u);
        // If coordinates map straight to the window, the left edge falls at (1 - 0.6) * 32 = 12.8.
        // The centre of column 12 is at 12.5, just outside the fill, so this pixel depends on the
        // outline.
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(12, 50) | 0xff000000u);  // the square spans -0.6..0.6
        EXPECT_EQ(qRgb(0, 0, 0), image.pixel(2, 2) | 0xff000000u);
    }
    delete copy;
    ClipPlane empty;
    // Without this clear the centre would still be white from the previous draw.
    glClear(GL_COLOR_BUFFER_BIT);
    empty.draw();
    glFinish();
    EXPECT_EQ(qRgb(0, 0, 0), orvix::test::readPixels(64, 64).pixel(32, 32) | 0xff000000u);
    // GL keeps an error flag until it is queried, so this also covers the earlier draws in this
    // test.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
