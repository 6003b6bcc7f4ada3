#include "model/vecmath.h"

// unfinished
float intPowF(float, int) { return 0; }
double intPowD(double, int) { return 0; }
int wrapIndex(int i, int) { return i; }
float polygonArea(const _DREAL3 *, const int *, int) { return 0; }
float tetraVolumeMeasure(const _DREAL3 *, const int *) { return 0; }
void rotateMatrixX(float *, float) {}
void rotateMatrixY(float *, float) {}
void rotateMatrixZ(float *, float) {}
void vecSub(float *, const float *) {}
void vecCross(float *, const float *) {}
void vecNormalize(float *) {}
void triangleNormalF(const float *, const float *, const float *, float *) {}
void triangleNormal(const _DREAL3 &, const _DREAL3 &, const _DREAL3 &, float *) {}
void planeFrom3Points(const _DREAL3 &, const _DREAL3 &, const _DREAL3 &, double *) {}
float planeEval(const _DREAL3 &, const double *) { return 0; }
