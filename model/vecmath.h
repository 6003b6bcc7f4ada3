#pragma once
// Small geometric helpers of the model core.  Float vectors are three floats;
// matrices are 4x4 single precision in OpenGL column order.

#include "model/types.h"

#include <cmath>

float intPowF(float x, int n);
double intPowD(double x, int n);
// i brought into 0..n-1 by whole turns of n; n must be positive.
int wrapIndex(int i, int n);
// Area of the polygon pts[idx[0..n-1]] as a triangle fan; 0 when n < 3.
float polygonArea(const _DREAL3 *pts, const int *idx, int n);
float tetraVolumeMeasure(const _DREAL3 *pts, const int *idx);

// m := R x m.  Positive angles turn clockwise seen from the positive axis;
// the view's rotation commands rely on these signs.
void rotateMatrixX(float m[16], float a);
void rotateMatrixY(float m[16], float a);
void rotateMatrixZ(float m[16], float a);

// Inline: the display preparation takes a normal of every triangle, and a
// call per step is felt over millions of them.
inline void vecSub(float a[3], const float b[3])
{
    a[0] -= b[0];
    a[1] -= b[1];
    a[2] -= b[2];
}

inline void vecCross(float a[3], const float b[3])
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    a[0] = x;
    a[1] = y;
    a[2] = z;
}

// Leaves vectors shorter than 1e-10 unchanged.
inline void vecNormalize(float v[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(len >= 1e-10f))
        return;
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

inline void triangleNormalF(const float p0[3], const float p1[3], const float p2[3], float out[3])
{
    float e2[3] = {p2[0], p2[1], p2[2]};
    out[0] = p1[0];
    out[1] = p1[1];
    out[2] = p1[2];
    vecSub(out, p0);
    vecSub(e2, p0);
    vecCross(out, e2);
    vecNormalize(out);
}

void triangleNormal(const _DREAL3 &p0, const _DREAL3 &p1, const _DREAL3 &p2, float out[3]);

// The plane a*x + b*y + c*z + d = 0 through three points, not normalised.
void planeFrom3Points(const _DREAL3 &p1, const _DREAL3 &p2, const _DREAL3 &p3, double out[4]);
float planeEval(const _DREAL3 &p, const double plane[4]);
