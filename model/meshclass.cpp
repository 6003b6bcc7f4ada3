/*
 * Keeps an unstructured mesh whose cells are grouped by a numeric cell code, and builds, checks,
 * copies, filters and draws them. The per-code data (vertices, materials, functions, flags) lies
 * in tables of codeCount pointers, each slot a malloc'd array or null, with cellCount giving the
 * number of cells behind it. Preparing a mesh validates its indices before sizes and value ranges
 * are computed from them. Clipping by a plane or a value range replaces one shared table of
 * visible-cell flags, while extraction writes the chosen cells into a new, renumbered mesh. A
 * picked triangle is led back through triangleCells to its code and cell, which is then drawn with
 * OpenGL client arrays.
 */
#include "model/meshclass.h"

#include "model/errors.h"
#include "model/meshcells.h"

#include <QDebug>
#include <QtOpenGL>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

using namespace meshcells;

namespace {

// A copy of `count` elements of `src`, or null when there is nothing to copy.
template <typename T>
T *duplicate(const T *src, size_t count)
{
    if (!src || count == 0)
        return nullptr;
    // Null also comes back when memory runs out, so a caller that keeps a count beside the array
    // must test the copy before trusting the count.
    T *copy = allocateArray<T>(count);
    if (copy)
        std::memcpy(copy, src, count * sizeof(T));
    return copy;
}

template <typename T>
T **newTable()
{
    // Zeroed memory makes each slot null from the start, so a partly filled table can be handed to
    // releaseTable.
    return static_cast<T **>(std::calloc(MeshClass::codeCount, sizeof(T *)));
}

// Per-code copy of a table whose code c holds cellCount[c] x width[c] entries.
template <typename T, typename Width>
T **duplicateTable(T *const *src, const int *cellCount, Width width)
{
    if (!src)
        return nullptr;
    T **copy = newTable<T>();
    // A negative count is clamped before the conversion to size_t, where it would turn into a huge
    // number. A code with 10 cells of width 4 copies 40 entries.
    for (int c = 0; c < MeshClass::codeCount; ++c)
        copy[c] = duplicate(src[c], static_cast<size_t>(std::max(cellCount[c], 0)) * width(c));
    return copy;
}

// Replaces the visible-cell table with one flag per cell, `visible(code,
// cell)`; a code whose flags cannot be allocated is left without them.
template <typename Visible>
void setVisibleCells(MeshClass &mesh, Visible visible)
{
    // The old flags go first, so a new clip replaces the previous one instead of narrowing it.
    releaseTable(mesh.visibleCells, MeshClass::codeCount);
    mesh.visibleCells = newTable<char>();
    for (int c = 0; c < MeshClass::codeCount; ++c) {
        if (mesh.cellCount[c] <= 0)
            continue;
        char *flags = static_cast<char *>(std::calloc(mesh.cellCount[c], 1));
        mesh.visibleCells[c] = flags;
        for (int k = 0; flags && k < mesh.cellCount[c]; ++k)
            flags[k] = visible(c, k);
    }
}

// The triangles of the picked-cell drawing, as positions in the cell.
const unsigned tetrahedronDraw[] = {1, 2, 3, 0, 2, 1, 0, 1, 3, 0, 3, 2};
// The four sides, then the base quadrilateral 0 3 2 1 split along its diagonal 0-2: 6 triangles,
// 18 positions.
const unsigned pyramidDraw[] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 0, 3, 2, 0, 2, 1};
// Two end triangles, then three quadrilaterals of two triangles each: 8 triangles, 24 positions.
// The winding follows the face tables of meshcells, so normals keep pointing outwards.
const unsigned prismDraw[] = {0, 1, 2, 5, 4, 3, 0, 2, 5, 2, 1, 4, 1, 0, 3, 0, 5, 3, 2, 4, 5, 1, 3, 4};
// Six quadrilaterals cut in two give 12 triangles, 36 positions. The length of each of these
// tables is repeated as a literal where it is drawn, so both must change together.
const unsigned hexahedronDraw[] = {0, 1, 5, 0, 5, 4, 0, 3, 2, 0, 2, 1, 0, 4, 7, 0, 7, 3,
                                   6, 7, 4, 6, 4, 5, 6, 2, 3, 6, 3, 7, 6, 5, 1, 6, 1, 2};

}  // namespace

MeshClass::MeshClass()
{
    MeshClass::initMembers();
}

MeshClass::~MeshClass()
{
    // The qualified name fixes the call to this class's version. A derived class that adds arrays
    // has to free them in its own destructor.
    MeshClass::freeMembers();
}

// Only overwrites the members and frees nothing, so it may run on a new mesh or after the arrays
// were released. On a filled mesh it would leak them.
int MeshClass::initMembers()
{
    BasicClass::initMembers();
    std::fill(cellCount, cellCount + codeCount, 0);
    std::fill(showType, showType + codeCount, true);
    cellVertices = nullptr;
    cellFunctions = nullptr;
    cellMaterials = nullptr;
    visibleCells = nullptr;
    selectedCells = nullptr;
    vertexSelection = nullptr;
    triangleCells = nullptr;
    borderEdges = nullptr;
    edgesOnDemand = true;
    edgesPending = false;
    std::fill(faceCount, faceCount + faceSizes, 0);
    std::fill(selectedFaceCount, selectedFaceCount + faceSizes, 0);
    std::fill(faces, faces + faceSizes, nullptr);
    std::fill(selectedFaces, selectedFaces + faceSizes, nullptr);
    return 0;
}

void MeshClass::freeMembers()
{
    BasicClass::freeMembers();
    // Tables are walked over all codeCount slots, not by cellCount, so arrays are found even where
    // a count is zero or wrong.
    releaseTable(cellVertices, codeCount);
    releaseTable(cellMaterials, codeCount);
    releaseTable(cellFunctions, codeCount);
    releaseTable(visibleCells, codeCount);
    releaseTable(selectedCells, codeCount);
    release(vertexSelection);
    release(borderEdges);
    for (int n = 0; n < faceSizes; ++n) {
        release(faces[n]);
        release(selectedFaces[n]);
    }
    release(triangleCells);
    // Resetting the counts along with the pointers leaves an empty mesh that can be filled again,
    // and makes a second release harmless.
    initMembers();
}

// The result is true when something is wrong: a negative count, a missing vertex array, a vertex
// index outside 0..CountOfVertices-1 or a negative material.
bool MeshClass::checkCells() const
{
    for (int c = 0; c < codeCount; ++c) {
        const int n = cellCount[c];
        if (n < 0)
            return true;
        if (n == 0)
            continue;
        const int per = verticesPerCell(c);
        if (per > 0 && !verticesOf(c, 0))
            return true;
        // Widened before multiplying, since cells times vertices per cell can exceed an int.
        const size_t total = static_cast<size_t>(n) * per;
        const int *v = per > 0 ? cellVertices[c] : nullptr;
        for (size_t i = 0; i < total; ++i)
            if (v[i] < 0 || v[i] >= CountOfVertices)
                return true;
        // Materials are optional, for the whole mesh and for a single code; a missing array is no
        // error.
        if (cellMaterials && cellMaterials[c])
            for (int k = 0; k < n; ++k)
                if (cellMaterials[c][k] < 0)
                    return true;
    }
    return false;
}

// Returns 0 on success or the first failing step's code; later steps are then not run. The index
// check comes first so that a mesh with bad indices is refused before anything is computed from
// it.
int MeshClass::prepare()
{
    if (checkCells())
        return errUnknown;
    const int sized = computeSize();
    if (sized != 0)
        return sized;
    return computeCellsFuncs();
}

// Finds one minimum and maximum per cell function across all cell codes together, so a function
// has the same range whatever the cell's shape.
int MeshClass::computeCellsFuncs()
{
    if (!cellFunctions || cellFunctionCount <= 0)
        return 0;
    try {
        // Released before allocating, so repeated calls, as after an extraction, do not leak the
        // previous ranges.
        release(cellFunctionMin);
        release(cellFunctionMax);
        cellFunctionMin = allocateArray<float>(cellFunctionCount);
        cellFunctionMax = allocateArray<float>(cellFunctionCount);
        if (!cellFunctionMin || !cellFunctionMax)
            throw errNoMemory;
        // Non-finite values would make the colour range meaningless; a
        // function without any finite value gets the range 0..0.
        for (int f = 0; f < cellFunctionCount; ++f) {
            bool seen = false;
            double lo = 0, hi = 0;
            for (int c = 0; c < codeCount; ++c) {
                const double *values = cellFunctions[c];
                if (!values)
                    continue;
                for (int k = 0; k < cellCount[c]; ++k) {
                    // Values are stored cell by cell: with 3 functions, function 1 of cell 4 is
                    // entry 4 * 3 + 1 = 13.
                    const double v = values[static_cast<size_t>(k) * cellFunctionCount + f];
                    if (!std::isfinite(v))
                        continue;
                    // The first finite value sets both bounds. Starting from the zeros instead
                    // would turn values 5 to 9 into the range 0 to 9.
                    lo = seen ? std::min(lo, v) : v;
                    hi = seen ? std::max(hi, v) : v;
                    seen = true;
                }
            }
            cellFunctionMin[f] = static_cast<float>(lo);
            cellFunctionMax[f] = static_cast<float>(hi);
        }
    } catch (errors e) {
        qDebug() << "Error in function: computeCellsFuncs";
        return e;
    } catch (...) {
        qDebug() << "Error in function: computeCellsFuncs";
        return errUnknown;
    }
    return 0;
}

MeshClass *MeshClass::clone() const
{
    MeshClass *m = new MeshClass;
    copyTo(m);
    std::copy(cellCount, cellCount + codeCount, m->cellCount);
    std::copy(showType, showType + codeCount, m->showType);
    const int functions = std::max(cellFunctionCount, 0);
    m->cellVertices = duplicateTable(cellVertices, cellCount, verticesPerCell);
    m->cellMaterials = duplicateTable(cellMaterials, cellCount, [](int) { return 1; });
    m->cellFunctions = duplicateTable(cellFunctions, cellCount, [functions](int) { return functions; });
    m->visibleCells = duplicateTable(visibleCells, cellCount, [](int) { return 1; });
    m->selectedCells = duplicateTable(selectedCells, cellCount, [](int) { return 1; });
    m->vertexSelection = duplicate(vertexSelection, std::max(CountOfVertices, 0));
    // Each triangle has a pair (code, cell), so 36 triangle vertices mean 12 triangles and 24
    // ints.
    m->triangleCells = duplicate(triangleCells, static_cast<size_t>(std::max(triangleVertexCount, 0)) / 3 * 2);
    // Edges left for later are built from the copied faces when wanted.
    m->edgesOnDemand = edgesOnDemand;
    m->edgesPending = edgesPending;
    for (int n = 0; n < faceSizes; ++n) {
        m->faces[n] = duplicate(faces[n], static_cast<size_t>(std::max(faceCount[n], 0)) * (n + 3));
        // The count follows the copy: if the array could not be allocated, the clone has no faces
        // of that size rather than a count with nothing behind it.
        m->faceCount[n] = m->faces[n] ? faceCount[n] : 0;
    }
    return m;
}

// Builds a new mesh, owned by the caller, from the cells whose flag is set; null when there are no
// flags or none is set. A first pass counts cells and marks their vertices, a second one fills
// arrays of exactly that size.
MeshClass *MeshClass::extractCells(char **flags) const
{
    if (!flags)
        return nullptr;
    auto flagged = [flags](int c, int k) { return flags[c] && flags[c][k]; };

    // Old-to-new vertex numbers: -1 unused; used ones numbered in old order.
    std::vector<int> newIndex(std::max(CountOfVertices, 0), -1);
    int kept[codeCount] = {};
    int keptTotal = 0;
    for (int c = 0; c < codeCount; ++c) {
        const int per = verticesPerCell(c);
        for (int k = 0; k < cellCount[c]; ++k) {
            if (!flagged(c, k))
                continue;
            ++kept[c];
            ++keptTotal;
            const int *v = verticesOf(c, k);
            // Here 0 only means "used"; the real number is given once all the cells have been
            // seen.
            for (int i = 0; v && i < per; ++i)
                if (v[i] >= 0 && v[i] < CountOfVertices)
                    newIndex[v[i]] = 0;
        }
    }
    if (keptTotal == 0)
        return nullptr;

    MeshClass *m = new MeshClass;
    copyHeaderTo(m);
    std::vector<int> oldIndex;
    // If old vertices 2, 5 and 7 are used, they become 0, 1 and 2, and oldIndex holds 2, 5, 7. The
    // first one gets number 0, the same as the mark, but each entry is tested only once, before it
    // is overwritten.
    for (int v = 0; v < CountOfVertices; ++v)
        if (newIndex[v] == 0) {
            newIndex[v] = static_cast<int>(oldIndex.size());
            oldIndex.push_back(v);
        }
    const int used = static_cast<int>(oldIndex.size());
    m->CountOfVertices = used;
    m->xyz = allocateArray<_DREAL3>(used);
    for (int i = 0; i < used; ++i)
        m->xyz[i] = xyz[oldIndex[i]];

    // Vertex functions, with one more that remembers the old vertex numbers.
    const int oldFunctions = vertexFunctions ? std::max(vertexFunctionCount, 0) : 0;
    m->vertexFunctionCount = oldFunctions + 1;
    m->vertexFunctions = static_cast<double **>(std::calloc(oldFunctions + 1, sizeof(double *)));
    for (int f = 0; f <= oldFunctions; ++f) {
        double *values = allocateArray<double>(used);
        // The added last function stores the old vertex number as a double, which holds any int
        // exactly. A source function without an array gives zeros.
        for (int i = 0; values && i < used; ++i)
            values[i] = f == oldFunctions ? oldIndex[i] : vertexFunctions[f] ? vertexFunctions[f][oldIndex[i]] : 0.0;
        m->vertexFunctions[f] = values;
    }
    // One entry more than is copied below, so the flag of the added function stays 0.
    m->vertexFunctionFlags = static_cast<char *>(std::calloc(oldFunctions + 1, 1));
    if (vertexFunctionFlags)
        std::memcpy(m->vertexFunctionFlags, vertexFunctionFlags, oldFunctions);
    if (vertexAttributes && attributeCount > 0) {
        m->attributeCount = attributeCount;
        m->vertexAttributes = allocateArray<float>(static_cast<size_t>(used) * attributeCount);
        for (int i = 0; m->vertexAttributes && i < used; ++i)
            std::memcpy(m->vertexAttributes + static_cast<size_t>(i) * attributeCount,
                        vertexAttributes + static_cast<size_t>(oldIndex[i]) * attributeCount,
                        sizeof(float) * attributeCount);
    } else {
        m->attributeCount = 0;
    }

    // Cells, their materials and cell functions with the old cell number last.
    const int oldCellFunctions = cellFunctions ? std::max(cellFunctionCount, 0) : 0;
    const int newCellFunctions = oldCellFunctions + 1;
    m->cellFunctionCount = newCellFunctions;
    m->cellVertices = newTable<int>();
    m->cellFunctions = newTable<double>();
    if (cellMaterials)
        m->cellMaterials = newTable<int>();
    for (int c = 0; c < codeCount; ++c) {
        if (kept[c] == 0)
            continue;
        const int per = verticesPerCell(c);
        m->cellCount[c] = kept[c];
        int *verts = per > 0 ? allocateArray<int>(static_cast<size_t>(kept[c]) * per) : nullptr;
        double *funcs = allocateArray<double>(static_cast<size_t>(kept[c]) * newCellFunctions);
        int *mats = cellMaterials ? allocateArray<int>(kept[c]) : nullptr;
        int out = 0;
        for (int k = 0; k < cellCount[c]; ++k) {
            // The same test in the same order as in the counting pass; otherwise the output
            // position could run past the arrays sized by kept.
            if (!flagged(c, k))
                continue;
            const int *v = verticesOf(c, k);
            // An index that was out of range has no new number and becomes -1, which checkCells
            // will refuse.
            for (int i = 0; verts && i < per; ++i)
                verts[static_cast<size_t>(out) * per + i] =
                    v && v[i] >= 0 && v[i] < CountOfVertices ? newIndex[v[i]] : -1;
            // With 2 old functions a row has 3 entries, so output cell 4 starts at entry 12 and
            // its old cell number is entry 14.
            double *row = funcs ? funcs + static_cast<size_t>(out) * newCellFunctions : nullptr;
            for (int f = 0; row && f < oldCellFunctions; ++f)
                row[f] = cellFunctions[c] ? cellFunctions[c][static_cast<size_t>(k) * oldCellFunctions + f] : 0.0;
            if (row)
                row[oldCellFunctions] = k;
            if (mats)
                mats[out] = materialOf(c, k);
            ++out;
        }
        m->cellVertices[c] = verts;
        m->cellFunctions[c] = funcs;
        if (m->cellMaterials)
            m->cellMaterials[c] = mats;
    }
    // The header ranges were sized for the source's function counts.
    m->computeSize();
    m->computeCellsFuncs();
    return m;
}

// Marks as visible the cells on the kept side of a plane: with `touching` one vertex there is
// enough, otherwise all must be there. The cells themselves are not changed.
void MeshClass::clipByPlane(const double *point, const double *normal, bool touching, bool otherSide)
{
    float n[3] = {static_cast<float>(normal[0]), static_cast<float>(normal[1]), static_cast<float>(normal[2])};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A zero normal defines no side: no vertex is on the kept side.
    const bool degenerate = !(length > 0.0f);
    if (!degenerate)
        for (float &x : n)
            x /= length;
    // The offset makes the kept test a signed distance. Normal (0, 0, 2) through (0, 0, 3) gives n
    // = (0, 0, 1) and d = -3, so a vertex at z = 5 has s = 2 and one at z = 1 has s = -2.
    const float d = -(n[0] * static_cast<float>(point[0]) + n[1] * static_cast<float>(point[1]) +
                      n[2] * static_cast<float>(point[2]));
    auto kept = [&](int v) {
        if (degenerate || v < 0 || v >= CountOfVertices)
            return false;
        const float s = d + n[0] * static_cast<float>(xyz[v].x) + n[1] * static_cast<float>(xyz[v].y) +
                        n[2] * static_cast<float>(xyz[v].z);
        // A vertex exactly on the plane counts for both sides, so cells that only touch the plane
        // there are not lost from either half.
        return otherSide ? s <= 0.0f : s >= 0.0f;
    };

    setVisibleCells(*this, [&](int c, int k) {
        const int per = verticesPerCell(c);
        const int *v = verticesOf(c, k);
        int inside = 0;
        for (int i = 0; v && i < per; ++i)
            inside += kept(v[i]);
        return touching ? inside > 0 : inside == per;
    });
}

// Shows the cells whose value, or all of whose vertex values, lie in the range. Note that max is
// passed before min.
void MeshClass::set_func_intersect(float max, float min, int function, int kind)
{
    qDebug() << "set_func_intersect";
    const bool cells = kind == funcCell;
    const bool present = cells ? cellFunctions && function >= 0 && function < cellFunctionCount
                               : vertexFunctions && function >= 0 && function < vertexFunctionCount &&
                                     vertexFunctions[function];
    // Without the function the present visibility is left as it was.
    if (!present) {
        qDebug() << "set_func_intersect end";
        return;
    }
    // Both ends are included. NaN fails the comparisons and hides its cell, and a range with min
    // above max hides every cell that has a value to test.
    auto inRange = [min, max](double v) { return min <= v && v <= max; };
    setVisibleCells(*this, [&](int c, int k) {
        if (cells)
            return cellFunctions[c] &&
                   inRange(cellFunctions[c][static_cast<size_t>(k) * cellFunctionCount + function]);
        const int per = verticesPerCell(c);
        const int *v = verticesOf(c, k);
        bool all = true;
        for (int i = 0; all && v && i < per; ++i)
            all = v[i] >= 0 && v[i] < CountOfVertices && inRange(vertexFunctions[function][v[i]]);
        return all;
    });
    qDebug() << "set_func_intersect end";
}

void MeshClass::clearSelection()
{
    clearSelectedTriangles();
    releaseTable(selectedCells, codeCount);
}

// ---- picked-cell drawing ----------------------------------------------------

namespace {

void drawIndexed(const MeshClass &mesh, const unsigned *indices, int count)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, mesh.selectionColor.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    // Stride 0 reads the vertices as tightly packed triples of doubles. The pointers are plain
    // memory, so no array or element buffer may be bound at this point, and a context must be
    // current.
    glVertexPointer(3, GL_DOUBLE, 0, mesh.xyz);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Draws the cell's triangles given as positions within the cell.
void drawCellTriangles(const MeshClass &mesh, int code, int cell, const unsigned *positions, int count)
{
    if (cell < 0 || cell >= mesh.cellCount[code])
        return;
    const int *v = mesh.verticesOf(code, cell);
    if (!v || !mesh.xyz)
        return;
    std::vector<unsigned> indices(count);
    for (int i = 0; i < count; ++i) {
        const int index = v[positions[i]];
        // One bad index drops the whole cell, because OpenGL would read outside xyz without
        // checking.
        if (index < 0 || index >= mesh.CountOfVertices)
            return;
        indices[i] = static_cast<unsigned>(index);
    }
    drawIndexed(mesh, indices.data(), count);
}

}  // namespace

void MeshClass::drawPolygonCell(int code, int cell) const
{
    // Points and segments (codes 1 and 2) have no area to draw.
    const int n = verticesPerCell(code);
    // Tested before the reserve below, where n - 2 could otherwise be negative and become an
    // enormous size.
    if (code < 1 || code > cellPolygonMax || n < 3)
        return;
    std::vector<unsigned> fan;
    fan.reserve(3 * (n - 2));
    // A fan from the first vertex: n = 5 gives 0 1 2, 0 2 3 and 0 3 4, which are 3 * (5 - 2) = 9
    // positions.
    for (int k = 1; k + 1 < n; ++k) {
        fan.push_back(0);
        fan.push_back(k);
        fan.push_back(k + 1);
    }
    drawCellTriangles(*this, code, cell, fan.data(), static_cast<int>(fan.size()));
}

void MeshClass::drawTetrahedron(int cell) const
{
    drawCellTriangles(*this, tetrahedron, cell, tetrahedronDraw, 12);
}

void MeshClass::drawPyramid(int cell) const
{
    drawCellTriangles(*this, pyramid, cell, pyramidDraw, 18);
}

void MeshClass::drawPrism(int cell) const
{
    drawCellTriangles(*this, prism, cell, prismDraw, 24);
}

void MeshClass::drawHexahedron(int cell) const
{
    drawCellTriangles(*this, hexahedron, cell, hexahedronDraw, 36);
}

void MeshClass::drawCell(int triangle) const
{
    // Picks go stale when the faces are rebuilt, so the triangle is checked.
    if (!triangleCells || triangle < 0 || triangle >= triangleVertexCount / 3)
        return;
    // The pair gives the cell code first, then the cell's position among the cells of that code.
    const int code = triangleCells[2 * triangle];
    const int cell = triangleCells[2 * triangle + 1];
    if (code < 0 || code >= codeCount)
        return;
    switch (code) {
    case tetrahedron: drawTetrahedron(cell); break;
    case pyramid: drawPyramid(cell); break;
    case prism: drawPrism(cell); break;
    case hexahedron: drawHexahedron(cell); break;
    // Any other code is tried as a polygon; drawPolygonCell ignores those outside
    // 1..cellPolygonMax.
    default: drawPolygonCell(code, cell); break;
    }
}
