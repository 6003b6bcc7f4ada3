/*
 * Integer powers, index wrapping, areas, volumes, rotations and plane equations, computed from the
 * arguments alone with no state kept between calls. Areas go from vertex indices through a
 * triangle fan to edge lengths, while the three rotations build their own matrix and share one
 * multiplication that overwrites the caller's. Lengths, areas and rotations round to float at each
 * step; the volume determinant and the plane coefficients stay in double.
 */
#include "model/vecmath.h"

#include <cmath>

namespace {

// Squaring with rounding to T at each step; the exponent is unsigned so
// that INT_MIN can be negated.
template <typename T>
T powBySquaring(T x, unsigned n)
{
    if (n == 0)
        return 1;
    if (n == 1)
        return x;
    const T p = powBySquaring(x, n / 2);
    // Halving drops the remainder, so an odd n needs one more factor: for n = 5, p is x^2 and x *
    // p * p gives x^5.
    return (n % 2 == 0) ? p * p : x * p * p;
}

template <typename T>
T intPow(T x, int n)
{
    if (n >= 0)
        return powBySquaring(x, static_cast<unsigned>(n));
    // The positive power is built first and inverted once. A zero x therefore gives an infinity
    // here, not a trap.
    return 1 / powBySquaring(x, 0u - static_cast<unsigned>(n));
}

}  // namespace

float intPowF(float x, int n)
{
    return intPow(x, n);
}

double intPowD(double x, int n)
{
    return intPow(x, n);
}

int wrapIndex(int i, int n)
{
    if (n <= 0)
        return i;
    // One remainder instead of repeated turns: far-off indices cost nothing.
    int r = i % n;
    // The remainder takes the sign of i: -7 % 5 is -2, and adding 5 gives 3.
    if (r < 0)
        r += n;
    return r;
}

namespace {

float distanceF(const _DREAL3 &a, const _DREAL3 &b)
{
    // Subtracting in double before narrowing keeps small distances between points far from the
    // origin.
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    const float dz = static_cast<float>(a.z - b.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float heron(const _DREAL3 &p, const _DREAL3 &q, const _DREAL3 &r)
{
    const float a = distanceF(p, q);
    const float b = distanceF(q, r);
    const float c = distanceF(r, p);
    const float s = (a + b + c) / 2;
    // Sides 3, 4, 5 give s = 6 and 6 * 3 * 2 * 1 = 36, so area 6.
    const float product = s * (s - a) * (s - b) * (s - c);
    // Rounding makes the product of a flat triangle slightly negative.
    return product > 0 ? std::sqrt(product) : 0.0f;
}

}  // namespace

float polygonArea(const _DREAL3 *pts, const int *idx, int n)
{
    float area = 0;
    // Triangle areas are unsigned and simply add up, so the sum is the true area for convex
    // outlines.
    for (int k = 1; k + 1 < n; ++k)
        area += heron(pts[idx[0]], pts[idx[k]], pts[idx[k + 1]]);
    return area;
}

float tetraVolumeMeasure(const _DREAL3 *pts, const int *idx)
{
    const _DREAL3 &o = pts[idx[0]];
    double e[3][3];
    for (int k = 0; k < 3; ++k) {
        const _DREAL3 &p = pts[idx[k + 1]];
        e[k][0] = p.x - o.x;
        e[k][1] = p.y - o.y;
        e[k][2] = p.z - o.z;
    }
    const double det = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1])
                       - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0])
                       + e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
    // The absolute value makes the result independent of vertex order; coplanar points give about
    // 0.
    return static_cast<float>(std::fabs(det) / 6);
}

namespace {

// m := R x m, R given by rows; each element accumulated in single precision.
void premultiply(float m[16], const float R[4][4])
{
    // Each new element reads a whole old column, so m cannot be overwritten until the sums are
    // done.
    float out[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += R[r][k] * m[c * 4 + k];
            out[c * 4 + r] = sum;
        }
    for (int i = 0; i < 16; ++i)
        m[i] = out[i];
}

}  // namespace

void rotateMatrixX(float m[16], float a)
{
    const float c = std::cos(a), s = std::sin(a);
    // At a quarter turn, c = 0 and s = 1 take (0, 1, 0) to (0, 0, -1).
    const float R[4][4] = {{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}};
    premultiply(m, R);
}

void rotateMatrixY(float m[16], float a)
{
    const float c = std::cos(a), s = std::sin(a);
    const float R[4][4] = {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}};
    premultiply(m, R);
}

void rotateMatrixZ(float m[16], float a)
{
    const float c = std::cos(a), s = std::sin(a);
    const float R[4][4] = {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    premultiply(m, R);
}

void triangleNormal(const _DREAL3 &p0, const _DREAL3 &p1, const _DREAL3 &p2, float out[3])
{
    const float a[3] = {float(p0.x), float(p0.y), float(p0.z)};
    const float b[3] = {float(p1.x), float(p1.y), float(p1.z)};
    const float c[3] = {float(p2.x), float(p2.y), float(p2.z)};
    triangleNormalF(a, b, c, out);
}

void planeFrom3Points(const _DREAL3 &p1, const _DREAL3 &p2, const _DREAL3 &p3, double out[4])
{
    // The first three coefficients equal (p2 - p1) x (p3 - p1), so swapping two points flips the
    // sign of planeEval.
    out[0] = p1.y * (p2.z - p3.z) + p2.y * (p3.z - p1.z) + p3.y * (p1.z - p2.z);
    out[1] = p1.z * (p2.x - p3.x) + p2.z * (p3.x - p1.x) + p3.z * (p1.x - p2.x);
    out[2] = p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y);
    out[3] = -(p1.x * (p2.y * p3.z - p3.y * p2.z) + p2.x * (p3.y * p1.z - p1.y * p3.z)
               + p3.x * (p1.y * p2.z - p1.z * p2.y));
}

float planeEval(const _DREAL3 &p, const double plane[4])
{
    // The value is distance times normal length, so only its sign and zero compare between planes.
    return static_cast<float>(plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3]);
}
