/*
 * Checks a 4x4 column-order transform and a set of small vector helpers against values worked out
 * by hand or by a separate matrix product. The transform cases drive a Transform through moves,
 * turns and scales and read its public arrays directly. Its rotationPart and linearPart follow the
 * matrix only after their update calls, so a test refreshes them before looking, or leaves them
 * stale on purpose. The vector cases pass fixed points with index lists and include degenerate
 * input such as zero vectors, repeated points and INT_MIN.
 */
#include "model/transform.h"
#include "model/vecmath.h"
#include "common/casename.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

const float kPi = 3.14159265358979f;

// Product of two column-order matrices, for checking results independently.
std::vector<float> mul(const float *a, const float *b)
{
    // The loops add into this with +=, so it has to start at zero.
    std::vector<float> out(16, 0);
    // Element (row r, column c) sits at c * 4 + r, and the product is a x b, so b acts on a point
    // first.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return out;
}

void expectMatrix(const std::vector<float> &expected, const float *actual, const char *what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-5) << what << " element " << i;
}

// Row-major description turned into column order.
std::vector<float> fromRows(const std::vector<float> &r)
{
    // Row i, column j moves from i * 4 + j to j * 4 + i: the value at 6 (row 1, column 2) lands at
    // 9.
    std::vector<float> m(16);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[j * 4 + i] = r[i * 4 + j];
    return m;
}

struct RotationCase
{
    const char *what;
    // A pointer to member lets one test body serve the three axes.
    void (Transform::*rotate)(float);
    float angle;
    std::vector<float> rows;  // the expected R, row by row
};

class TransformRotation : public ::testing::TestWithParam<RotationCase>
{
};

// Rotations pre-multiply with the clockwise matrices: starting from a
// placement with scale and translation, the result is R x M.
TEST_P(TransformRotation, PreMultipliesClockwiseMatrix)
{
    const RotationCase &c = GetParam();
    Transform t;
    // From an identity start R x M and M x R would look the same; the scale and the translation
    // make a wrong order show.
    t.scaleBy(2);
    t.moveX(1);
    t.moveY(-3);
    t.moveZ(0.5f);
    // A copy, because the rotation changes t.matrix in place.
    std::vector<float> before(t.matrix, t.matrix + 16);
    (t.*c.rotate)(c.angle);
    expectMatrix(mul(fromRows(c.rows).data(), before.data()), t.matrix, c.what);
}

const float s30 = 0.5f, c30 = 0.8660254f;

// The -90 case pins the sign: the z 30 pattern {c, s}, {-s, c} with c = 0 and s = -1 becomes {0,
// -1}, {1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformRotation,
    ::testing::Values(RotationCase{"x 30", &Transform::rotateX, kPi / 6,
                                   {1, 0, 0, 0, 0, c30, s30, 0, 0, -s30, c30, 0, 0, 0, 0, 1}},
                      RotationCase{"y 30", &Transform::rotateY, kPi / 6,
                                   {c30, 0, -s30, 0, 0, 1, 0, 0, s30, 0, c30, 0, 0, 0, 0, 1}},
                      RotationCase{"z 30", &Transform::rotateZ, kPi / 6,
                                   {c30, s30, 0, 0, -s30, c30, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
                      RotationCase{"z -90", &Transform::rotateZ, -kPi / 2,
                                   {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}),
    orvix::test::NameBy<&RotationCase::what>());

TEST(Transform, RotateZQuarterTurnOnIdentity)
{
    Transform t;
    t.rotateZ(kPi / 2);
    // Element 1 is row 1 of the x column, so the x axis is turned onto -y: clockwise seen from +z.
    EXPECT_NEAR(-1, t.matrix[1], 1e-6);
    EXPECT_NEAR(1, t.matrix[4], 1e-6);
    EXPECT_NEAR(0, t.matrix[0], 1e-6);
}

// A rotation after a move turns the translation too; before it, it does not.
TEST(Transform, RotateThenMoveDiffersFromMoveThenRotate)
{
    Transform a, b;
    a.rotateZ(kPi / 2);
    a.moveX(1);
    b.moveX(1);
    b.rotateZ(kPi / 2);
    // Turned first, a keeps its move of (1, 0); in b the point (1, 0) is turned to (0, -1).
    EXPECT_NEAR(1, a.matrix[12], 1e-6);
    EXPECT_NEAR(0, a.matrix[13], 1e-6);
    EXPECT_NEAR(0, b.matrix[12], 1e-6);
    EXPECT_NEAR(-1, b.matrix[13], 1e-6);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(a.matrix[i], b.matrix[i], 1e-6);
}

TEST(Transform, ScaleScalesTranslationAndRotationPartIsPure)
{
    Transform t;
    t.rotateY(0.7f);
    t.moveX(2);
    t.scaleBy(2);
    t.scaleBy(1.5f);
    // Factors multiply, 2 * 1.5 = 3, and the earlier move grows with them: 2, then 4, then 6.
    // Element 15 stays 1.
    EXPECT_FLOAT_EQ(3, t.scale);
    EXPECT_NEAR(6, t.matrix[12], 1e-5);
    EXPECT_FLOAT_EQ(1, t.matrix[15]);
    EXPECT_NEAR(6, t.translationLength(), 1e-5);

    // The rotation part drops both scale and translation, so it must equal a bare turn by the same
    // angle.
    t.updateRotationPart();
    Transform pure;
    pure.rotateY(0.7f);
    std::vector<float> expected(pure.matrix, pure.matrix + 16);
    expectMatrix(expected, t.rotationPart, "rotation part");

    // The linear part keeps the factor 3 but drops the translation, so element 12 is 0 where the
    // matrix holds 6.
    t.updateLinearPart();
    EXPECT_FLOAT_EQ(0, t.linearPart[12]);
    EXPECT_FLOAT_EQ(1, t.linearPart[15]);
    EXPECT_NEAR(3 * pure.matrix[0], t.linearPart[0], 1e-5);
}

TEST(Transform, DerivedCopiesStayUntilRefreshedAndResetRestoresIdentity)
{
    Transform t;
    t.scaleBy(2);
    t.updateRotationPart();
    // i % 5 == 0 picks the diagonal elements 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(i % 5 == 0 ? 1 : 0, t.rotationPart[i]) << i;
    t.rotateX(1);
    t.updateLinearPart();
    EXPECT_FLOAT_EQ(2, t.linearPart[0]);  // x axis untouched by a turn about x
    EXPECT_FLOAT_EQ(1, t.rotationPart[5]); // stale until refreshed
    // No update call follows: reset itself has to bring the two derived copies back to identity.
    t.reset();
    for (int i = 0; i < 16; ++i) {
        const float id = i % 5 == 0 ? 1 : 0;
        EXPECT_FLOAT_EQ(id, t.matrix[i]);
        EXPECT_FLOAT_EQ(id, t.linearPart[i]);
        EXPECT_FLOAT_EQ(id, t.rotationPart[i]);
    }
    EXPECT_FLOAT_EQ(1, t.scale);
}

TEST(Transform, CloneIsIndependent)
{
    Transform t;
    t.rotateX(0.3f);
    t.scaleBy(4);
    t.updateLinearPart();
    Transform *c = t.clone();
    // Compares whole objects, derived copies included; the move below then shows that the clone
    // has a matrix of its own. The caller deletes the clone.
    EXPECT_EQ(0, std::memcmp(&t, c, sizeof t));
    c->moveZ(5);
    EXPECT_FLOAT_EQ(0, t.matrix[14]);
    delete c;
}

// ---- vector math ----

TEST(VecMath, IntegerPowers)
{
    struct Case
    {
        double x;
        int n;
        double expected;
    };
    // INT_MIN cannot be negated as an int, so a plain -n would overflow on it. INT_MAX is odd,
    // hence -1.
    const Case cases[] = {{2, 0, 1}, {2, 1, 2}, {2, 10, 1024}, {3, 5, 243}, {-2, 3, -8},
                          {2, -2, 0.25}, {0.5, -3, 8}, {1, INT_MIN, 1}, {-1, INT_MAX, -1}};
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.expected, intPowD(c.x, c.n)) << c.x << "^" << c.n;
        EXPECT_FLOAT_EQ(float(c.expected), intPowF(float(c.x), c.n)) << c.x << "^" << c.n;
    }
}

TEST(VecMath, WrapIndex)
{
    // Index, size, expected. The result lies in 0 to size - 1 for negative indices too: -11 + 3 *
    // 5 = 4, and INT_MIN = 3 * -715827883 + 1.
    const int cases[][3] = {{-1, 5, 4}, {5, 5, 0}, {0, 5, 0}, {4, 5, 4}, {-11, 5, 4}, {12, 5, 2}, {INT_MIN, 3, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(c[2], wrapIndex(c[0], c[1])) << c[0] << " " << c[1];
}

TEST(VecMath, PolygonAreaAndTetraVolume)
{
    const _DREAL3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 0}, {3, 0, 0}};
    const int square[] = {0, 1, 2, 3};
    EXPECT_NEAR(1, polygonArea(pts, square, 4), 1e-6);
    EXPECT_EQ(0, polygonArea(pts, square, 2));
    const int tri[] = {0, 1, 3};
    EXPECT_NEAR(0.5, polygonArea(pts, tri, 3), 1e-6);
    // Rounding can make Heron's product negative for collinear points.
    const int line[] = {0, 5, 6};
    // The sides are 2, 1 and 3, the half perimeter is 3, and the factor 3 - 3 makes the area
    // exactly 0.
    const float flat = polygonArea(pts, line, 3);
    EXPECT_FALSE(std::isnan(flat));
    EXPECT_EQ(0, flat);

    const int tet[] = {0, 1, 3, 4};
    EXPECT_NEAR(1.0 / 6, tetraVolumeMeasure(pts, tet), 1e-7);
    // Swapping two corners reverses the orientation; the volume must stay positive.
    const int flipped[] = {0, 3, 1, 4};
    EXPECT_NEAR(1.0 / 6, tetraVolumeMeasure(pts, flipped), 1e-7);
}

TEST(VecMath, NearlyFlatTrianglesNeverGiveNaN)
{
    for (int i = 1; i < 2000; ++i) {
        const double e = i * 1e-7;
        // The middle point lies about 0.001 * e off the line through the others, beside sides of
        // 1000 and 2000, so the true area is only about e.
        const _DREAL3 pts[] = {{0, 0, 0}, {1000 + e, e, 0}, {2000, 2 * e * 0.999, 0}};
        const int idx[] = {0, 1, 2};
        const float a = polygonArea(pts, idx, 3);
        ASSERT_FALSE(std::isnan(a)) << i;
        ASSERT_GE(a, 0) << i;
    }
}

TEST(VecMath, CrossNormalizeAndNormals)
{
    float a[3] = {1, 0, 0};
    const float b[3] = {0, 1, 0};
    // The result replaces the first argument. a[2] = 1 * 1 - 0 * 0 needs the old a[0], so
    // overwriting a[0] too early would give 0.
    vecCross(a, b);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(0, a[1]);
    EXPECT_EQ(1, a[2]);
    float d[3] = {5, 6, 7};
    const float e[3] = {1, 2, 3};
    vecSub(d, e);
    EXPECT_EQ(4, d[0]);
    EXPECT_EQ(4, d[2]);

    // Lengths of 0 and 1e-11 are too short to divide by and leave the vector as it was; (3, 0, 4)
    // has length 5.
    float zero[3] = {0, 0, 0}, tiny[3] = {1e-11f, 0, 0}, v[3] = {3, 0, 4};
    vecNormalize(zero);
    vecNormalize(tiny);
    vecNormalize(v);
    EXPECT_EQ(0, zero[0]);
    EXPECT_FLOAT_EQ(1e-11f, tiny[0]);
    EXPECT_FLOAT_EQ(0.6f, v[0]);
    EXPECT_FLOAT_EQ(0.8f, v[2]);

    const float p0[3] = {0, 0, 0}, p1[3] = {2, 0, 0}, p2[3] = {0, 3, 0};
    float n[3];
    triangleNormalF(p0, p1, p2, n);
    EXPECT_FLOAT_EQ(1, n[2]);
    triangleNormalF(p0, p2, p1, n);
    EXPECT_FLOAT_EQ(-1, n[2]);

    const _DREAL3 q0{0, 0, 0}, q1{0, 0, 2}, q2{2, 0, 0};
    triangleNormal(q0, q1, q2, n);
    EXPECT_FLOAT_EQ(1, n[1]);
    // Degenerate: the unnormalised (zero) cross product stays.
    triangleNormal(q0, q0, q2, n);
    EXPECT_EQ(0, n[0]);
    EXPECT_EQ(0, n[1]);
    EXPECT_EQ(0, n[2]);
}

TEST(VecMath, PlaneThroughThreePoints)
{
    const _DREAL3 p1{1, 0, 0}, p2{0, 1, 0}, p3{0, 0, 1};
    double plane[4];
    planeFrom3Points(p1, p2, p3, plane);
    // Normal (1,1,1) up to length and sign, through the three points.
    EXPECT_NEAR(plane[0], plane[1], 1e-12);
    EXPECT_NEAR(plane[0], plane[2], 1e-12);
    // An all-zero plane would pass the equalities above and the three evaluations below.
    EXPECT_NE(0, plane[0]);
    for (const _DREAL3 &p : {p1, p2, p3})
        EXPECT_NEAR(0, planeEval(p, plane), 1e-6);
    const _DREAL3 origin{0, 0, 0}, far{1, 1, 1};
    // With x + y + z - 1 the two points give -1 and 2, so the product is negative whichever way
    // the normal points.
    EXPECT_LT(planeEval(origin, plane) * planeEval(far, plane), 0);
    // Oriented by (p2 - p1) x (p3 - p1).
    EXPECT_GT(plane[0], 0);
}

}  // namespace
