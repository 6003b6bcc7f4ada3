#pragma once
// Free helpers of the plane cuts, function ranges and isosurfaces: the header
// a derived mesh takes from its source zone, the polygon rule that orders the
// points found in one element, the iso colours and the marching-tetrahedra
// pass over one grid.

#include "model/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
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

// How many cells ahead of the one being cut the passes ask for the corners
// of: enough to hide a miss to memory behind the work on the cells between.
constexpr int prefetchDistance = 6;

// The most points a pass makes of one cell it cuts: four in each of the 24
// tetrahedra (a face's corner pair and the centres of the face and the cell)
// it is split into.  Room for that many per cell means that the arrays never
// grow: a grown array is copied into fresh pages, the whole result written
// twice.
constexpr std::size_t mostCellPoints = 24 * 4;

// Asks the cache for the coordinates and the values (count arrays, each
// indexed by node) of the eight corners of cell (i, j, k) of `grid`, and
// for `cellValues` arrays at `cell`.  The passes visit cells with k
// innermost, a whole node layer apart in memory, so every corner they read
// is a miss unless it was asked for in time.  Reads nothing itself.
void prefetchCell(const GridClass &grid, int i, int j, int k, double *const *values, int count,
                  double *const *cellValues = nullptr, int cellCount = 0, std::size_t cell = 0);

// A malloc'd array that grows by doubling through realloc: a large block is
// remapped rather than copied, so growth costs no second write of what was
// already made.  take() hands the array over cut to its size (at least one
// entry, so it is never null); the destructor frees what was not taken.
template <typename T>
class GrowArray
{
public:
    explicit GrowArray(std::size_t start) : start_(std::max<std::size_t>(start, 1)) {}
    ~GrowArray() { std::free(data_); }
    GrowArray(const GrowArray &) = delete;
    GrowArray &operator=(const GrowArray &) = delete;

    // Room for n more entries at the end; throws std::bad_alloc.
    T *extend(std::size_t n)
    {
        if (size_ + n > capacity_)
            grow(size_ + n);
        T *at = data_ + size_;
        size_ += n;
        return at;
    }
    std::size_t size() const { return size_; }
    const T *data() const { return data_; }
    // Before the first entry: start with room for n.
    void expect(std::size_t n)
    {
        if (!data_)
            start_ = std::max(start_, n);
    }
    T *take()
    {
        if (!data_)
            grow(1);
        if (T *cut = static_cast<T *>(std::realloc(data_, std::max<std::size_t>(size_, 1) * sizeof(T))))
            data_ = cut;
        T *out = data_;
        data_ = nullptr;
        size_ = capacity_ = 0;
        return out;
    }

private:
    // Room for `need` entries: the start size or twice the old room, or
    // just what is needed when the system refuses that much.
    void grow(std::size_t need)
    {
        std::size_t capacity = std::max(capacity_ ? 2 * capacity_ : start_, need);
        T *p = resized(capacity);
        if (!p && capacity > need)
            p = resized(capacity = need);
        if (!p)
            throw std::bad_alloc();
        data_ = p;
        capacity_ = capacity;
    }
    T *resized(std::size_t count) const
    {
        if (count > std::size_t(-1) / sizeof(T))
            return nullptr;
        return static_cast<T *>(std::realloc(data_, count * sizeof(T)));
    }

    T *data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0, start_;
};

// The triangles (code 3) and quadrilaterals (code 4) of new vertices that a
// pass over one grid makes, collected straight into the arrays the mesh will
// own.  Each point is 3 + functions floats (coordinates, then the vertex
// functions); each polygon carries `cellValues` doubles.
class PolygonSink
{
public:
    PolygonSink(int functions, int cellValues, std::size_t start);

    // Before the first polygon: room for about `points` points (untouched
    // room costs no memory, and growing large blocks that started small
    // copies them).
    void expect(std::size_t points);
    // Throws std::bad_alloc when memory runs out.
    void add(int count, const float *const *points, const double *values);
    int vertexCount() const { return int(xyz_.size()); }
    int quadIndexCount() const { return int(quads_.size()); }

    // The polygons appended to the mesh, indices raised by its former vertex
    // count, material 0 for each; an empty mesh adopts the arrays as they
    // are.  Vertex functions and cell values are handed over only to an
    // empty mesh (no mesh that already has polygons gets any).  False when
    // memory ran out; the mesh is then unchanged.
    bool moveInto(MeshClass &mesh);
    // The vertex functions (n columns) and the cell values of codes 3 and 4;
    // call after moveInto on the fresh mesh.
    void moveFunctionsInto(MeshClass &mesh);

private:
    const int functions_, cellValues_;
    GrowArray<_DREAL3> xyz_;
    std::vector<std::unique_ptr<GrowArray<double>>> columns_;
    GrowArray<int> triangles_, quads_;
    GrowArray<double> triangleValues_, quadValues_;
};

}  // namespace cutbuild
