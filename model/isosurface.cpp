// Isosurfaces of a vertex function over the grids of a model, by marching
// tetrahedra: each cell whose corner values reach the iso value is split
// into 24 tetrahedra (a face edge, the face centre and the cell centre), and
// each tetrahedron the value passes through gives a triangle or a
// quadrilateral.  Vertices are not shared between polygons.

#include "model/cuts.h"

#include "model/cellscan.h"
#include "model/colorconv.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// What a corner value (as a float) is to the iso value; a cell is reached
// when a corner equals it or corners lie on both sides, and has flag 0 or 1
// when some corner is above or equals it.  NaN is none of these and takes
// no part.
constexpr unsigned char valueBelow = 1, valueAbove = 2, valueEqual = 4;

// The classes of a cell's corners ORed together.
bool reached(unsigned char bits)
{
    return (bits & valueEqual) || (bits & (valueBelow | valueAbove)) == (valueBelow | valueAbove);
}

// Per byte: below is bit 0, above bit 1 (shifted onto bit 0 to meet it).
bool reachedBytes(std::uint64_t bits)
{
    constexpr std::uint64_t ones = cellscan::eachByte;
    const std::uint64_t equal = bits & (ones * valueEqual);
    const std::uint64_t both = bits & (bits >> 1) & (ones * valueBelow);
    return (equal | both) != 0;
}

// The cells reached by the value (flag 0: one corner equals it, or some lie
// above and some below), as visit keys (cellscan).  `any` tells whether some
// cell has flag 0 or 1 (a corner above the value or on it).
std::vector<long long> cellsReaching(const GridClass &g, const double *values, float iso, bool &any)
{
    any = false;
    if (std::isnan(iso))
        return {};
    const std::size_t layer = std::size_t(g.sizeI) * std::size_t(g.sizeJ);
    auto classify = [&](std::size_t k, unsigned char *node) {
        const double *at = values + k * layer;
        for (std::size_t n = 0; n < layer; ++n) {
            const float v = float(at[n]);
            node[n] = (v < iso ? valueBelow : 0) | (v > iso ? valueAbove : 0) | (v == iso ? valueEqual : 0);
        }
    };
    unsigned char seen = 0;
    std::vector<long long> keys = cellscan::crossedCells(g, classify, reached, reachedBytes, seen);
    any = (seen & (valueAbove | valueEqual)) != 0;
    return keys;
}

// One grid's pass: polygons collected straight into the arrays the mesh
// takes over at the end.
class IsoPass
{
public:
    // The buffers start with room for the most that `cells` reached cells
    // can make, so they never grow.  Room that is not written costs no
    // memory.
    IsoPass(const GridClass &grid, const double *values, float iso, std::size_t cells)
        : grid_(grid), values_(values), iso_(iso), sink_(0, 0, startSize)
    {
        sink_.expect(cutbuild::mostCellPoints * cells);
        for (int c = 0; c < 24; ++c)
            faceSlots_[c / 4][c % 4] = GridClass::cellFaceCorner(c);
    }

    void cell(int i, int j, int k)
    {
        int corners[8];
        grid_.cellCorners(i, j, k, corners);
        // The eight corners (x, y, z, value) are read once and shared by
        // the faces that have them.
        float q[8][4];
        for (int c = 0; c < 8; ++c) {
            const _DREAL3 &x = grid_.xyz[corners[c]];
            q[c][0] = float(x.x);
            q[c][1] = float(x.y);
            q[c][2] = float(x.z);
            q[c][3] = float(values_[corners[c]]);
        }
        float centre[4], faceCentres[24];
        GridClass::cellCentres(&q[0][0], 4, centre, faceCentres);
        float sum = 0;
        for (int c = 0; c < 8; ++c)
            sum += q[c][3];
        const float centreValue = 0.125f * sum;
        for (int f = 0; f < 6; ++f)
            face(faceSlots_[f], q, faceCentres + 4 * f, centre, centreValue);
    }

    bool finish(MeshClass &mesh) { return sink_.moveInto(mesh); }

private:
    // A face given by its corners among the cell's eight (x, y, z, value).
    void face(const int *slot, const float (*cq)[4], const float *faceCentre, const float *centre,
              float centreValue)
    {
        float v[4], p[4][3];
        bool allOn = true;
        for (int c = 0; c < 4; ++c) {
            v[c] = cq[slot[c]][3];
            allOn = allOn && v[c] == iso_;
            std::copy_n(cq[slot[c]], 3, p[c]);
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
        const float *ordered[4];
        for (int q = 0; q < count; ++q)
            ordered[q] = points[order[q]];
        sink_.add(count, ordered, nullptr);
    }

    const GridClass &grid_;
    const double *values_;
    const float iso_;
    cutbuild::PolygonSink sink_;
    int faceSlots_[6][4] = {};  // the corners of each face among the cell's eight
};

// The cells flagged 0, as keys in visit order as above.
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

namespace {

// The marching-tetrahedra pass over the cells given by their visit keys.
int surfaceOfCells(int function, float iso, const std::vector<long long> &keys,
                   const GridClass &grid, MeshClass &mesh)
{
    try {
        IsoPass pass(grid, grid.vertexFunctions[function], iso, keys.size());
        double *const *values = grid.vertexFunctions + function;
        cellscan::visitCells(
            grid, keys, [&](int i, int j, int k) { cutbuild::prefetchCell(grid, i, j, k, values, 1); },
            [&](int i, int j, int k) { pass.cell(i, j, k); });
        if (!pass.finish(mesh))
            return 1;
    } catch (const std::bad_alloc &) {
        qDebug() << "Error in function: isosurfaceOfGrid";
        return 1;
    }
    dropVertexFunctions(mesh);
    return 0;
}

}  // namespace

int isosurfaceOfGrid(int function, float iso, const int *flags, const GridClass *grid,
                     MeshClass *mesh)
{
    if (!grid || !mesh || !flags || !cellscan::isBlock(*grid) || !hasFunction(*grid, function))
        return 0;
    std::vector<long long> keys;
    try {
        keys = cellsToVisit(*grid, flags);
    } catch (const std::bad_alloc &) {
        qDebug() << "Error in function: isosurfaceOfGrid";
        return 1;
    }
    return surfaceOfCells(function, iso, keys, *grid, *mesh);
}

namespace {

// The mesh of one iso value (position b of the sorted values) over every grid
// of the model; null when no grid reaches the value.
std::unique_ptr<MeshClass> isoMesh(const ModelClass &source, int cur, float value, int b)
{
    auto mesh = std::make_unique<MeshClass>();
    qDebug() << "";
    for (int g = 0; g < source.grids.size(); ++g) {
        const GridClass *grid = source.grids.at(g);
        if (!cellscan::isBlock(*grid) || !hasFunction(*grid, cur))
            continue;
        bool any = false;
        std::vector<long long> keys;
        try {
            keys = cellsReaching(*grid, grid->vertexFunctions[cur], value, any);
        } catch (const std::bad_alloc &) {
            // This grid cannot be flagged; the others may still be.
            any = false;
            qDebug() << "Error in function: createIsosurfaces";
        }
        qDebug() << "isosurf num =" << b << "( func =" << value << "), zone num =" << g;
        if (any)
            surfaceOfCells(cur, value, keys, *grid, *mesh);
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
        for (int b = 0; b < count; ++b) {
            std::unique_ptr<MeshClass> mesh = isoMesh(*source, cur, values[b], b);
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
