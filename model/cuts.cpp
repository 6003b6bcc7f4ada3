// Plane cuts and function ranges.  Meshes are filtered in place through
// their visibility flags; grids give a new child model, either the kept
// cells as hexahedra or a smooth section made of the polygons where the
// plane crosses the 24 tetrahedra of each cell.
//
// The result arrays are written in place: the hexahedral cut knows their
// sizes (or a bound) before it starts, the smooth section grows them from
// 1000 entries by doubling through realloc, which remaps a large block
// instead of copying it; the mesh adopts them as they are.  The cells are
// visited with k innermost, through flags rearranged into that order or,
// for the section of the plane alone, through the list of the cells it cuts
// (cellscan).

#include "model/cuts.h"

#include "model/basicclass.h"
#include "model/cellscan.h"
#include "model/gridclass.h"
#include "model/meshcells.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"

#include <QDebug>
#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

namespace {

using meshcells::resizeTo;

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

void copyFunctionFlags(MeshClass &mesh, int n, const GridClass &grid)
{
    if (n == 0 || !grid.vertexFunctionFlags)
        return;
    mesh.vertexFunctionFlags = mustAllocate<char>(std::size_t(n));
    std::memcpy(mesh.vertexFunctionFlags, grid.vertexFunctionFlags, std::size_t(n));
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

// Cells and nodes numbered in the order the cuts visit them: i outer, then
// j, then k innermost, so that cell (i, j, k) is (i (J-1) + j)(K-1) + k and
// node (i, j, k) is (i J + j) K + k.  The grid stores both with i fastest;
// walking that storage with k innermost would jump a whole layer of cells
// at every step.
struct VisitOrder
{
    std::size_t nI, nJ, nK;  // nodes
    std::size_t cI, cJ, cK;  // cells

    explicit VisitOrder(const GridClass &g)
        : nI(std::size_t(g.sizeI)), nJ(std::size_t(g.sizeJ)), nK(std::size_t(g.sizeK)),
          cI(nI - 1), cJ(nJ - 1), cK(nK - 1)
    {}

    std::size_t cells() const { return cI * cJ * cK; }
    std::size_t nodes() const { return nI * nJ * nK; }
    // The grid's own numbers of a cell and a node.
    std::size_t gridCell(std::size_t i, std::size_t j, std::size_t k) const { return i + (j + k * cJ) * cI; }
    std::size_t gridNode(std::size_t i, std::size_t j, std::size_t k) const { return i + (j + k * nJ) * nI; }
    // Steps between visit-order neighbours along i, j and k.
    std::size_t cellStep(int axis) const { return axis == 0 ? cJ * cK : (axis == 1 ? cK : 1); }

    // The per-cell flags (-1..2) in visit order, transposed in tiles so that
    // both sides are read and written a cache line at a time.
    std::vector<signed char> flags(const signed char *gridFlags) const
    {
        constexpr std::size_t tile = 32;
        std::vector<signed char> out(cells());
        for (std::size_t j = 0; j < cJ; ++j)
            for (std::size_t k0 = 0; k0 < cK; k0 += tile)
                for (std::size_t i0 = 0; i0 < cI; i0 += tile) {
                    const std::size_t k1 = std::min(k0 + tile, cK), i1 = std::min(i0 + tile, cI);
                    for (std::size_t k = k0; k < k1; ++k) {
                        const signed char *row = gridFlags + gridCell(0, j, k);
                        for (std::size_t i = i0; i < i1; ++i)
                            out[(i * cJ + j) * cK + k] = row[i];
                    }
                }
        return out;
    }
};

// Malloc'd arrays of the result mesh, filled in place: the sizes are known
// (or bounded) before the fill, so nothing grows or is copied.
template <typename T>
T *meshArray(T **&table, int code, std::size_t count)
{
    ensureTable(table);
    table[code] = mustAllocate<T>(count);
    return table[code];
}

// x, y and z narrowed to float and widened again, as the cuts have always
// stored coordinates.  Written as a loop over the members: GCC 12 at -O2
// drops the narrowing of the first two when the three are assigned one by
// one.
void throughFloat(const _DREAL3 &from, _DREAL3 &to)
{
    const double *in = &from.x;
    double *out = &to.x;
    for (int a = 0; a < 3; ++a)
        out[a] = float(in[a]);
}

// The hexahedral cut of one grid: cells in visit order, each corner mapped
// to its new vertex on first sight.  A cell's corners lie in node layers i
// and i + 1 only, so the map holds those two layers (indexed j K + k) and
// the one behind is reused for the next layer.
class HexPass
{
public:
    HexPass(const ModelClass &source, const GridClass &grid, int threshold)
        : grid_(grid), at_(grid), threshold_(threshold), n_(vertexFunctionsOf(source, grid)),
          c_(cellFunctionsOf(source, grid))
    {
        for (int q = 0; q < 8; ++q)
            step_[q] = std::size_t(hexCorners[q][1]) * at_.nK + std::size_t(hexCorners[q][2]);
    }

    // Null when no cell is flagged at least the threshold.
    MeshClass *run(const signed char *flags)
    {
        const std::vector<signed char> order = at_.flags(flags);
        const std::size_t hexCount = std::size_t(
            std::count_if(order.begin(), order.end(), [&](signed char f) { return f >= threshold_; }));
        if (hexCount == 0) {
            qDebug() << "curr_point = " << 0;
            return nullptr;
        }
        auto mesh = std::make_unique<MeshClass>();
        start(*mesh, hexCount);
        std::size_t cell = 0;
        for (std::size_t i = 0; i < at_.cI; ++i) {
            // Layer i + 1 is new: no vertex has been made in it yet.
            std::fill(layer_[(i + 1) % 2].begin(), layer_[(i + 1) % 2].end(), -1);
            for (std::size_t j = 0; j < at_.cJ; ++j)
                for (std::size_t k = 0; k < at_.cK; ++k, ++cell)
                    if (order[cell] >= threshold_)
                        addHexahedron(*mesh, i, j, k);
        }
        finish(*mesh, hexCount);
        return mesh.release();
    }

private:
    // Room for every array of the result; vertex arrays at their bound.
    void start(MeshClass &mesh, std::size_t hexCount)
    {
        indices_ = meshArray(mesh.cellVertices, cellHexahedron, 8 * hexCount);
        cellValues_ = c_ > 0 ? meshArray(mesh.cellFunctions, cellHexahedron, hexCount * c_) : nullptr;
        const std::size_t bound = std::min(at_.nodes(), 8 * hexCount);
        mesh.xyz = mustAllocate<_DREAL3>(bound);
        mesh.vertexFunctionCount = n_;
        if (n_ > 0) {
            mesh.vertexFunctions = static_cast<double **>(std::calloc(std::size_t(n_), sizeof(double *)));
            if (!mesh.vertexFunctions)
                throw std::bad_alloc();
            for (int f = 0; f < n_; ++f)
                mesh.vertexFunctions[f] = mustAllocate<double>(bound);
        }
        for (std::vector<int> &layer : layer_)
            layer.assign(at_.nJ * at_.nK, -1);
    }

    void addHexahedron(MeshClass &mesh, std::size_t i, std::size_t j, std::size_t k)
    {
        const std::size_t at = j * at_.nK + k;
        for (int q = 0; q < 8; ++q) {
            const int *o = hexCorners[q];
            int &v = layer_[(i + std::size_t(o[0])) % 2][at + step_[q]];
            if (v < 0)
                v = newVertex(mesh, at_.gridNode(i + o[0], j + o[1], k + o[2]));
            *indices_++ = v;
        }
        const std::size_t g = at_.gridCell(i, j, k);
        for (int f = 0; f < c_; ++f)
            *cellValues_++ = grid_.cellFunctions[f][g];
    }

    // Coordinates and vertex functions pass through float, as the cut has
    // always kept them.
    int newVertex(MeshClass &mesh, std::size_t node)
    {
        throughFloat(grid_.xyz[node], mesh.xyz[vertexCount_]);
        for (int f = 0; f < n_; ++f)
            mesh.vertexFunctions[f][vertexCount_] = float(grid_.vertexFunctions[f][node]);
        return vertexCount_++;
    }

    void finish(MeshClass &mesh, std::size_t hexCount)
    {
        for (std::vector<int> &layer : layer_)
            std::vector<int>().swap(layer);
        qDebug() << "curr_point = " << vertexCount_;
        mesh.CountOfVertices = vertexCount_;
        resizeTo(mesh.xyz, std::size_t(vertexCount_));
        for (int f = 0; f < n_; ++f)
            resizeTo(mesh.vertexFunctions[f], std::size_t(vertexCount_));
        qDebug() << "curr_quad = " << int(8 * hexCount);
        mesh.cellCount[cellHexahedron] = int(hexCount);
        ensureTable(mesh.cellMaterials);
        mesh.cellMaterials[cellHexahedron] = static_cast<int *>(std::calloc(hexCount, sizeof(int)));
        if (!mesh.cellMaterials[cellHexahedron])
            throw std::bad_alloc();
        mesh.cellFunctionCount = c_;
        copyFunctionFlags(mesh, n_, grid_);
        copyMeshHeader(mesh, &grid_);
    }

    const GridClass &grid_;
    const VisitOrder at_;
    const int threshold_;
    const int n_, c_;
    std::size_t step_[8] = {};
    std::vector<int> layer_[2];
    int *indices_ = nullptr;
    double *cellValues_ = nullptr;
    int vertexCount_ = 0;
};

// The flags of one grid for the hexahedral cut; false when nothing is
// flagged.  The flags are released by the caller in every case.
bool flagGrid(const ModelClass &source, const GridClass &grid, bool byRange, const _DREAL3 &point,
              const _DREAL3 &normal, bool keepPositive, signed char *&flags)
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

// The cells a plane cuts (flag 0 of GridClass::markCellsCutByPlane), as
// visit keys (cellscan); `any` as that marker's answer: some node lies below
// the plane or on it.
std::vector<long long> cellsCutByPlane(const GridClass &g, const _DREAL3 &point, const _DREAL3 &normal,
                                       bool &any)
{
    any = false;
    if (!cellscan::isBlock(g))
        return {};
    const std::size_t layer = std::size_t(g.sizeI) * std::size_t(g.sizeJ);
    // The kept side below the plane, as the section has it.
    auto classify = [&](std::size_t k, unsigned char *node) {
        cellscan::classifyByPlane(g.xyz + k * layer, layer, point, normal, false, node);
    };
    // A cell's ORed corner classes, or eight of them in a word.
    auto cut = [](std::uint64_t b) { return cellscan::cutBytes(b) != 0; };
    unsigned char seen = 0;
    std::vector<long long> keys = cellscan::crossedCells(g, classify, cut, cut, seen);
    any = (seen & (cellscan::onKeptSide | cellscan::onPlane)) != 0;
    return keys;
}

bool opposite(float a, float b)
{
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

// One grid's pass of the smooth section.
class SmoothPass
{
public:
    SmoothPass(const ModelClass &source, const GridClass &grid, const signed char *flags,
               const _DREAL3 &point, const _DREAL3 &normal, bool onlyPlane)
        : grid_(grid), at_(grid), flags_(flags), point_(point), normal_(normal), onlyPlane_(onlyPlane),
          n_(vertexFunctionsOf(source, grid)), c_(cellFunctionsOf(source, grid)), w_(3 + n_),
          sink_(n_, c_, startSize)
    {
        nx_ = float(normal.x);
        ny_ = float(normal.y);
        nz_ = float(normal.z);
        d_ = -(nx_ * float(point.x) + ny_ * float(point.y) + nz_ * float(point.z));
        found_.resize(maxFound * std::size_t(w_));
        centre_.resize(std::size_t(w_));
        faceCentres_.resize(6 * std::size_t(w_));
        corner_.resize(8 * std::size_t(w_));
        for (int c = 0; c < 24; ++c)
            faceSlots_[c / 4][c % 4] = GridClass::cellFaceCorner(c);
    }

    // The cut cells and the kept ones, from the flags of every cell.
    void run()
    {
        for (int axis = 0; axis < 3; ++axis)
            step_[axis] = at_.cellStep(axis);
        order_ = at_.flags(flags_);
        // A cut cell gives some fifty points, a kept one a face or two.
        const std::size_t cut = std::size_t(std::count(order_.begin(), order_.end(), 0));
        const std::size_t kept =
            std::size_t(std::count_if(order_.begin(), order_.end(), [](signed char f) { return f > 0; }));
        sink_.expect(64 * cut + 8 * kept);
        std::size_t cell = 0;
        for (int i = 0; i < grid_.sizeI - 1; ++i)
            for (int j = 0; j < grid_.sizeJ - 1; ++j, cell += at_.cK) {
                const signed char *row = &order_[cell];
                for (int k = 0; k < cutbuild::prefetchDistance && k < grid_.sizeK - 1; ++k)
                    prefetch(i, j, k);
                for (int k = 0; k < grid_.sizeK - 1; ++k) {
                    if (k + cutbuild::prefetchDistance < grid_.sizeK - 1)
                        prefetch(i, j, k + cutbuild::prefetchDistance);
                    if (row[k] >= 0)
                        visitCell(i, j, k, cell + std::size_t(k), row[k]);
                }
            }
        qDebug() << "cicle finished";
    }

    // Only the plane: the cut cells alone, given by their visit keys
    // (cellscan), in the same order.
    void runCut(const std::vector<long long> &keys)
    {
        sink_.expect(cutbuild::mostCellPoints * keys.size());
        cellscan::visitCells(
            grid_, keys, [this](int i, int j, int k) { prefetch(i, j, k); },
            [this](int i, int j, int k) { visitCell(i, j, k, 0, 0); });
        qDebug() << "cicle finished";
    }

    MeshClass *takeMesh();

private:
    void prefetch(int i, int j, int k) const
    {
        cutbuild::prefetchCell(grid_, i, j, k, grid_.vertexFunctions, n_, grid_.cellFunctions, c_,
                               at_.gridCell(std::size_t(i), std::size_t(j), std::size_t(k)));
    }

    void visitCell(int i, int j, int k, std::size_t cell, int flag)
    {
        row_.clear();
        const std::size_t number = at_.gridCell(std::size_t(i), std::size_t(j), std::size_t(k));
        for (int f = 0; f < c_; ++f)
            row_.push_back(grid_.cellFunctions[f][number]);
        if (flag > 0) {
            cellLine("weight > 0: ", i, j, k);
            keptCell(i, j, k, cell);
        } else {
            cellLine("\nweight == 0: ", i, j, k);
            cutCell(i, j, k);
        }
    }

    // The line of a visited cell as it has always read ("<head> i ,  j ,  k",
    // the blanks of a spaced debug stream), formatted only while debug output
    // is on: a cut visits up to millions of cells.  The text goes straight to
    // the message handler, as qDebug would send it, without a format string
    // to parse on every line; the category was asked once for the pass.
    void cellLine(const char *head, int i, int j, int k) const
    {
        if (!debug_)
            return;
        char text[96];
        char *at = std::copy_n(head, std::strlen(head), text);
        const int numbers[3] = {i, j, k};
        for (int a = 0; a < 3; ++a) {
            at = a > 0 ? std::copy_n(" ,  ", 4, at) : std::copy_n(" ", 1, at);
            at = std::to_chars(at, text + sizeof text, numbers[a]).ptr;
        }
        // What qDebug would give as the place of the message.
        static const QMessageLogContext context(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC,
                                                "default");
        qt_message_output(QtDebugMsg, context, QString::fromLatin1(text, int(at - text)));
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

    bool neighbourKept(int i, int j, int k, std::size_t cell, int axis, int step) const
    {
        const int at[3] = {i, j, k};
        const int size[3] = {grid_.sizeI, grid_.sizeJ, grid_.sizeK};
        const int to = at[axis] + step;
        if (to < 0 || to > size[axis] - 2)
            return false;
        return order_[step > 0 ? cell + step_[axis] : cell - step_[axis]] >= 1;
    }

    void keptCell(int i, int j, int k, std::size_t cell)
    {
        for (const KeptFace &face : keptFaces) {
            if (neighbourKept(i, j, k, cell, face.axis, face.step))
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

    // Exactly on the plane, in double: a face of such corners is kept whole.
    bool onPlane(const _DREAL3 &p) const
    {
        return (p.x - point_.x) * normal_.x + (p.y - point_.y) * normal_.y + (p.z - point_.z) * normal_.z == 0.0;
    }

    void cutCell(int i, int j, int k)
    {
        int corners[8];
        grid_.cellCorners(i, j, k, corners);
        const bool endCell = i == 0 || j == 0 || k == 0 || i == grid_.sizeI - 2 ||
                             j == grid_.sizeJ - 2 || k == grid_.sizeK - 2;
        // Each of the eight corners and the centre is loaded and measured
        // once and shared by the faces and elements that have it.
        float cornerD[8];
        bool cornerOn[8];
        for (int q = 0; q < 8; ++q) {
            float *at = &corner_[q * w_];
            loadVertex(corners[q], at);
            cornerD[q] = distance(at);
            cornerOn[q] = onPlane(grid_.xyz[corners[q]]);
        }
        GridClass::cellCentres(corner_.data(), w_, centre_.data(), faceCentres_.data());
        const float dCentre = distance(centre_.data());
        for (int f = 0; f < 6; ++f) {
            const int *slot = faceSlots_[f];
            const float *points[4];
            bool allOn = true;
            for (int c = 0; c < 4; ++c) {
                points[c] = &corner_[slot[c] * w_];
                allOn = allOn && cornerOn[slot[c]];
            }
            if (allOn) {
                addPolygon(4, points);
                continue;
            }
            const float d[4] = {cornerD[slot[0]], cornerD[slot[1]], cornerD[slot[2]], cornerD[slot[3]]};
            const float *faceCentre = &faceCentres_[f * w_];
            const float dFace = distance(faceCentre);
            for (int m = 0; m < 4; ++m) {
                const int next = (m + 1) % 4;
                element_[0] = points[m];
                element_[1] = points[next];
                element_[2] = faceCentre;
                element_[3] = centre_.data();
                const float elementD[4] = {d[m], d[next], dFace, dCentre};
                cutElement(endCell, elementD);
            }
        }
    }

    // The point of pair (a, b) of the element where the plane crosses.
    void addCrossing(int a, int b)
    {
        const float *pa = element_[a], *pb = element_[b];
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
        std::copy_n(element_[p], w_, &found_[count_ * w_]);
        ends_[count_][0] = ends_[count_][1] = p;
        ++count_;
    }

    // The element's points are element_[0..3], their distances d.
    void cutElement(bool endCell, const float *d)
    {
        int below = 0, above = 0;
        for (int p = 0; p < 4; ++p) {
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
        // Three plain copies: as a copy of three, every point found would
        // call memcpy.
        for (int p = 0; p < count_; ++p) {
            const float *from = &found_[p * w_];
            xyz[p][0] = from[0];
            xyz[p][1] = from[1];
            xyz[p][2] = from[2];
        }
        int order[4];
        orderPolygon(count_, xyz, ends_, order);
        const float *points[4];
        for (int p = 0; p < count_; ++p)
            points[p] = &found_[order[p] * w_];
        addPolygon(count_, points);
    }

    // A polygon of new vertices with the current cell's values.
    void addPolygon(int count, const float *const *points) { sink_.add(count, points, row_.data()); }

    const GridClass &grid_;
    const VisitOrder at_;
    const signed char *flags_;
    const _DREAL3 point_, normal_;
    const bool onlyPlane_;
    const int n_, c_, w_;
    float nx_ = 0, ny_ = 0, nz_ = 0, d_ = 0;
    cutbuild::PolygonSink sink_;
    std::vector<double> row_;
    std::vector<float> found_, centre_, faceCentres_, corner_;
    int faceSlots_[6][4] = {};  // the corners of each face among the cell's eight
    const float *element_[4] = {};
    int ends_[maxFound][2] = {};
    int count_ = 0;
    std::vector<signed char> order_;  // the flags in visit order (cells kept too)
    std::size_t step_[3] = {};
    // Asked once for the pass (see cellLine).
    const bool debug_ = QLoggingCategory::defaultCategory()->isDebugEnabled();
};

MeshClass *SmoothPass::takeMesh()
{
    if (sink_.vertexCount() == 0)
        return nullptr;
    auto mesh = std::make_unique<MeshClass>();
    const int quadIndices = sink_.quadIndexCount();
    if (!sink_.moveInto(*mesh))
        throw std::bad_alloc();
    qDebug() << "curr_quad = " << quadIndices;
    qDebug() << "1 = " << "countOfCF = " << c_;
    qDebug() << "CountOfFunctions = " << n_;
    sink_.moveFunctionsInto(*mesh);
    copyFunctionFlags(*mesh, n_, grid_);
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
    // The z component of (p1 - p0) x (p2 - p1), in the float steps of
    // vecSub and vecCross; only its sign is wanted, and a call per polygon
    // is felt over millions of them.
    const float *p0 = xyz[order[0]], *p1 = xyz[order[1]], *p2 = xyz[order[2]];
    const float a0 = p1[0] - p0[0], a1 = p1[1] - p0[1];
    const float b0 = p2[0] - p1[0], b1 = p2[1] - p1[1];
    if (a0 * b1 - a1 * b0 < 0)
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

void prefetchCell(const GridClass &grid, int i, int j, int k, double *const *values, int count,
                  double *const *cellValues, int cellCount, std::size_t cell)
{
    // The corners by their offsets from node (i, j, k): the passes only ask
    // for cells inside the grid, and a hint needs no bounds of its own.
    const std::size_t I = std::size_t(grid.sizeI), layer = I * std::size_t(grid.sizeJ);
    const std::size_t first = std::size_t(grid.nodeIndex(i, j, k));
    for (std::size_t pair : {std::size_t(0), I, layer, layer + I}) {
        // Nodes i and i + 1 lie side by side; their coordinates may span
        // two cache lines.
        const std::size_t c = first + pair;
        __builtin_prefetch(&grid.xyz[c].x);
        __builtin_prefetch(&grid.xyz[c + 1].z);
        for (int f = 0; f < count; ++f) {
            __builtin_prefetch(values[f] + c);
            __builtin_prefetch(values[f] + c + 1);
        }
    }
    for (int f = 0; f < cellCount; ++f)
        __builtin_prefetch(cellValues[f] + cell);
}

PolygonSink::PolygonSink(int functions, int cellValues, std::size_t start)
    : functions_(functions), cellValues_(cellValues), xyz_(start), triangles_(start), quads_(start),
      triangleValues_(start * std::size_t(std::max(cellValues, 0))),
      quadValues_(start * std::size_t(std::max(cellValues, 0)))
{
    for (int f = 0; f < functions; ++f)
        columns_.push_back(std::make_unique<GrowArray<double>>(start));
}

void PolygonSink::expect(std::size_t points)
{
    xyz_.expect(points);
    for (auto &column : columns_)
        column->expect(points);
    triangles_.expect(points);
    quads_.expect(points);
    // A polygon has three points at least.
    triangleValues_.expect(points / 3 * std::size_t(std::max(cellValues_, 0)));
    quadValues_.expect(points / 3 * std::size_t(std::max(cellValues_, 0)));
}

void PolygonSink::add(int count, const float *const *points, const double *values)
{
    int *cell = (count == 3 ? triangles_ : quads_).extend(std::size_t(count));
    _DREAL3 *xyz = xyz_.extend(std::size_t(count));
    const int first = int(xyz_.size()) - count;
    for (int p = 0; p < count; ++p) {
        cell[p] = first + p;
        xyz[p] = {points[p][0], points[p][1], points[p][2]};
    }
    for (int f = 0; f < functions_; ++f) {
        double *column = columns_[std::size_t(f)]->extend(std::size_t(count));
        for (int p = 0; p < count; ++p)
            column[p] = points[p][3 + f];
    }
    if (cellValues_ > 0) {
        double *to = (count == 3 ? triangleValues_ : quadValues_).extend(std::size_t(cellValues_));
        // One value is the usual case; a copy of a count known only here
        // would call memcpy for every polygon.
        if (cellValues_ == 1)
            *to = *values;
        else
            std::copy_n(values, cellValues_, to);
    }
}

namespace {

bool tablesReady(MeshClass &mesh)
{
    if (!mesh.cellVertices)
        mesh.cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    if (!mesh.cellMaterials)
        mesh.cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    return mesh.cellVertices && mesh.cellMaterials;
}

}  // namespace

bool PolygonSink::moveInto(MeshClass &mesh)
{
    const std::size_t added = xyz_.size();
    if (added == 0)
        return true;
    if (!tablesReady(mesh))
        return false;
    const int old = std::max(mesh.CountOfVertices, 0);
    GrowArray<int> *lists[2] = {&triangles_, &quads_};
    std::size_t before[2], cells[2];
    int *materials[2] = {nullptr, nullptr};
    bool ok = true;
    for (int s = 0; s < 2; ++s) {
        const int code = 3 + s;
        before[s] = std::size_t(std::max(mesh.cellCount[code], 0));
        cells[s] = lists[s]->size() / std::size_t(code);
        materials[s] = static_cast<int *>(std::calloc(std::max<std::size_t>(before[s] + cells[s], 1), sizeof(int)));
        ok = ok && materials[s];
    }
    const bool fresh = old == 0 && !mesh.xyz && before[0] == 0 && before[1] == 0;
    // Growing may move the vertices.
    if (!fresh)
        mesh.releaseViewPoints();
    // Growing keeps the old entries, so a failure part way leaves the mesh's
    // contents as they were.
    ok = ok && (fresh || (resizeTo(mesh.xyz, std::size_t(old) + added) &&
                          resizeTo(mesh.cellVertices[3], 3 * (before[0] + cells[0])) &&
                          resizeTo(mesh.cellVertices[4], 4 * (before[1] + cells[1]))));
    if (!ok) {
        std::free(materials[0]);
        std::free(materials[1]);
        return false;
    }
    if (fresh) {
        mesh.xyz = xyz_.take();
        for (int s = 0; s < 2; ++s) {
            std::free(mesh.cellVertices[3 + s]);
            mesh.cellVertices[3 + s] = lists[s]->take();
        }
    } else {
        std::copy_n(xyz_.data(), added, mesh.xyz + old);
        for (int s = 0; s < 2; ++s) {
            int *to = mesh.cellVertices[3 + s] + (3 + s) * before[s];
            const int *from = lists[s]->data();
            for (std::size_t x = 0; x < lists[s]->size(); ++x)
                to[x] = from[x] + old;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const int code = 3 + s;
        if (mesh.cellMaterials[code] && before[s] > 0)
            std::copy_n(mesh.cellMaterials[code], before[s], materials[s]);
        std::free(mesh.cellMaterials[code]);
        mesh.cellMaterials[code] = materials[s];
        mesh.cellCount[code] += int(cells[s]);
    }
    mesh.CountOfVertices = old + int(added);
    return true;
}

void PolygonSink::moveFunctionsInto(MeshClass &mesh)
{
    mesh.cellFunctionCount = cellValues_;
    if (cellValues_ > 0) {
        if (!mesh.cellFunctions)
            mesh.cellFunctions = static_cast<double **>(std::calloc(MeshClass::codeCount, sizeof(double *)));
        if (!mesh.cellFunctions)
            throw std::bad_alloc();
        mesh.cellFunctions[3] = triangleValues_.take();
        mesh.cellFunctions[4] = quadValues_.take();
    }
    mesh.vertexFunctionCount = functions_;
    if (functions_ == 0)
        return;
    mesh.vertexFunctions = static_cast<double **>(std::calloc(std::size_t(functions_), sizeof(double *)));
    if (!mesh.vertexFunctions)
        throw std::bad_alloc();
    for (int f = 0; f < functions_; ++f)
        mesh.vertexFunctions[f] = columns_[std::size_t(f)]->take();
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
        signed char *flags = nullptr;
        const bool any = flagGrid(*source, grid, byRange, point, normal, keepPositive, flags);
        std::unique_ptr<signed char, void (*)(void *)> held(flags, std::free);
        return any ? HexPass(*source, grid, threshold).run(flags) : nullptr;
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
        bool any = false;
        if (onlyIntersectPlane) {
            const std::vector<long long> keys = cellsCutByPlane(grid, point, normal, any);
            if (!any)
                return static_cast<MeshClass *>(nullptr);
            SmoothPass pass(*source, grid, nullptr, point, normal, true);
            pass.runCut(keys);
            return pass.takeMesh();
        }
        signed char *flags = nullptr;
        any = grid.markCellsCutByPlane(point, normal, flags, false);
        std::unique_ptr<signed char, void (*)(void *)> held(flags, std::free);
        if (!any)
            return static_cast<MeshClass *>(nullptr);
        SmoothPass pass(*source, grid, flags, point, normal, false);
        pass.run();
        return pass.takeMesh();
    });
    if (code != 0)
        return code;
    finishDerived(*this, result, source, base, QStringLiteral("Sm. intersect "));
    qDebug() << "end";
    return 0;
}
