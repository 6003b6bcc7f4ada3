#pragma once
// qsort comparators that order faces independently of the order in which a
// face lists its vertices, and the colour conversions of the model core.

// Each compares only the leading ints named; the rest of an element (codes,
// cell numbers) takes no part.
int compareInt(const void *a, const void *b);
int compareEdge(const void *a, const void *b);           // 2 indices
int compareTriangle(const void *a, const void *b);       // 3 indices
int compareQuad(const void *a, const void *b);           // 4 indices
int compareTriangleKeyed(const void *a, const void *b);  // 3 indices, then int 3
int compareQuadKeyed(const void *a, const void *b);      // 4 indices, then int 4

// Hue in degrees (any value; wraps), value and saturation 0..1.  Note the
// argument order: hue, value, saturation.
void hsvToRgb(float hue, float value, float saturation, float *r, float *g, float *b);
// Hue in degrees 0..360; 0 for greys.
float rgbToHue(float r, float g, float b);
// A distinct colour for a material number; indices below 1 count as 1.
void indexColor(int index, float alpha, unsigned char rgba[4]);
