#pragma once
// Free helpers of the plane cuts, function ranges and isosurfaces: the header
// a derived mesh takes from its source zone, the polygon rule that orders the
// points found in one element, the iso colours and the marching-tetrahedra
// pass over one grid.

#include <vector>

class BasicClass;
class GridClass;
class MeshClass;

// Name, zone id, display switches and size measures of `source`; fresh
// vertex-function ranges with as many entries as `dest` has vertex functions
// (callers set those first).  Colours stay the destination's own, and so do
// its extra per-vertex values: the source's are not carried over.
void copyMeshHeader(MeshClass &dest, const BasicClass *source);

// Orders the 3 or 4 points of a polygon found in one element.  xyz[p] is the
// position of found point p; ends[p] are the two element points of the edge
// it was found on (the point itself twice for a point taken over directly).
// order[0..count-1] receives the found points in drawing order.
void orderPolygon(int count, const float (*xyz)[3], const int (*ends)[2], int order[4]);
// Only the orientation step of the rule, for points already in ring order.
void orientPolygon(int count, const float (*xyz)[3], int order[4]);

// 4 floats (RGBA) per value on a blue (min) to red (max) hue ramp; a range
// of zero width gives blue.  Returns 0.
int makeIsoColors(float min, float max, const float *values, int count, float *out);
// Ascending order of floats for qsort; NaN sorts last.
int compareFloat(const void *a, const void *b);

// Appends the isosurface of vertex function `function` at `iso` over the
// cells of `grid` whose flag is 0 to `mesh` (triangles as code 3,
// quadrilaterals as code 4).  0, or 1 when memory ran out (the mesh keeps
// what it had).
int isosurfaceOfGrid(int function, float iso, const int *flags, const GridClass *grid,
                     MeshClass *mesh);

namespace cutbuild {

// Appends vertices (3 floats each) and polygons whose indices count from the
// first appended vertex to the mesh; every new cell gets material 0.
// Returns false when memory ran out; the mesh is then unchanged.
bool appendPolygons(MeshClass &mesh, const std::vector<float> &xyz,
                    const std::vector<int> &triangles, const std::vector<int> &quads);

}  // namespace cutbuild
