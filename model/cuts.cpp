// Plane cuts and function ranges.  Meshes are filtered in place through
// their visibility flags; grids give a new child model, either the kept
// cells as hexahedra or a smooth section made of the polygons where the
// plane crosses the 24 tetrahedra of each cell.
//
// The working buffers are vectors: they start at 1000 entries and double, so
// a cut of a large grid makes a few reallocations only, and a grid without
// vertex functions (an empty value buffer) is no special case.

#include "model/cuts.h"

#include "model/basicclass.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "model/vecmath.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int startSize = 1000;

// malloc that reports failure as bad_alloc, so that one handler per
// operation releases everything.
template <typename T>
T *mustAllocate(std::size_t count)
{
    T *p = static_cast<T *>(std::malloc(std::max<std::size_t>(count, 1) * sizeof(T)));
    if (!p)
        throw std::bad_alloc();
    return p;
}

template <typename T>
T *mustCopy(const std::vector<T> &values)
{
    T *p = mustAllocate<T>(values.size());
    if (!values.empty())
        std::memcpy(p, values.data(), values.size() * sizeof(T));
    return p;
}

template <typename T>
void ensureTable(T **&table)
{
    if (!table)
        table = static_cast<T **>(std::calloc(MeshClass::codeCount, sizeof(T *)));
    if (!table)
        throw std::bad_alloc();
}

// The first `limit` function arrays that are really there.
int presentArrays(double *const *arrays, int count, int limit)
{
    const int n = arrays ? std::min(std::max(count, 0), std::max(limit, 0)) : 0;
    for (int f = 0; f < n; ++f)
        if (!arrays[f])
            return f;
    return n;
}

// The model's lists may name more functions than one of its grids carries;
// the grid's own arrays are what is read.
int vertexFunctionsOf(const ModelClass &model, const GridClass &grid)
{
    return presentArrays(grid.vertexFunctions, grid.vertexFunctionCount,
                         model.vertexFunctionNames.size());
}

int cellFunctionsOf(const ModelClass &model, const GridClass &grid)
{
    return presentArrays(grid.cellFunctions, grid.cellFunctionCount, model.cellFunctionNames.size());
}

int cellNumber(const GridClass &g, int i, int j, int k)
{
    return i + (j + k * (g.sizeJ - 1)) * (g.sizeI - 1);
}

// n vertex functions from values stored n per vertex, with the grid's flags.
void setVertexFunctions(MeshClass &mesh, const std::vector<float> &values, int n,
                        const GridClass &grid)
{
    mesh.vertexFunctionCount = n;
    if (n == 0)
        return;
    const int count = mesh.CountOfVertices;
    mesh.vertexFunctions = static_cast<double **>(std::calloc(std::size_t(n), sizeof(double *)));
    if (!mesh.vertexFunctions)
        throw std::bad_alloc();
    for (int f = 0; f < n; ++f) {
        double *column = mustAllocate<double>(std::size_t(count));
        mesh.vertexFunctions[f] = column;
        for (int v = 0; v < count; ++v)
            column[v] = values[std::size_t(v) * n + f];
    }
    if (grid.vertexFunctionFlags) {
        mesh.vertexFunctionFlags = mustAllocate<char>(std::size_t(n));
        std::memcpy(mesh.vertexFunctionFlags, grid.vertexFunctionFlags, std::size_t(n));
    }
}

void setCellValues(MeshClass &mesh, int code, const std::vector<double> &values)
{
    ensureTable(mesh.cellFunctions);
    mesh.cellFunctions[code] = mustCopy(values);
}

void dropResult(ModelClass *&result)
{
    delete result;
    result = nullptr;
}

// A fresh `result` holding the mesh `cut` makes of each grid of `source`
// (null: the grid gives none).  Returns 1 when memory runs out, reported
// under `name`, -1 when no grid gave a mesh, 0 otherwise; `result` is null
// unless 0 is returned.
template <class Cut>
int cutEachGrid(const ModelClass &source, ModelClass *&result, const char *name, Cut cut)
{
    result = nullptr;
    try {
        result = new ModelClass();
        for (const GridClass *grid : source.grids)
            if (MeshClass *mesh = cut(*grid))
                result->meshes.append(mesh);
    } catch (const std::bad_alloc &) {
        qDebug("Error in function: %s", name);
        dropResult(result);
        return 1;
    }
    if (result->meshes.isEmpty()) {
        dropResult(result);
        return -1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Hexahedral cut

// Corner offsets (di, dj, dk) of the hexahedron of a grid cell.
constexpr int hexCorners[8][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0},
                                  {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}};

// The cells flagged at least `threshold` as hexahedra sharing their
// vertices; null when no cell qualifies.
MeshClass *hexahedraOfGrid(const ModelClass &source, const GridClass &grid, const int *flags,
                           int threshold)
{
    const int n = vertexFunctionsOf(source, grid);
    const int c = cellFunctionsOf(source, grid);
    std::vector<int> newIndex(std::size_t(grid.CountOfVertices), -1);
    std::vector<float> xyz, values;
    std::vector<int> indices;
    std::vector<double> cellValues;
    xyz.reserve(3 * startSize);
    values.reserve(std::size_t(n) * startSize);
    indices.reserve(startSize);
    int vertexCount = 0;
    for (int i = 0; i < grid.sizeI - 1; ++i)
        for (int j = 0; j < grid.sizeJ - 1; ++j)
            for (int k = 0; k < grid.sizeK - 1; ++k) {
                const int cell = cellNumber(grid, i, j, k);
                if (flags[cell] < threshold)
                    continue;
                for (const int *o : hexCorners) {
                    const int v = grid.nodeIndex(i + o[0], j + o[1], k + o[2]);
                    if (newIndex[v] < 0) {
                        newIndex[v] = vertexCount++;
                        xyz.insert(xyz.end(), {float(grid.xyz[v].x), float(grid.xyz[v].y),
                                               float(grid.xyz[v].z)});
                        for (int f = 0; f < n; ++f)
                            values.push_back(float(grid.vertexFunctions[f][v]));
                    }
                    indices.push_back(newIndex[v]);
                }
                for (int f = 0; f < c; ++f)
                    cellValues.push_back(grid.cellFunctions[f][cell]);
            }
    qDebug() << "curr_point = " << vertexCount;
    if (vertexCount == 0)
        return nullptr;
    auto mesh = std::make_unique<MeshClass>();
    mesh->CountOfVertices = vertexCount;
    mesh->xyz = mustAllocate<_DREAL3>(std::size_t(vertexCount));
    for (int v = 0; v < vertexCount; ++v)
        mesh->xyz[v] = {xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]};
    qDebug() << "curr_quad = " << int(indices.size());
    const int hexCount = int(indices.size() / 8);
    ensureTable(mesh->cellVertices);
    ensureTable(mesh->cellMaterials);
    mesh->cellVertices[cellHexahedron] = mustCopy(indices);
    mesh->cellCount[cellHexahedron] = hexCount;
    mesh->cellMaterials[cellHexahedron] = mustCopy(std::vector<int>(std::size_t(hexCount), 0));
    mesh->cellFunctionCount = c;
    if (c > 0)
        setCellValues(*mesh, cellHexahedron, cellValues);
    setVertexFunctions(*mesh, values, n, grid);
    copyMeshHeader(*mesh, &grid);
    return mesh.release();
}

// The flags of one grid for the hexahedral cut; false when nothing is
// flagged.  The flags are released by the caller in every case.
bool flagGrid(const ModelClass &source, const GridClass &grid, bool byRange, const _DREAL3 &point,
              const _DREAL3 &normal, bool keepPositive, int *&flags)
{
    flags = nullptr;
    if (!byRange)
        return grid.markCellsCutByPlane(point, normal, flags, keepPositive);
    // Without a chosen function there is no range to filter by.
    if (source.functionKind == funcNone)
        return false;
    return grid.markCellsInRange(source.currentFunction, float(point.x), float(point.y), flags,
                                 source.functionKind);
}

QString pointText(const _DREAL3 &p)
{
    return QStringLiteral("(%1,%2,%3)")
        .arg(QString::number(p.x, 'f', 2), QString::number(p.y, 'f', 2),
             QString::number(p.z, 'f', 2));
}

// ---------------------------------------------------------------------------
// Smooth section

// The faces of a kept cell: which neighbour decides, and the corners in
// drawing order as offsets (di, dj, dk).
struct KeptFace
{
    int axis;     // 0 i, 1 j, 2 k
    int step;     // -1 the lower face, +1 the upper face
    int corners[4][3];
};

constexpr KeptFace keptFaces[6] = {
    {0, -1, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
    {1, -1, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
    {2, -1, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
    {0, 1, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
    {1, 1, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
    {2, 1, {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}},
};

constexpr int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
// At most 4 points can be found in one element; room for a few more keeps
// a rounding surprise from writing past the end.
constexpr int maxFound = 10;

bool opposite(float a, float b)
{
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

// One grid's pass of the smooth section.
class SmoothPass
{
public:
    SmoothPass(const ModelClass &source, const GridClass &grid, const int *flags,
               const _DREAL3 &point, const _DREAL3 &normal, bool onlyPlane)
        : grid_(grid), flags_(flags), point_(point), normal_(normal), onlyPlane_(onlyPlane),
          n_(vertexFunctionsOf(source, grid)), c_(cellFunctionsOf(source, grid)), w_(3 + n_)
    {
        nx_ = float(normal.x);
        ny_ = float(normal.y);
        nz_ = float(normal.z);
        d_ = -(nx_ * float(point.x) + ny_ * float(point.y) + nz_ * float(point.z));
        xyz_.reserve(3 * startSize);
        values_.reserve(std::size_t(n_) * startSize);
        triangles_.reserve(startSize);
        quads_.reserve(startSize);
        triangleValues_.reserve(std::size_t(c_) * startSize);
        quadValues_.reserve(std::size_t(c_) * startSize);
        element_.resize(4 * std::size_t(w_));
        found_.resize(maxFound * std::size_t(w_));
        centre_.resize(std::size_t(w_));
        faceCentres_.resize(6 * std::size_t(w_));
        corner_.resize(4 * std::size_t(w_));
    }

    void run()
    {
        for (int i = 0; i < grid_.sizeI - 1; ++i)
            for (int j = 0; j < grid_.sizeJ - 1; ++j)
                for (int k = 0; k < grid_.sizeK - 1; ++k)
                    visitCell(i, j, k);
        qDebug() << "cicle finished";
    }

    MeshClass *takeMesh() const;

private:
    void visitCell(int i, int j, int k)
    {
        const int flag = flags_[cellNumber(grid_, i, j, k)];
        if (flag < 0 || (flag > 0 && onlyPlane_))
            return;
        row_.clear();
        for (int f = 0; f < c_; ++f)
            row_.push_back(grid_.cellFunctions[f][cellNumber(grid_, i, j, k)]);
        if (flag > 0) {
            qDebug() << "weight > 0: " << i << ", " << j << ", " << k;
            keptCell(i, j, k);
        } else {
            qDebug() << "\nweight == 0: " << i << ", " << j << ", " << k;
            cutCell(i, j, k);
        }
    }

    // Coordinates and vertex functions of grid vertex v.
    void loadVertex(int v, float *out) const
    {
        out[0] = float(grid_.xyz[v].x);
        out[1] = float(grid_.xyz[v].y);
        out[2] = float(grid_.xyz[v].z);
        for (int f = 0; f < n_; ++f)
            out[3 + f] = float(grid_.vertexFunctions[f][v]);
    }

    bool neighbourKept(int i, int j, int k, int axis, int step) const
    {
        int at[3] = {i, j, k};
        const int size[3] = {grid_.sizeI, grid_.sizeJ, grid_.sizeK};
        at[axis] += step;
        if (at[axis] < 0 || at[axis] > size[axis] - 2)
            return false;
        return flags_[cellNumber(grid_, at[0], at[1], at[2])] >= 1;
    }

    void keptCell(int i, int j, int k)
    {
        for (const KeptFace &face : keptFaces) {
            if (neighbourKept(i, j, k, face.axis, face.step))
                continue;
            const float *points[4];
            for (int c = 0; c < 4; ++c) {
                const int *o = face.corners[c];
                loadVertex(grid_.nodeIndex(i + o[0], j + o[1], k + o[2]), &corner_[c * w_]);
                points[c] = &corner_[c * w_];
            }
            addPolygon(4, points);
        }
    }

    float distance(const float *p) const
    {
        return float((double(p[0]) - point_.x) * normal_.x + (double(p[1]) - point_.y) * normal_.y +
                     (double(p[2]) - point_.z) * normal_.z);
    }

    bool faceOnPlane(const int *corners) const
    {
        for (int c = 0; c < 4; ++c) {
            const _DREAL3 &p = grid_.xyz[corners[c]];
            if ((p.x - point_.x) * normal_.x + (p.y - point_.y) * normal_.y +
                    (p.z - point_.z) * normal_.z != 0.0)
                return false;
        }
        return true;
    }

    void cutCell(int i, int j, int k)
    {
        int corners[24];
        grid_.cellFaces(i, j, k, corners, centre_.data(), faceCentres_.data(), n_);
        const bool endCell = i == 0 || j == 0 || k == 0 || i == grid_.sizeI - 2 ||
                             j == grid_.sizeJ - 2 || k == grid_.sizeK - 2;
        for (int f = 0; f < 6; ++f) {
            const int *face = corners + 4 * f;
            if (faceOnPlane(face)) {
                const float *points[4];
                for (int c = 0; c < 4; ++c) {
                    loadVertex(face[c], &corner_[c * w_]);
                    points[c] = &corner_[c * w_];
                }
                addPolygon(4, points);
                continue;
            }
            for (int m = 0; m < 4; ++m) {
                loadVertex(face[m], &element_[0]);
                loadVertex(face[(m + 1) % 4], &element_[w_]);
                std::copy_n(&faceCentres_[f * w_], w_, &element_[2 * w_]);
                std::copy_n(centre_.data(), w_, &element_[3 * w_]);
                cutElement(endCell);
            }
        }
    }

    // The point of pair (a, b) of the element where the plane crosses.
    void addCrossing(int a, int b)
    {
        const float *pa = &element_[a * w_], *pb = &element_[b * w_];
        const float denominator = nx_ * (pb[0] - pa[0]) + ny_ * (pb[1] - pa[1]) + nz_ * (pb[2] - pa[2]);
        float t = -(nx_ * pa[0] + ny_ * pa[1] + nz_ * pa[2] + d_) / denominator;
        // The signs come from double distances, t from the float plane: near
        // the plane they may disagree, and the point must stay on its edge.
        if (!std::isfinite(t))
            t = 0;
        t = std::min(1.0f, std::max(0.0f, t));
        float *out = &found_[count_ * w_];
        for (int q = 0; q < w_; ++q)
            out[q] = pa[q] + t * (pb[q] - pa[q]);
        ends_[count_][0] = a;
        ends_[count_][1] = b;
        ++count_;
    }

    void addPoint(int p)
    {
        std::copy_n(&element_[p * w_], w_, &found_[count_ * w_]);
        ends_[count_][0] = ends_[count_][1] = p;
        ++count_;
    }

    void cutElement(bool endCell)
    {
        float d[4];
        int below = 0, above = 0;
        for (int p = 0; p < 4; ++p) {
            d[p] = distance(&element_[p * w_]);
            below += d[p] < 0;
            above += d[p] > 0;
        }
        if (below == 0)
            return;
        count_ = 0;
        if (above > 0) {
            for (const int *pr : pairs)
                if (opposite(d[pr[0]], d[pr[1]]) && count_ < maxFound)
                    addCrossing(pr[0], pr[1]);
            for (int p = 0; p < 4 && count_ < maxFound; ++p)
                if (d[p] == 0)
                    addPoint(p);
        } else if (below == 1) {
            for (int p = 0; p < 4; ++p)
                if (d[p] == 0)
                    addPoint(p);
        }
        emitFound();
        if (onlyPlane_ || !endCell)
            return;
        count_ = 0;
        if (above > 0 && (d[0] < 0 || d[1] < 0 || d[2] < 0)) {
            for (int e = 0; e < 6; ++e)
                if (pairs[e][1] < 3 && opposite(d[pairs[e][0]], d[pairs[e][1]]))
                    addCrossing(pairs[e][0], pairs[e][1]);
            for (int p = 0; p < 3; ++p)
                if (d[p] <= 0)
                    addPoint(p);
        } else if (above == 0) {
            for (int p = 0; p < 4; ++p)
                addPoint(p);
        }
        emitFound();
    }

    void emitFound()
    {
        if (count_ != 3 && count_ != 4)
            return;
        float xyz[4][3];
        for (int p = 0; p < count_; ++p)
            std::copy_n(&found_[p * w_], 3, xyz[p]);
        int order[4];
        orderPolygon(count_, xyz, ends_, order);
        const float *points[4];
        for (int p = 0; p < count_; ++p)
            points[p] = &found_[order[p] * w_];
        addPolygon(count_, points);
    }

    // A polygon of new vertices with the current cell's values.
    void addPolygon(int count, const float *const *points)
    {
        std::vector<int> &cells = count == 3 ? triangles_ : quads_;
        std::vector<double> &values = count == 3 ? triangleValues_ : quadValues_;
        for (int p = 0; p < count; ++p) {
            cells.push_back(vertexCount_++);
            xyz_.insert(xyz_.end(), points[p], points[p] + 3);
            values_.insert(values_.end(), points[p] + 3, points[p] + w_);
        }
        values.insert(values.end(), row_.begin(), row_.end());
    }

    const GridClass &grid_;
    const int *flags_;
    const _DREAL3 point_, normal_;
    const bool onlyPlane_;
    const int n_, c_, w_;
    float nx_ = 0, ny_ = 0, nz_ = 0, d_ = 0;
    std::vector<float> xyz_, values_;
    std::vector<int> triangles_, quads_;
    std::vector<double> triangleValues_, quadValues_, row_;
    std::vector<float> element_, found_, centre_, faceCentres_, corner_;
    int ends_[maxFound][2] = {};
    int count_ = 0;
    int vertexCount_ = 0;
};

MeshClass *SmoothPass::takeMesh() const
{
    if (vertexCount_ == 0)
        return nullptr;
    auto mesh = std::make_unique<MeshClass>();
    if (!cutbuild::appendPolygons(*mesh, xyz_, triangles_, quads_))
        throw std::bad_alloc();
    qDebug() << "curr_quad = " << int(quads_.size());
    qDebug() << "1 = " << "countOfCF = " << c_;
    mesh->cellFunctionCount = c_;
    if (c_ > 0) {
        setCellValues(*mesh, 3, triangleValues_);
        setCellValues(*mesh, 4, quadValues_);
    }
    qDebug() << "CountOfFunctions = " << n_;
    setVertexFunctions(*mesh, values_, n_, grid_);
    copyMeshHeader(*mesh, &grid_);
    return mesh.release();
}

void finishDerived(ModelClass &parent, ModelClass *&result, ModelClass *source, int base,
                   const QString &prefix)
{
    parent.initDerivedModel(result, source, base, source->faceMode());
    result->name = prefix + source->name;
}

}  // namespace

// ---------------------------------------------------------------------------

void copyMeshHeader(MeshClass &dest, const BasicClass *source)
{
    if (!source)
        return;
    dest.name = source->name;
    dest.zoneId = source->zoneId;
    dest.viewState = source->viewState;
    for (int a = 0; a < 3; ++a) {
        dest.bboxMin[a] = source->bboxMin[a];
        dest.bboxMax[a] = source->bboxMax[a];
        dest.halfSize[a] = source->halfSize[a];
        dest.center[a] = source->center[a];
    }
    dest.radius = source->radius;
    dest.extent = source->extent;
    // The extra per-vertex values are not carried into a derived mesh, so
    // their count must not be either: writers would read a missing array.
    if (!dest.vertexAttributes)
        dest.attributeCount = 0;
    std::free(dest.vertexFunctionMin);
    std::free(dest.vertexFunctionMax);
    dest.vertexFunctionMin = dest.vertexFunctionMax = nullptr;
    const int count = std::max(dest.vertexFunctionCount, 0);
    if (count == 0)
        return;
    float *lo = static_cast<float *>(std::calloc(std::size_t(count), sizeof(float)));
    float *hi = static_cast<float *>(std::calloc(std::size_t(count), sizeof(float)));
    if (!lo || !hi) {
        // The ranges are measured again when the mesh is prepared.
        std::free(lo);
        std::free(hi);
        return;
    }
    const int known = source->vertexFunctionMin && source->vertexFunctionMax
        ? std::min(count, source->vertexFunctionCount) : 0;
    for (int f = 0; f < known; ++f) {
        lo[f] = source->vertexFunctionMin[f];
        hi[f] = source->vertexFunctionMax[f];
    }
    dest.vertexFunctionMin = lo;
    dest.vertexFunctionMax = hi;
}

namespace {

bool shareEnd(const int *a, const int *b)
{
    return a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1];
}

}  // namespace

void orientPolygon(int count, const float (*xyz)[3], int order[4])
{
    if (count != 3 && count != 4)
        return;
    float a[3] = {xyz[order[1]][0], xyz[order[1]][1], xyz[order[1]][2]};
    float b[3] = {xyz[order[2]][0], xyz[order[2]][1], xyz[order[2]][2]};
    vecSub(b, a);
    vecSub(a, xyz[order[0]]);
    vecCross(a, b);
    if (a[2] < 0)
        std::swap(order[1], order[count == 4 ? 3 : 2]);
}

void orderPolygon(int count, const float (*xyz)[3], const int (*ends)[2], int order[4])
{
    for (int p = 0; p < 4; ++p)
        order[p] = p;
    if (count == 4) {
        // Points found on edges without a common element point are not
        // neighbours on the ring.
        if (!shareEnd(ends[0], ends[1]))
            std::swap(order[1], order[2]);
        else if (!shareEnd(ends[1], ends[2]))
            std::swap(order[2], order[3]);
    }
    orientPolygon(count, xyz, order);
}

namespace cutbuild {

namespace {

// Old cells of the code followed by the new ones, shifted by `offset`.
bool grownCells(const MeshClass &mesh, int code, const std::vector<int> &added, int offset,
                int *&vertices, int *&materials)
{
    const std::size_t old = std::size_t(std::max(mesh.cellCount[code], 0));
    const std::size_t cells = old + added.size() / std::size_t(code);
    vertices = static_cast<int *>(std::malloc(std::max<std::size_t>(cells * code, 1) * sizeof(int)));
    materials = static_cast<int *>(std::calloc(std::max<std::size_t>(cells, 1), sizeof(int)));
    if (!vertices || !materials) {
        std::free(vertices);
        std::free(materials);
        return false;
    }
    const int *oldVertices = mesh.cellVertices ? mesh.cellVertices[code] : nullptr;
    if (oldVertices && old > 0)
        std::memcpy(vertices, oldVertices, old * code * sizeof(int));
    const int *oldMaterials = mesh.cellMaterials ? mesh.cellMaterials[code] : nullptr;
    if (oldMaterials && old > 0)
        std::memcpy(materials, oldMaterials, old * sizeof(int));
    for (std::size_t x = 0; x < added.size(); ++x)
        vertices[old * code + x] = added[x] + offset;
    return true;
}

}  // namespace

bool appendPolygons(MeshClass &mesh, const std::vector<float> &xyz,
                    const std::vector<int> &triangles, const std::vector<int> &quads)
{
    const std::size_t added = xyz.size() / 3;
    if (added == 0)
        return true;
    const int old = std::max(mesh.CountOfVertices, 0);
    if (!mesh.cellVertices)
        mesh.cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    if (!mesh.cellMaterials)
        mesh.cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    _DREAL3 *points = static_cast<_DREAL3 *>(std::malloc((old + added) * sizeof(_DREAL3)));
    int *vertices[2] = {nullptr, nullptr}, *materials[2] = {nullptr, nullptr};
    const bool ok = mesh.cellVertices && mesh.cellMaterials && points &&
        grownCells(mesh, 3, triangles, old, vertices[0], materials[0]) &&
        grownCells(mesh, 4, quads, old, vertices[1], materials[1]);
    if (!ok) {
        std::free(points);
        for (int s = 0; s < 2; ++s) {
            std::free(vertices[s]);
            std::free(materials[s]);
        }
        return false;
    }
    if (old > 0 && mesh.xyz)
        std::memcpy(points, mesh.xyz, std::size_t(old) * sizeof(_DREAL3));
    for (std::size_t v = 0; v < added; ++v)
        points[old + v] = {xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]};
    std::free(mesh.xyz);
    mesh.xyz = points;
    mesh.CountOfVertices = int(old + added);
    const std::vector<int> *lists[2] = {&triangles, &quads};
    for (int s = 0; s < 2; ++s) {
        const int code = 3 + s;
        std::free(mesh.cellVertices[code]);
        std::free(mesh.cellMaterials[code]);
        mesh.cellVertices[code] = vertices[s];
        mesh.cellMaterials[code] = materials[s];
        mesh.cellCount[code] += int(lists[s]->size() / std::size_t(code));
    }
    return true;
}

}  // namespace cutbuild

// ---------------------------------------------------------------------------

void ModelClass::initDerivedModel(ModelClass *&newModel, ModelClass *source, int base, int faceMode)
{
    if (!newModel || !source)
        return;
    newModel->name = source->name;
    newModel->currentFunction = source->currentFunction;
    if (!newModel->transformShared)
        delete newModel->transform;
    newModel->transform = source->transform;
    newModel->viewState = source->viewState;
    for (BasicClass *zone : newModel->allZones())
        zone->viewState.faceMode = faceMode;
    if (faceMode == faceIso) {
        newModel->vertexFunctionNames.clear();
        newModel->cellFunctionNames.clear();
    } else {
        newModel->vertexFunctionNames = source->vertexFunctionNames;
        newModel->cellFunctionNames = source->cellFunctionNames;
    }
    newModel->maxI = source->maxI;
    newModel->maxJ = source->maxJ;
    newModel->maxK = source->maxK;
    newModel->setDisplayListBase(GLuint(std::max(base, 0)));
    if (int code = newModel->prepareData())
        qDebug() << "Error in function: initDerivedModel" << code;
    newModel->maxZoneExtent = maxExtent();
    for (int a = 0; a < 3; ++a)
        newModel->center[a] = center[a];
    newModel->functionKind = source->functionKind;
    newModel->transformShared = true;
    newModel->parentModel = this;
    if (!children.contains(newModel))
        children.append(newModel);
    newModel->clipPlane->buildPolygon(newModel->bboxMin, newModel->bboxMax);
    newModel->clipPlane->setMatrix(*newModel->transform);
    newModel->rebuildColoring = true;
    newModel->sliceI = newModel->sliceJ = newModel->sliceK = -1;
    newModel->buildDisplayLists();
}

int ModelClass::setCubesIntersection(bool byRange, _DREAL3 point, _DREAL3 normal,
                                     ModelClass *&result, ModelClass *source, int base,
                                     bool includeCut, bool keepPositive)
{
    qDebug() << "--setCubesIntersection";
    if (!source)
        source = this;
    const int threshold = includeCut ? 0 : 1;
    const int code = cutEachGrid(*source, result, "setCubesIntersection", [&](const GridClass &grid) {
        int *flags = nullptr;
        const bool any = flagGrid(*source, grid, byRange, point, normal, keepPositive, flags);
        std::unique_ptr<int, void (*)(void *)> held(flags, std::free);
        return any ? hexahedraOfGrid(*source, grid, flags, threshold) : nullptr;
    });
    if (code != 0)
        return code;
    result->fileName = QStringLiteral("Intersect p:") + pointText(point) + QStringLiteral(" n:") +
        pointText(normal) + QLatin1Char(' ') + source->fileName;
    finishDerived(*this, result, source, base, QStringLiteral("Intersect "));
    return 0;
}

int ModelClass::setFuncIntersect(float max, float min, int function, ModelClass *&result,
                                 ModelClass *source, int base, ColorScale *scale)
{
    if (!source)
        source = this;
    // With no function chosen there is nothing to filter by; the cells stay
    // as they are.
    if (functionKind == funcNone) {
        result = nullptr;
        return -1;
    }
    float lo = 0, hi = 0;
    const bool ranged = functionRange(functionKind, currentFunction, lo, hi);
    for (MeshClass *mesh : meshes) {
        mesh->set_func_intersect(max, min, function, functionKind);
        if (ranged)
            mesh->rebuild(QList<int>(), currentFunction, lo, hi, shadeType, functionKind);
        else
            mesh->rebuild(QList<int>(), 0, 0, 0, shadeType, funcNone);
    }
    if (!meshes.isEmpty() && showColorLines())
        generateColorLines(scale);
    for (MeshClass *mesh : meshes)
        mesh->buildDisplayLists(currentFunction, mesh->viewPoints, mesh->viewPointCount,
                                funcIsolines);
    if (!meshes.isEmpty())
        result = this;
    if (grids.isEmpty())
        return 0;
    const _DREAL3 range = {double(min), double(max), 0.0};
    return setCubesIntersection(true, range, range, result, source, base, false, false);
}

int ModelClass::setSmoothIntersection(_DREAL3 point, _DREAL3 normal, ModelClass *&result,
                                      ModelClass *source, int base, bool onlyIntersectPlane)
{
    // The same opening line as the hexahedral cut: log readers look for it.
    qDebug() << "--setCubesIntersection";
    if (!source)
        source = this;
    const int code = cutEachGrid(*source, result, "setSmoothIntersection", [&](const GridClass &grid) {
        int *flags = nullptr;
        const bool any = grid.markCellsCutByPlane(point, normal, flags, false);
        std::unique_ptr<int, void (*)(void *)> held(flags, std::free);
        if (!any)
            return static_cast<MeshClass *>(nullptr);
        SmoothPass pass(*source, grid, flags, point, normal, onlyIntersectPlane);
        pass.run();
        return pass.takeMesh();
    });
    if (code != 0)
        return code;
    finishDerived(*this, result, source, base, QStringLiteral("Sm. intersect "));
    qDebug() << "end";
    return 0;
}
