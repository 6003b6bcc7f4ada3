#pragma once
// Small geometric helpers of the model core.  Float vectors are three floats;
// matrices are 4x4 single precision in OpenGL column order.

#include "model/types.h"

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

void vecSub(float a[3], const float b[3]);
void vecCross(float a[3], const float b[3]);
// Leaves vectors shorter than 1e-10 unchanged.
void vecNormalize(float v[3]);
void triangleNormalF(const float p0[3], const float p1[3], const float p2[3], float out[3]);
void triangleNormal(const _DREAL3 &p0, const _DREAL3 &p1, const _DREAL3 &p2, float out[3]);

// The plane a*x + b*y + c*z + d = 0 through three points, not normalised.
void planeFrom3Points(const _DREAL3 &p1, const _DREAL3 &p2, const _DREAL3 &p3, double out[4]);
float planeEval(const _DREAL3 &p, const double plane[4]);
