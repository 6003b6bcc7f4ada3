// Models built from other models (clones, grids as meshes, boundary
// surfaces, repaired topology, the selected or visible cells) and the
// in-place reworks of a model's meshes (cell functions moved to corners,
// coincident vertices spliced, materials renumbered).
#include "model/derived.h"

#include "model/clipplane.h"
#include "model/gridclass.h"
#include "model/meshcells.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"

#include <QDebug>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

using meshcells::allocateArray;
using meshcells::release;

namespace derived {

int spliceDigits(double eps)
{
    // NaN fails the comparison too.
    if (!(eps > 0))
        return -1;
    int digits = 0;
    for (double v = eps; v < 1 && digits < 17; v *= 10)
        ++digits;
    return digits;
}

namespace {

void appendFixed(std::string &out, double value, int digits)
{
    // Room for the 309 integer digits of the largest double and 17 decimals.
    char text[400];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    if (r.ec != std::errc())
        return;
    const char *start = text;
    // "-0.000" and "0.000" are the same place.
    if (text[0] == '-' && std::find_if(text + 1, r.ptr, [](char c) { return c != '0' && c != '.'; }) == r.ptr)
        ++start;
    out.append(start, size_t(r.ptr - start));
}

}  // namespace

std::string spliceKey(const _DREAL3 &p, int digits)
{
    // The separator keeps "1" "11" apart from "11" "1" when there are no
    // decimals to fix the length of each part.
    std::string key;
    key.reserve(3 * size_t(digits + 8));
    appendFixed(key, p.x, digits);
    key += '|';
    appendFixed(key, p.y, digits);
    key += '|';
    appendFixed(key, p.z, digits);
    return key;
}

bool fixedUnits(double v, int digits, long long *units)
{
    static constexpr uint64_t powersOfTen[18] = {1ull,
                                                 10ull,
                                                 100ull,
                                                 1000ull,
                                                 10000ull,
                                                 100000ull,
                                                 1000000ull,
                                                 10000000ull,
                                                 100000000ull,
                                                 1000000000ull,
                                                 10000000000ull,
                                                 100000000000ull,
                                                 1000000000000ull,
                                                 10000000000000ull,
                                                 100000000000000ull,
                                                 1000000000000000ull,
                                                 10000000000000000ull,
                                                 100000000000000000ull};
    // Beyond 2^64 the count cannot fit anyway; NaN fails the comparison.
    if (digits < 0 || digits > 17 || !(std::fabs(v) < 0x1p64))
        return false;
    __extension__ typedef unsigned __int128 Wide;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = int(bits >> 52 & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    // v = mantissa * 2^exponent exactly (subnormals have no hidden bit).
    const uint64_t mantissa = biased ? fraction | uint64_t(1) << 52 : fraction;
    const int exponent = biased ? biased - 1075 : -1074;
    // Below 2^53 * 10^17 < 2^110, and below 2^121 after a shift left by at
    // most 11 (v < 2^64): no overflow, the product is exact.
    const Wide scaled = Wide(mantissa) * powersOfTen[digits];
    Wide count = 0;
    if (exponent >= 0) {
        count = scaled << exponent;
    } else if (exponent > -128) {
        const int shift = -exponent;
        count = scaled >> shift;
        const Wide rest = scaled - (count << shift), half = Wide(1) << (shift - 1);
        if (rest > half || (rest == half && (count & 1)))
            ++count;
    }
    // Otherwise v * 10^digits < 2^110 / 2^128: well below half a unit.
    if (count > Wide(std::numeric_limits<long long>::max()))
        return false;
    const long long magnitude = static_cast<long long>(count);
    *units = bits >> 63 ? -magnitude : magnitude;
    return true;
}

}  // namespace derived

// ---- settings of a derived model ---------------------------------------------

namespace {

float *copyFloats(const float *source, int count)
{
    float *out = source ? allocateArray<float>(size_t(count)) : nullptr;
    if (out)
        std::memcpy(out, source, sizeof(float) * size_t(count));
    return out;
}

// A target whose source has no functions of the kind keeps its own arrays.
void copyRangePair(const float *lo, const float *hi, int count, float *&targetLo, float *&targetHi)
{
    if (count <= 0)
        return;
    std::free(targetLo);
    std::free(targetHi);
    targetLo = copyFloats(lo, count);
    targetHi = copyFloats(hi, count);
}

void freeRanges(ModelClass *m)
{
    release(m->vertexFunctionMin);
    release(m->vertexFunctionMax);
    release(m->cellFunctionMin);
    release(m->cellFunctionMax);
}

}  // namespace

void ModelClass::copySettingsTo(ModelClass *t) const
{
    t->name = getName();
    t->fileName = fileName;
    t->visible = visible;
    t->maxZoneExtent = maxExtent();
    t->massSelect = massSelect;
    t->glWidget = glWidget;
    t->viewState = viewState;
    t->orthographic = orthographic;
    t->swapEyes = swapEyes;
    t->cameraZ = cameraZ;
    t->fieldOfView = fieldOfView;
    t->aspect = aspect;
    t->nearPlane = nearPlane;
    t->farPlane = farPlane;
    t->focalLength = focalLength;
    t->eyeSeparation = eyeSeparation;
    t->viewHalfWidth = viewHalfWidth;
    t->viewExtent = viewExtent;
    std::copy(stereoParams, stereoParams + 3, t->stereoParams);
    t->leftEye = leftEye;
    t->rightEye = rightEye;
    t->vertexFunctionNames = vertexFunctionNames;
    t->cellFunctionNames = cellFunctionNames;
    t->functionKind = functionKind;
    t->currentFunction = currentFunction;
    copyRangePair(vertexFunctionMin, vertexFunctionMax, vertexFunctionNames.size(), t->vertexFunctionMin,
                  t->vertexFunctionMax);
    copyRangePair(cellFunctionMin, cellFunctionMax, cellFunctionNames.size(), t->cellFunctionMin,
                  t->cellFunctionMax);
    std::copy(center, center + 3, t->center);
    std::copy(bboxMin, bboxMin + 3, t->bboxMin);
    std::copy(bboxMax, bboxMax + 3, t->bboxMax);
    t->maxI = maxI;
    t->maxJ = maxJ;
    t->maxK = maxK;
    t->selectionColor = selectionColor;
    t->axisColor = axisColor;
    t->clipPlaneColor = clipPlaneColor;
    std::copy(savedViewport, savedViewport + 4, t->savedViewport);
    std::copy(savedProjection, savedProjection + 16, t->savedProjection);
    std::copy(savedModelview, savedModelview + 16, t->savedModelview);
    t->orthoDepth = orthoDepth;
    t->isosurfaceModel = isosurfaceModel;
    t->children.clear();
    delete t->clipPlane;
    t->clipPlane = clipPlane->clone();
    if (!t->transformShared)
        delete t->transform;
    t->transform = transform->clone();
    t->transformShared = false;
    t->rebuildColoring = rebuildColoring;
    t->sliceI = sliceI;
    t->sliceJ = sliceJ;
    t->sliceK = sliceK;
    t->drawAllPoints = drawAllPoints;
    t->shadeType = shadeType;
    t->funcIsolines = funcIsolines;
}

// ---- the shared frame of the derived models ----------------------------------

namespace {

// Zones go in meshes first, then grids, each with the next block of five
// lists; a base of 0 hands out none.
struct DerivedBuild
{
    ModelClass *model;

    GLuint nextBase() const
    {
        return model->displayListBase ? model->displayListBase + GLuint(5 * model->zoneCount()) : 0;
    }
    void add(MeshClass *mesh)
    {
        if (!mesh)
            return;
        mesh->displayListBase = nextBase();
        model->meshes.append(mesh);
    }
    void add(GridClass *grid)
    {
        if (!grid)
            return;
        grid->displayListBase = nextBase();
        model->grids.append(grid);
    }
};

DerivedBuild startDerived(const ModelClass &source, int base)
{
    ModelClass *m = new ModelClass();
    source.copySettingsTo(m);
    m->displayListBase = base > 0 ? GLuint(base) : 0;
    return DerivedBuild{m};
}

// Null when nothing was built: a model without zones cannot be prepared or
// drawn, and the caller then adds nothing.
ModelClass *closeDerived(const ModelClass &source, ModelClass *m)
{
    if (m->zoneCount() == 0) {
        delete m;
        return nullptr;
    }
    m->materials = source.materials;
    m->zoneIds = source.zoneIds;
    m->shownMaterials = source.shownMaterials;
    m->transformShared = false;
    return m;
}

void placeBeside(ModelClass *source, ModelClass *m)
{
    ModelClass *parent = source->parentModel;
    if (m->parentModel == parent)
        return;
    if (m->parentModel)
        m->parentModel->children.removeAll(m);
    m->parentModel = parent;
    if (parent)
        parent->children.append(m);
}

MeshClass *preparedOrNull(MeshClass *mesh)
{
    if (mesh && mesh->prepare() != 0) {
        delete mesh;
        return nullptr;
    }
    return mesh;
}

// Surface and topology meshes carry no functions; names and a function
// face mode that promise them would colour nothing and let panels index
// arrays that are not there.  Grid copies keep theirs, and the names with
// them.
void dropMeshFunctions(ModelClass *m)
{
    if (!m->grids.isEmpty())
        return;
    m->vertexFunctionNames.clear();
    m->cellFunctionNames.clear();
    freeRanges(m);
    m->functionKind = funcNone;
    m->currentFunction = 0;
    if (m->viewState.faceMode == faceFunction)
        m->viewState.faceMode = faceNormal;
}

// Prepares and draws a finished surface or topology model; null when it
// cannot be prepared.
ModelClass *finishPrepared(ModelClass *source, ModelClass *m)
{
    if (!m)
        return nullptr;
    dropMeshFunctions(m);
    if (m->prepareData() != 0) {
        delete m;
        return nullptr;
    }
    // The new meshes have no display triangles yet, whatever the source's
    // state was.
    m->rebuildColoring = true;
    m->buildDisplayLists();
    placeBeside(source, m);
    return m;
}

// A sibling of `source` holding `make` of each of its meshes and copies of
// its grids, prepared and drawn; null when nothing could be built.
ModelClass *meshwiseSibling(ModelClass *source, int base, MeshClass *(MeshClass::*make)() const)
{
    DerivedBuild b = startDerived(*source, base);
    for (MeshClass *mesh : source->meshes)
        b.add(preparedOrNull((mesh->*make)()));
    for (GridClass *grid : source->grids)
        b.add(grid->clone());
    return finishPrepared(source, closeDerived(*source, b.model));
}

}  // namespace

ModelClass *ModelClass::cloneFull(int base)
{
    DerivedBuild b = startDerived(*this, base);
    for (MeshClass *mesh : meshes)
        b.add(mesh->clone());
    for (GridClass *grid : grids)
        b.add(grid->clone());
    ModelClass *m = closeDerived(*this, b.model);
    if (m)
        placeBeside(this, m);
    return m;
}

ModelClass *ModelClass::convertGridToMesh(int base)
{
    DerivedBuild b = startDerived(*this, base);
    for (GridClass *grid : grids)
        b.add(gridToMesh(grid));
    ModelClass *m = closeDerived(*this, b.model);
    if (m)
        placeBeside(this, m);
    return m;
}

ModelClass *ModelClass::createSurface(int base)
{
    qDebug() << "ModelClass::createSurface";
    return meshwiseSibling(this, base, &MeshClass::createSurfaceMesh);
}

ModelClass *ModelClass::makeTopologyMergeVertices(int base)
{
    qDebug() << "ModelClass::makeTopologyMergeVertices";
    return meshwiseSibling(this, base, &MeshClass::makeTopology);
}

namespace {

// A missing selection table selects nothing; a missing visibility table,
// or a missing entry of one, shows the cells.
MeshClass *extractFlagged(const MeshClass *mesh, bool fromVisible)
{
    if (!fromVisible)
        return mesh->selectedCells ? mesh->extractCells(mesh->selectedCells) : nullptr;
    std::vector<std::vector<char>> shown(MeshClass::codeCount);
    std::vector<char *> table(MeshClass::codeCount, nullptr);
    for (int c = 0; c < MeshClass::codeCount; ++c) {
        for (int k = 0; k < mesh->cellCount[c]; ++k)
            shown[c].push_back(mesh->isVisible(c, k) ? 1 : 0);
        table[c] = shown[c].empty() ? nullptr : shown[c].data();
    }
    return mesh->extractCells(table.data());
}

}  // namespace

ModelClass *ModelClass::modelFromSelection(int base, bool fromVisible)
{
    DerivedBuild b = startDerived(*this, base);
    for (MeshClass *mesh : meshes)
        b.add(extractFlagged(mesh, fromVisible));
    ModelClass *m = closeDerived(*this, b.model);
    if (!m)
        return nullptr;
    m->vertexFunctionNames.append(QStringLiteral("OldVrtIndx"));
    m->cellFunctionNames.append(QStringLiteral("OldCllIndx"));
    // The copied ranges are one function short now; preparation makes new.
    freeRanges(m);
    m->parentModel = this;
    return m;
}

// ---- a grid as a mesh ----------------------------------------------------------

namespace {

struct GridCells
{
    const GridClass &grid;
    int functions;
    std::vector<int> corners;
    std::vector<double> values;

    void addCell(std::initializer_list<int> nodes, int i, int j, int k)
    {
        corners.insert(corners.end(), nodes);
        // A flat grid has fewer cells than faces along a direction: the face
        // takes the cell it borders.
        const int ci = std::min(i, grid.cellsI() - 1);
        const int cj = std::min(j, grid.cellsJ() - 1);
        const int ck = std::min(k, grid.cellsK() - 1);
        const size_t cell = size_t(ci) + (size_t(cj) + size_t(ck) * grid.cellsJ()) * grid.cellsI();
        for (int f = 0; f < functions; ++f)
            values.push_back(grid.cellFunctions[f] ? grid.cellFunctions[f][cell] : 0.0);
    }
};

void buildHexahedra(GridCells &out)
{
    const GridClass &g = out.grid;
    auto n = [&g](int i, int j, int k) { return g.nodeIndex(i, j, k); };
    for (int i = 0; i < g.sizeI - 1; ++i)
        for (int j = 0; j < g.sizeJ - 1; ++j)
            for (int k = 0; k < g.sizeK - 1; ++k)
                out.addCell({n(i, j, k + 1), n(i + 1, j, k + 1), n(i + 1, j, k), n(i, j, k),
                             n(i, j + 1, k + 1), n(i + 1, j + 1, k + 1), n(i + 1, j + 1, k),
                             n(i, j + 1, k)},
                            i, j, k);
}

void buildQuadrilaterals(GridCells &out)
{
    const GridClass &g = out.grid;
    const int I = g.sizeI, J = g.sizeJ, K = g.sizeK;
    auto n = [&g](int i, int j, int k) { return g.nodeIndex(i, j, k); };
    for (int i = 0; i < I - 1; ++i)
        for (int j = 0; j < J - 1; ++j)
            for (int k = 0; k < K; ++k)
                out.addCell({n(i, j, k), n(i + 1, j, k), n(i + 1, j + 1, k), n(i, j + 1, k)}, i, j, k);
    for (int i = 0; i < I - 1; ++i)
        for (int j = 0; j < J; ++j)
            for (int k = 0; k < K - 1; ++k)
                out.addCell({n(i, j, k), n(i + 1, j, k), n(i + 1, j, k + 1), n(i, j, k + 1)}, i, j, k);
    for (int i = 0; i < I; ++i)
        for (int j = 0; j < J - 1; ++j)
            for (int k = 0; k < K - 1; ++k)
                out.addCell({n(i, j, k), n(i, j, k + 1), n(i, j + 1, k + 1), n(i, j + 1, k)}, i, j, k);
}

template <typename T>
T *copyVector(const std::vector<T> &v)
{
    T *out = allocateArray<T>(v.size());
    if (out)
        std::memcpy(out, v.data(), v.size() * sizeof(T));
    return out;
}

void copyGridVertexFunctions(const GridClass &grid, MeshClass *mesh)
{
    const int count = grid.vertexFunctions ? std::max(grid.vertexFunctionCount, 0) : 0;
    if (count == 0)
        return;
    const size_t n = size_t(grid.CountOfVertices);
    mesh->vertexFunctionCount = count;
    mesh->vertexFunctionFlags = static_cast<char *>(std::calloc(size_t(count), 1));
    mesh->vertexFunctions = static_cast<double **>(std::calloc(size_t(count), sizeof(double *)));
    for (int f = 0; mesh->vertexFunctions && f < count; ++f) {
        double *values = static_cast<double *>(std::calloc(std::max<size_t>(n, 1), sizeof(double)));
        if (values && grid.vertexFunctions[f])
            std::memcpy(values, grid.vertexFunctions[f], n * sizeof(double));
        mesh->vertexFunctions[f] = values;
    }
}

}  // namespace

MeshClass *ModelClass::gridToMesh(GridClass *grid)
{
    if (!grid || !grid->xyz || !grid->hasValidShape())
        return nullptr;
    // Three faces per node at most, eight corners per hexahedron: counts
    // beyond an int cannot be stored.
    if (size_t(grid->CountOfVertices) > size_t(INT_MAX) / 8)
        return nullptr;
    const bool solid = grid->sizeI >= 2 && grid->sizeJ >= 2 && grid->sizeK >= 2;
    const int code = solid ? int(cellHexahedron) : 4;
    const int functions = grid->cellFunctions ? std::max(grid->cellFunctionCount, 0) : 0;
    GridCells cells{*grid, functions, {}, {}};
    try {
        if (solid)
            buildHexahedra(cells);
        else
            buildQuadrilaterals(cells);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }

    MeshClass *mesh = new MeshClass();
    mesh->name = grid->name;
    mesh->CountOfVertices = grid->CountOfVertices;
    mesh->xyz = allocateArray<_DREAL3>(size_t(grid->CountOfVertices));
    if (mesh->xyz)
        std::memcpy(mesh->xyz, grid->xyz, sizeof(_DREAL3) * size_t(grid->CountOfVertices));
    mesh->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    if (functions > 0) {
        mesh->cellFunctionCount = functions;
        mesh->cellFunctions = static_cast<double **>(std::calloc(MeshClass::codeCount, sizeof(double *)));
    }
    const int perCell = MeshClass::verticesPerCell(code);
    if (!cells.corners.empty() && mesh->cellVertices) {
        mesh->cellVertices[code] = copyVector(cells.corners);
        mesh->cellCount[code] = mesh->cellVertices[code] ? int(cells.corners.size() / size_t(perCell)) : 0;
        if (mesh->cellFunctions)
            mesh->cellFunctions[code] = copyVector(cells.values);
    }
    copyGridVertexFunctions(*grid, mesh);
    // The grid keeps its own lists: the mesh is numbered when its model is
    // prepared, so taking the grid's numbers here would overwrite them.
    mesh->displayListBase = 0;
    if (!mesh->xyz || mesh->prepare() != 0) {
        delete mesh;
        return nullptr;
    }
    mesh->viewState = grid->viewState;
    return mesh;
}

// ---- cell functions on the corners ---------------------------------------------

namespace {

const int triangleCode = 3;

bool holdsOnlyTriangles(const MeshClass *m)
{
    for (int c = 0; c < MeshClass::codeCount; ++c)
        if (c != triangleCode && m->cellCount[c] > 0)
            return false;
    return m->cellCount[triangleCode] > 0 && m->cellVertices && m->cellVertices[triangleCode];
}

bool cornersConvertible(const MeshClass *m)
{
    return holdsOnlyTriangles(m) && m->cellFunctionCount >= 6 && m->cellFunctions
        && m->cellFunctions[triangleCode];
}

void freeVertexFunctions(MeshClass *m)
{
    if (m->vertexFunctions)
        for (int f = 0; f < m->vertexFunctionCount; ++f)
            std::free(m->vertexFunctions[f]);
    release(m->vertexFunctions);
}

// Every triangle gets three vertices of its own: the old vertex's place and
// functions, and two more functions from the corner's pair of cell values.
bool splitCorners(MeshClass *m)
{
    const int T = m->cellCount[triangleCode];
    const size_t n = size_t(T) * 3;
    if (n > size_t(INT_MAX))
        return false;
    const int V = m->vertexFunctions ? std::max(m->vertexFunctionCount, 0) : 0;
    const int C = m->cellFunctionCount;
    const int R = C - 6;
    int *corners = m->cellVertices[triangleCode];
    const double *cells = m->cellFunctions[triangleCode];

    std::vector<int> origin(n);
    for (size_t k = 0; k < n; ++k)
        origin[k] = corners[k] >= 0 && corners[k] < m->CountOfVertices ? corners[k] : -1;

    _DREAL3 *xyz = allocateArray<_DREAL3>(n);
    double **functions = static_cast<double **>(std::calloc(size_t(V + 2), sizeof(double *)));
    double *rest = R > 0 ? allocateArray<double>(size_t(T) * size_t(R)) : nullptr;
    char *flags = static_cast<char *>(std::calloc(size_t(V + 2), 1));
    bool ok = xyz && functions && flags && (R <= 0 || rest);
    for (int f = 0; ok && f < V + 2; ++f)
        ok = (functions[f] = allocateArray<double>(n)) != nullptr;
    if (!ok) {
        for (int f = 0; functions && f < V + 2; ++f)
            std::free(functions[f]);
        std::free(functions);
        std::free(xyz);
        std::free(rest);
        std::free(flags);
        return false;
    }

    for (size_t k = 0; k < n; ++k) {
        const int old = origin[k];
        const size_t t = k / 3, c = k % 3;
        xyz[k] = old >= 0 ? m->xyz[old] : _DREAL3{0, 0, 0};
        for (int f = 0; f < V; ++f)
            functions[f][k] = old >= 0 && m->vertexFunctions[f] ? m->vertexFunctions[f][old] : 0.0;
        functions[V][k] = cells[t * size_t(C) + 2 * c];
        functions[V + 1][k] = cells[t * size_t(C) + 2 * c + 1];
        corners[k] = int(k);
    }
    for (int t = 0; t < T && R > 0; ++t)
        std::memcpy(rest + size_t(t) * size_t(R), cells + size_t(t) * size_t(C) + 6, sizeof(double) * size_t(R));

    if (m->vertexAttributes && m->attributeCount > 0) {
        const size_t a = size_t(m->attributeCount);
        float *attributes = allocateArray<float>(n * a);
        for (size_t k = 0; attributes && k < n; ++k) {
            if (origin[k] >= 0)
                std::memcpy(attributes + k * a, m->vertexAttributes + size_t(origin[k]) * a, sizeof(float) * a);
            else
                std::fill(attributes + k * a, attributes + (k + 1) * a, 0.0f);
        }
        std::free(m->vertexAttributes);
        m->vertexAttributes = attributes;
        if (!attributes)
            m->attributeCount = 0;
    }
    if (m->vertexFunctionFlags)
        std::memcpy(flags, m->vertexFunctionFlags, size_t(std::min(V, m->vertexFunctionCount)));
    std::free(m->vertexFunctionFlags);
    m->vertexFunctionFlags = flags;

    freeVertexFunctions(m);
    m->vertexFunctions = functions;
    m->vertexFunctionCount = V + 2;
    m->releaseViewPoints();
    std::free(m->xyz);
    m->xyz = xyz;
    m->CountOfVertices = int(n);
    std::free(m->cellFunctions[triangleCode]);
    m->cellFunctions[triangleCode] = rest;
    if (R <= 0) {
        release(m->cellFunctions);
        release(m->cellFunctionMin);
        release(m->cellFunctionMax);
    }
    m->cellFunctionCount = std::max(R, 0);
    // Per-vertex state of the old numbering means nothing now.
    release(m->vertexSelection);
    release(m->borderEdges);
    m->borderEdgeIndexCount = 0;
    for (int s = 0; s < MeshClass::faceSizes; ++s) {
        release(m->selectedFaces[s]);
        m->selectedFaceCount[s] = 0;
    }
    return true;
}

}  // namespace

bool ModelClass::cellFuncsToVertFuncs()
{
    // Only triangles have exactly the three corners the six values fit.
    if (meshes.isEmpty() || cellFunctionNames.size() < 6)
        return false;
    for (const MeshClass *mesh : meshes)
        if (!cornersConvertible(mesh))
            return false;
    for (MeshClass *mesh : meshes)
        if (!splitCorners(mesh))
            return false;
    vertexFunctionNames << QStringLiteral("CellFunc0") << QStringLiteral("CellFunc1");
    cellFunctionNames.erase(cellFunctionNames.begin(), cellFunctionNames.begin() + 6);
    // The ranges were sized for the old lists; preparation makes new ones.
    freeRanges(this);
    functionKind = funcVertex;
    currentFunction = 0;
    return true;
}

// ---- splice ----------------------------------------------------------------------

namespace {

// The values of the kept vertices, stride values each, in their new order;
// the array is released when memory runs out.
template <typename T>
void gather(T *&values, const std::vector<int> &kept, size_t stride)
{
    if (!values || stride == 0)
        return;
    T *out = allocateArray<T>(kept.size() * stride);
    for (size_t i = 0; out && i < kept.size(); ++i)
        std::memcpy(out + i * stride, values + size_t(kept[i]) * stride, sizeof(T) * stride);
    std::free(values);
    values = out;
}

void remapIndices(int *indices, size_t count, size_t stride, size_t used, const std::vector<int> &newOf)
{
    if (!indices)
        return;
    for (size_t e = 0; e < count; ++e)
        for (size_t p = 0; p < used; ++p) {
            int &v = indices[e * stride + p];
            if (v >= 0 && size_t(v) < newOf.size())
                v = newOf[size_t(v)];
        }
}

void remapMesh(MeshClass *m, const std::vector<int> &newOf)
{
    for (int c = 0; m->cellVertices && c < MeshClass::codeCount; ++c) {
        const size_t per = size_t(MeshClass::verticesPerCell(c));
        remapIndices(m->cellVertices[c], size_t(std::max(m->cellCount[c], 0)), per, per, newOf);
    }
    for (int s = 0; s < MeshClass::faceSizes; ++s) {
        remapIndices(m->faces[s], size_t(std::max(m->faceCount[s], 0)), size_t(s) + 3, size_t(s), newOf);
        remapIndices(m->selectedFaces[s], size_t(std::max(m->selectedFaceCount[s], 0)), size_t(s), size_t(s),
                     newOf);
    }
    remapIndices(m->viewPointIds, size_t(std::max(m->viewPointCount, 0)), 1, 1, newOf);
}

// Numbers the vertices of a mesh by key, in order of first appearance.  Keys
// are looked up by their numeric form (fixedUnits) in an open-addressed
// table; the few vertices with a coordinate that has none (non-finite, or too
// far for 64 bits) go by their text, which no numeric key can equal.
class SpliceKeys
{
public:
    SpliceKeys(int vertices, int digits) : digits(digits)
    {
        size_t capacity = 16;
        // At most half full, so probes stay short.
        while (capacity < 2 * size_t(vertices))
            capacity *= 2;
        table.assign(capacity, 0);
        mask = capacity - 1;
        // A slot holds new index + 1 in its low bits and, above them, more
        // bits of the key's hash, so that most keys that merely share a slot
        // are told apart without reading their entry.
        while (indexBits < 31 && (uint32_t(1) << indexBits) <= uint32_t(vertices))
            ++indexBits;
        indexMask = (uint32_t(1) << indexBits) - 1;
    }

    // newOf[v] = the new index of vertex v; kept = the first vertex of each
    // new index.
    void number(const _DREAL3 *xyz, int n, std::vector<int> &newOf, std::vector<int> &kept)
    {
        // A large mesh's table and keys lie far outside the caches: the keys
        // of the vertices well ahead are made first and their slots fetched,
        // and nearer ahead the entries those slots name, so that the waits
        // overlap instead of adding up.
        constexpr int ahead = 32, nearer = 16;
        Probe probes[ahead];
        for (int v = 0; v < std::min(n, ahead); ++v)
            probes[v] = probeOf(xyz[v]);
        for (int v = 0; v < n; ++v) {
            if (v + nearer < n)
                fetchEntry(probes[(v + nearer) % ahead]);
            const Probe probe = probes[v % ahead];
            if (v + ahead < n)
                probes[v % ahead] = probeOf(xyz[v + ahead]);
            const int next = int(kept.size());
            const int index = probe.numeric ? find(probe, next)
                                            : texts.emplace(derived::spliceKey(xyz[v], digits), next).first->second;
            if (index == next) {
                kept.push_back(v);
                // Keys go by new index; a text key's entry is never named by the table.
                keys.push_back(probe.units);
            }
            newOf[size_t(v)] = index;
        }
    }

private:
    struct Units
    {
        long long x, y, z;
    };
    struct Probe
    {
        Units units;
        size_t at;
        uint32_t tag;
        bool numeric;
    };

    Probe probeOf(const _DREAL3 &p) const
    {
        Probe probe{};
        probe.numeric = derived::fixedUnits(p.x, digits, &probe.units.x)
                        && derived::fixedUnits(p.y, digits, &probe.units.y)
                        && derived::fixedUnits(p.z, digits, &probe.units.z);
        if (probe.numeric) {
            const uint64_t h = hash(probe.units);
            probe.at = size_t(h) & mask;
            probe.tag = uint32_t(h >> 32) & ~indexMask;
            __builtin_prefetch(&table[probe.at]);
        }
        return probe;
    }

    void fetchEntry(const Probe &probe) const
    {
        if (!probe.numeric)
            return;
        const uint32_t slot = table[probe.at];
        if ((slot & ~indexMask) == probe.tag && (slot & indexMask) != 0)
            __builtin_prefetch(&keys[(slot & indexMask) - 1]);
    }

    // The index stored with the probe's key, or `next` for a new key.
    int find(const Probe &probe, int next)
    {
        const Units &u = probe.units;
        for (size_t at = probe.at;; at = (at + 1) & mask) {
            const uint32_t slot = table[at];
            const uint32_t entry = slot & indexMask;
            if (entry == 0) {
                table[at] = probe.tag | (uint32_t(next) + 1);
                return next;
            }
            if ((slot & ~indexMask) != probe.tag)
                continue;
            const Units &e = keys[entry - 1];
            if (e.x == u.x && e.y == u.y && e.z == u.z)
                return int(entry - 1);
        }
    }

    static uint64_t hash(const Units &u)
    {
        uint64_t h = uint64_t(u.x) * 0x9e3779b97f4a7c15ull ^ uint64_t(u.y) * 0xc2b2ae3d27d4eb4full
                     ^ uint64_t(u.z) * 0x165667b19e3779f9ull;
        h ^= h >> 31;
        h *= 0xbf58476d1ce4e5b9ull;
        return h ^ h >> 29;
    }

    int digits;
    size_t mask = 0;
    int indexBits = 1;
    uint32_t indexMask = 0;
    // Hash bits | new index + 1 of the key stored there; 0 for an empty slot.
    std::vector<uint32_t> table;
    // The key of each new index.
    std::vector<Units> keys;
    std::unordered_map<std::string, int> texts;
};

// True when vertices merged.
bool spliceMesh(MeshClass *m, int digits)
{
    const int n = m->CountOfVertices;
    if (n <= 0 || !m->xyz)
        return false;
    std::vector<int> newOf(static_cast<size_t>(n));
    std::vector<int> kept;
    kept.reserve(size_t(n));
    SpliceKeys(n, digits).number(m->xyz, n, newOf, kept);
    if (kept.size() == size_t(n))
        return false;
    _DREAL3 *xyz = allocateArray<_DREAL3>(kept.size());
    if (!xyz)
        return false;
    for (size_t i = 0; i < kept.size(); ++i)
        xyz[i] = m->xyz[kept[i]];
    m->releaseViewPoints();
    std::free(m->xyz);
    m->xyz = xyz;
    remapMesh(m, newOf);
    // Everything stored per vertex follows its vertex.
    for (int f = 0; m->vertexFunctions && f < m->vertexFunctionCount; ++f)
        gather(m->vertexFunctions[f], kept, 1);
    gather(m->vertexAttributes, kept, size_t(std::max(m->attributeCount, 0)));
    if (!m->vertexAttributes)
        m->attributeCount = 0;
    gather(m->vertexSelection, kept, 1);
    release(m->borderEdges);
    m->borderEdgeIndexCount = 0;
    m->CountOfVertices = int(kept.size());
    return true;
}

}  // namespace

bool ModelClass::splice(double eps)
{
    const int digits = derived::spliceDigits(eps);
    if (digits < 0) {
        qDebug() << "Error in function: splice, eps" << eps;
        return false;
    }
    if (meshes.isEmpty())
        return true;
    qDebug() << "before splice: Mesh_one->CountOfVertices =" << meshes.first()->CountOfVertices;
    bool merged = false;
    for (MeshClass *mesh : meshes)
        merged = spliceMesh(mesh, digits) || merged;
    if (merged) {
        // A picked vertex number belongs to the old numbering.
        pickZoneKind = pickZone = pickElement = pickMode = -1;
        secondZoneKind = secondZone = secondElement = secondMode = -1;
    }
    qDebug() << "after splice: Mesh_one->CountOfVertices =" << meshes.first()->CountOfVertices;
    return true;
}

// ---- materials -----------------------------------------------------------------

namespace {

bool takesNewMaterial(int mode, int material, bool selected, int oldMaterial)
{
    switch (mode) {
    case 1:
        return material == oldMaterial;
    case 2:
        return selected && material == oldMaterial;
    case 3:
        return selected;
    default:
        return false;
    }
}

}  // namespace

void ModelClass::changeMaterial(int mode, int oldMaterial, int newMaterial)
{
    const bool needsSelection = mode == 2 || mode == 3;
    for (MeshClass *mesh : meshes) {
        if (!mesh->cellMaterials || (needsSelection && !mesh->selectedCells))
            continue;
        for (int c = 0; c < MeshClass::codeCount; ++c) {
            int *materialsOfCode = mesh->cellMaterials[c];
            for (int k = 0; materialsOfCode && k < mesh->cellCount[c]; ++k)
                if (takesNewMaterial(mode, materialsOfCode[k], mesh->isSelected(c, k), oldMaterial))
                    materialsOfCode[k] = newMaterial;
        }
    }
    prepareData();
    rebuildColoring = true;
    sliceI = sliceJ = sliceK = -1;
    buildDisplayLists();
}

void ModelClass::replaceMaterial(int oldMaterial, int newMaterial)
{
    changeMaterial(1, oldMaterial, newMaterial);
}

void ModelClass::replaceMaterialInSelection(int oldMaterial, int newMaterial)
{
    changeMaterial(2, oldMaterial, newMaterial);
}

void ModelClass::setSelectionMaterial(int newMaterial)
{
    changeMaterial(3, 0, newMaterial);
}
