// Isosurfaces of a vertex function over the grids of a model, by marching
// tetrahedra: each cell whose corner values reach the iso value is split
// into 24 tetrahedra (a face edge, the face centre and the cell centre), and
// each tetrahedron the value passes through gives a triangle or a
// quadrilateral.  Vertices are not shared between polygons.

#include "model/cuts.h"

#include "model/colorconv.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int startSize = 1500;
constexpr int isoPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

bool hasFunction(const GridClass &g, int f)
{
    return f >= 0 && g.vertexFunctions && f < g.vertexFunctionCount && g.vertexFunctions[f];
}

bool isBlock(const GridClass &g)
{
    return g.hasValidShape() && g.sizeI > 1 && g.sizeJ > 1 && g.sizeK > 1;
}

// The range of the corner values (as floats) of every cell, numbered
// i + (j + k(J-1))(I-1), two floats per cell; a cell without a number among
// its corners gets low > high.  Measured once per grid, so that each iso
// value flags the cells in one streaming pass.
std::vector<float> cellRanges(const GridClass &g, const double *values)
{
    const std::ptrdiff_t sJ = g.sizeI, sK = std::ptrdiff_t(g.sizeI) * g.sizeJ;
    const std::ptrdiff_t offset[8] = {0, 1, sJ, 1 + sJ, sK, 1 + sK, sJ + sK, 1 + sJ + sK};
    std::vector<float> ranges(2 * std::size_t(g.sizeI - 1) * (g.sizeJ - 1) * (g.sizeK - 1));
    std::size_t cell = 0;
    for (int k = 0; k < g.sizeK - 1; ++k)
        for (int j = 0; j < g.sizeJ - 1; ++j)
            for (int i = 0; i < g.sizeI - 1; ++i, ++cell) {
                const std::ptrdiff_t at = i + j * sJ + k * sK;
                float lo = std::numeric_limits<float>::infinity(), hi = -lo;
                for (std::ptrdiff_t o : offset) {
                    const float v = float(values[at + o]);
                    // NaN fails both tests and takes no part.
                    lo = v < lo ? v : lo;
                    hi = v > hi ? v : hi;
                }
                ranges[2 * cell] = lo;
                ranges[2 * cell + 1] = hi;
            }
    return ranges;
}

// Per cell: 0 when the value is reached by the corners (one equals it, or
// some lie above and some below), 1 when all are above, -1 otherwise.
// False when no cell has flag 0 or more.
bool flagCells(const std::vector<float> &ranges, float iso, std::vector<int> &flags)
{
    const std::size_t cells = ranges.size() / 2;
    flags.assign(cells, -1);
    if (std::isnan(iso))
        return false;
    bool any = false;
    for (std::size_t c = 0; c < cells; ++c) {
        const float lo = ranges[2 * c], hi = ranges[2 * c + 1];
        const int flag = lo > hi ? -1 : (iso < lo ? 1 : (iso > hi ? -1 : 0));
        flags[c] = flag;
        any = any || flag >= 0;
    }
    return any;
}

// One grid's pass: polygons collected in local buffers, handed to the mesh
// at the end.
class IsoPass
{
public:
    IsoPass(const GridClass &grid, const double *values, float iso)
        : grid_(grid), values_(values), iso_(iso)
    {
        xyz_.reserve(3 * startSize);
        triangles_.reserve(startSize);
        quads_.reserve(startSize);
    }

    void cell(int i, int j, int k)
    {
        int corners[24];
        float centre[4], faceCentres[24];
        grid_.cellFaces(i, j, k, corners, centre, faceCentres, 1);
        float sum = 0;
        for (int c = 0; c < 8; ++c)
            sum += float(values_[corners[c]]);
        const float centreValue = 0.125f * sum;
        for (int f = 0; f < 6; ++f)
            face(corners + 4 * f, faceCentres + 4 * f, centre, centreValue);
    }

    bool finish(MeshClass &mesh) const
    {
        return cutbuild::appendPolygons(mesh, xyz_, triangles_, quads_);
    }

private:
    void face(const int *corners, const float *faceCentre, const float *centre, float centreValue)
    {
        float v[4], p[4][3];
        bool allOn = true;
        for (int c = 0; c < 4; ++c) {
            v[c] = float(values_[corners[c]]);
            allOn = allOn && v[c] == iso_;
            const _DREAL3 &x = grid_.xyz[corners[c]];
            p[c][0] = float(x.x);
            p[c][1] = float(x.y);
            p[c][2] = float(x.z);
        }
        if (allOn) {
            // The corners already run round the face: only the orientation
            // step applies (the exchange step would cross the quadrilateral).
            int order[4] = {0, 1, 2, 3};
            orientPolygon(4, p, order);
            addPolygon(4, p, order);
            return;
        }
        const float faceValue = 0.25f * (v[0] + v[1] + v[2] + v[3]);
        for (int m = 0; m < 4; ++m) {
            const int n = (m + 1) % 4;
            const float tv[4] = {v[m], v[n], faceValue, centreValue};
            const float tp[4][3] = {{p[m][0], p[m][1], p[m][2]},
                                    {p[n][0], p[n][1], p[n][2]},
                                    {faceCentre[0], faceCentre[1], faceCentre[2]},
                                    {centre[0], centre[1], centre[2]}};
            tetrahedron(tp, tv);
        }
    }

    void tetrahedron(const float (*tp)[3], const float *tv)
    {
        bool below = false, above = false;
        for (int q = 0; q < 4; ++q) {
            below = below || tv[q] < iso_;
            above = above || tv[q] > iso_;
        }
        if (!below || !above)
            return;
        float found[4][3];
        int ends[4][2];
        int count = 0;
        for (const int *pr : isoPairs) {
            const float va = tv[pr[0]], vb = tv[pr[1]];
            const bool between = (va < iso_ && iso_ < vb) || (vb < iso_ && iso_ < va);
            if (!between || count == 4)
                continue;
            const float t = 0.0001f * (iso_ - va) < std::fabs(vb - va) ? (iso_ - va) / (vb - va) : 0.0f;
            for (int a = 0; a < 3; ++a)
                found[count][a] = tp[pr[0]][a] + t * (tp[pr[1]][a] - tp[pr[0]][a]);
            ends[count][0] = pr[0];
            ends[count][1] = pr[1];
            ++count;
        }
        for (int q = 0; q < 4 && count < 4; ++q)
            if (tv[q] == iso_) {
                std::copy_n(tp[q], 3, found[count]);
                ends[count][0] = ends[count][1] = q;
                ++count;
            }
        if (count < 3)
            return;
        int order[4];
        orderPolygon(count, found, ends, order);
        addPolygon(count, found, order);
    }

    void addPolygon(int count, const float (*points)[3], const int *order)
    {
        std::vector<int> &cells = count == 3 ? triangles_ : quads_;
        for (int q = 0; q < count; ++q) {
            cells.push_back(int(xyz_.size() / 3));
            xyz_.insert(xyz_.end(), points[order[q]], points[order[q]] + 3);
        }
    }

    const GridClass &grid_;
    const double *values_;
    const float iso_;
    std::vector<float> xyz_;
    std::vector<int> triangles_, quads_;
};

// The cells flagged 0, as keys (i (J-1) + j) (K-1) + k, in the order i
// outer, then j, then k innermost that fixes the order of the vertices.  The
// flags are read in memory order and only the few flagged cells are sorted:
// walking the flags with i outermost would miss the cache on every cell.
std::vector<long long> cellsToVisit(const GridClass &g, const int *flags)
{
    std::vector<long long> keys;
    const long long cJ = g.sizeJ - 1, cK = g.sizeK - 1;
    std::size_t cell = 0;
    for (int k = 0; k < g.sizeK - 1; ++k)
        for (int j = 0; j < g.sizeJ - 1; ++j)
            for (int i = 0; i < g.sizeI - 1; ++i, ++cell)
                if (flags[cell] == 0)
                    keys.push_back((i * cJ + j) * cK + k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void dropVertexFunctions(MeshClass &mesh)
{
    if (mesh.vertexFunctions) {
        for (int f = 0; f < mesh.vertexFunctionCount; ++f)
            std::free(mesh.vertexFunctions[f]);
        std::free(mesh.vertexFunctions);
        mesh.vertexFunctions = nullptr;
    }
    std::free(mesh.vertexFunctionFlags);
    mesh.vertexFunctionFlags = nullptr;
    mesh.vertexFunctionCount = 0;
}

}  // namespace

int makeIsoColors(float min, float max, const float *values, int count, float *out)
{
    const float range = std::fabs(max - min);
    // A constant function has no ramp to place its value on: it is shown at
    // the cold end.
    const bool flat = !(range > 0) || !std::isfinite(range);
    for (int v = 0; v < count; ++v) {
        const float hue = flat ? 240.0f : (1.0f - (values[v] - min) / range) * 240.0f;
        float *rgba = out + 4 * v;
        hsvToRgb(hue, 1, 1, &rgba[0], &rgba[1], &rgba[2]);
        rgba[3] = 1;
    }
    return 0;
}

int compareFloat(const void *a, const void *b)
{
    const float x = *static_cast<const float *>(a);
    const float y = *static_cast<const float *>(b);
    if (std::isnan(x) || std::isnan(y))
        return int(std::isnan(x)) - int(std::isnan(y));
    return (x > y) - (x < y);
}

int isosurfaceOfGrid(int function, float iso, const int *flags, const GridClass *grid,
                     MeshClass *mesh)
{
    if (!grid || !mesh || !flags || !isBlock(*grid) || !hasFunction(*grid, function))
        return 0;
    try {
        IsoPass pass(*grid, grid->vertexFunctions[function], iso);
        for (long long key : cellsToVisit(*grid, flags)) {
            const int k = int(key % (grid->sizeK - 1));
            const int j = int(key / (grid->sizeK - 1) % (grid->sizeJ - 1));
            const int i = int(key / (grid->sizeK - 1) / (grid->sizeJ - 1));
            pass.cell(i, j, k);
        }
        if (!pass.finish(*mesh))
            return 1;
    } catch (const std::bad_alloc &) {
        qDebug() << "Error in function: isosurfaceOfGrid";
        return 1;
    }
    dropVertexFunctions(*mesh);
    return 0;
}

namespace {

// The mesh of one iso value (position b of the sorted values) over every grid
// of the model; null when no grid reaches the value.  The corner ranges of
// each grid are measured on first use and kept for the next values.
std::unique_ptr<MeshClass> isoMesh(const ModelClass &source, int cur, float value, int b,
                                   std::vector<std::vector<float>> &ranges)
{
    auto mesh = std::make_unique<MeshClass>();
    qDebug() << "";
    std::vector<int> flags;
    for (int g = 0; g < source.grids.size(); ++g) {
        const GridClass *grid = source.grids.at(g);
        if (!isBlock(*grid) || !hasFunction(*grid, cur))
            continue;
        bool any = false;
        try {
            if (ranges[g].empty())
                ranges[g] = cellRanges(*grid, grid->vertexFunctions[cur]);
            any = flagCells(ranges[g], value, flags);
        } catch (const std::bad_alloc &) {
            // This grid cannot be flagged; the others may still be.
            qDebug() << "Error in function: createIsosurfaces";
        }
        qDebug() << "isosurf num =" << b << "( func =" << value << "), zone num =" << g;
        if (any)
            isosurfaceOfGrid(cur, value, flags.data(), grid, mesh.get());
        std::vector<int>().swap(flags);
    }
    if (mesh->CountOfVertices <= 0)
        return nullptr;
    return mesh;
}

void labelIsoMesh(MeshClass &mesh, const ModelClass &source, int cur, float value, int b,
                  const float *rgba)
{
    copyMeshHeader(mesh, source.grids.first());
    mesh.name = QStringLiteral("Iso(") + source.vertexFunctionNames.at(cur) + QLatin1Char('=') +
        QString::number(value, 'g', 6) + QLatin1Char(')');
    mesh.zoneId = b;
    for (int a = 0; a < 3; ++a) {
        mesh.bboxMin[a] = source.bboxMin[a];
        mesh.bboxMax[a] = source.bboxMax[a];
        mesh.center[a] = source.center[a];
    }
    mesh.overrideColor = {rgba[0], rgba[1], rgba[2], 1.0f};
}

}  // namespace

int ModelClass::createIsosurfaces(float *values, int count, ModelClass *&result,
                                  ModelClass *source, int base)
{
    result = nullptr;
    if (!source)
        source = this;
    const int cur = source->currentFunction;
    float lo = 0, hi = 0;
    // The surfaces are of a vertex function: with a cell function chosen, or
    // an index the model has no range for, there is nothing to build.
    if (!values || count <= 0 || source->functionKind == funcCell ||
        !source->functionRange(funcVertex, cur, lo, hi) || source->grids.isEmpty())
        return -1;
    qsort(values, std::size_t(count), sizeof(float), compareFloat);
    try {
        std::vector<float> colors(4 * std::size_t(count));
        makeIsoColors(lo, hi, values, count, colors.data());
        result = new ModelClass();
        std::vector<std::vector<float>> ranges(std::size_t(source->grids.size()));
        for (int b = 0; b < count; ++b) {
            std::unique_ptr<MeshClass> mesh = isoMesh(*source, cur, values[b], b, ranges);
            if (!mesh)
                continue;
            labelIsoMesh(*mesh, *source, cur, values[b], b, &colors[4 * std::size_t(b)]);
            result->meshes.append(mesh.release());
        }
    } catch (const std::bad_alloc &) {
        qDebug() << "Error in function: createIsosurfaces";
        delete result;
        result = nullptr;
        return -1;
    }
    if (result->meshes.isEmpty()) {
        delete result;
        result = nullptr;
        return -1;
    }
    result->fileName = QStringLiteral("Isosurface ") + source->fileName;
    initDerivedModel(result, source, base, faceIso);
    result->name = QStringLiteral("Isosurface ") + source->name;
    result->isosurfaceModel = true;
    result->functionKind = funcNone;
    result->setFaceMode(faceNormal);
    return 0;
}
