#include "model/colorconv.h"

// unfinished
int compareInt(const void *, const void *) { return 0; }
int compareEdge(const void *, const void *) { return 0; }
int compareTriangle(const void *, const void *) { return 0; }
int compareQuad(const void *, const void *) { return 0; }
int compareTriangleKeyed(const void *, const void *) { return 0; }
int compareQuadKeyed(const void *, const void *) { return 0; }
void hsvToRgb(float, float, float, float *r, float *g, float *b) { *r = *g = *b = 0; }
float rgbToHue(float, float, float) { return 0; }
void indexColor(int, float, unsigned char rgba[4]) { rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0; }
