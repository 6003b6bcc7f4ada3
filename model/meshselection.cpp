// Selection tools of an unstructured zone: vertices in a picking frustum,
// cells from selected vertices, growth by layers of neighbours, the faces and
// triangles that show a selection, and the border edges of the polygons.

#include "model/meshclass.h"

#include "model/errors.h"
#include "model/meshcells.h"
#include "model/vecmath.h"

#include <cstring>
#include <new>
#include <vector>

using namespace meshcells;

namespace {

// Codes below 3 (nothing, points, segments) take no part in selection.
constexpr int firstSelectable = 3;

// Calls fn(code, cell, vertices, count) for every selectable cell that has a
// vertex array, codes ascending and cells in index order.
template <typename Fn>
void forEachCell(const MeshClass &mesh, Fn fn)
{
    // The array pointer is handed on as verticesOf returns it, so the callbacks test it for null
    // before reading indices.
    for (int c = firstSelectable; c < MeshClass::codeCount; ++c) {
        const int per = MeshClass::verticesPerCell(c);
        for (int k = 0; k < mesh.cellCount[c]; ++k)
            fn(c, k, mesh.verticesOf(c, k), per);
    }
}

// A selection table with one zeroed byte per cell for every selectable code
// that has cells.
char **newSelectionTable(const MeshClass &mesh)
{
    // If the outer allocation fails the loop is skipped and null is returned. A row that is empty
    // or could not be allocated stays null, and setSelected passes over it.
    char **table = static_cast<char **>(std::calloc(MeshClass::codeCount, sizeof(char *)));
    for (int c = firstSelectable; table && c < MeshClass::codeCount; ++c)
        if (mesh.cellCount[c] > 0)
            table[c] = static_cast<char *>(std::calloc(mesh.cellCount[c], 1));
    return table;
}

// Code and cell are not range-checked here, so callers pass values from forEachCell or check them
// first, as selectCellNeighbours does.
void setSelected(MeshClass &mesh, int code, int cell, bool on)
{
    if (mesh.selectedCells && mesh.selectedCells[code])
        mesh.selectedCells[code][cell] = on ? 1 : 0;
}

// An index outside the zone, or a zone without marks, reads as unmarked, so callers can pass raw
// vertex indices.
bool vertexMarked(const MeshClass &mesh, int v)
{
    return v >= 0 && v < mesh.CountOfVertices && mesh.vertexSelection && mesh.vertexSelection[v];
}

// One marked vertex is enough. A null vertex array touches nothing.
bool touchesMarked(const MeshClass &mesh, const int *v, int per)
{
    for (int i = 0; v && i < per; ++i)
        if (vertexMarked(mesh, v[i]))
            return true;
    return false;
}

// ---- the growth steps -------------------------------------------------------

// Marks every vertex of every selected cell.
void markSelected(MeshClass &mesh)
{
    // Needs the array from startMarks, as it writes without testing it. Marks are only added, so
    // those of earlier layers stay set.
    forEachCell(mesh, [&](int c, int k, const int *v, int per) {
        if (!mesh.isSelected(c, k))
            return;
        for (int i = 0; v && i < per; ++i)
            if (v[i] >= 0 && v[i] < mesh.CountOfVertices)
                mesh.vertexSelection[v[i]] = 1;
    });
}

// Selects every cell touching a marked vertex; returns their number.
int growStep(MeshClass &mesh)
{
    int touching = 0;
    forEachCell(mesh, [&](int c, int k, const int *v, int per) {
        if (touchesMarked(mesh, v, per)) {
            setSelected(mesh, c, k, true);
            ++touching;
        }
    });
    return touching;
}

// Replaces the selection by the cells that touch a marked vertex and were
// not selected before; returns their number.
int ringStep(MeshClass &mesh)
{
    int ring = 0;
    forEachCell(mesh, [&](int c, int k, const int *v, int per) {
        // The old flag has to be read before the next line overwrites it. Updating in place is
        // sound because the test depends only on this cell's own flag and on marks that do not
        // change during the pass.
        const bool add = !mesh.isSelected(c, k) && touchesMarked(mesh, v, per);
        setSelected(mesh, c, k, add);
        ring += add;
    });
    return ring;
}

// Grows the selection by the layers from `first` to `layers` - 1, each from
// the vertices of what is selected before it; with `ringOnly` the last layer
// replaces the selection.  Returns `count` plus the cells each layer added,
// or the last layer's cells alone when it is a ring.
int addLayers(MeshClass &mesh, int first, int layers, bool ringOnly, int count)
{
    for (int i = first; i < layers; ++i) {
        // Marking is finished before any cell is selected, which keeps each step to one layer. If
        // cells marked their vertices as they were selected, later cells in the same pass would
        // pick those up and the growth would run on.
        markSelected(mesh);
        if (ringOnly && i == layers - 1)
            count = ringStep(mesh);
        else
            count += growStep(mesh);
    }
    return count;
}

// Discards any frustum result still held in vertexSelection. The size is at least 1 because calloc
// of zero bytes may return null, which would look like a failure for a zone without vertices.
bool startMarks(MeshClass &mesh)
{
    std::free(mesh.vertexSelection);
    mesh.vertexSelection = static_cast<char *>(std::calloc(std::max(mesh.CountOfVertices, 1), 1));
    return mesh.vertexSelection != nullptr;
}

void endMarks(MeshClass &mesh)
{
    release(mesh.vertexSelection);
}

// Leaves nothing selected: the old rows go and zeroed ones sized to the current cell counts take
// their place.
void replaceSelection(MeshClass &mesh)
{
    releaseTable(mesh.selectedCells, MeshClass::codeCount);
    mesh.selectedCells = newSelectionTable(mesh);
}

}  // namespace

// Takes eight corners of three coordinates each and returns how many vertices lie inside. The
// marks stay in vertexSelection for selectCellsByVertices, which uses them up. If they cannot be
// allocated the result is 0.
int MeshClass::selectVerticesInFrustum(const double frustum[24])
{
    release(vertexSelection);
    vertexSelection = static_cast<char *>(std::calloc(std::max(CountOfVertices, 1), 1));
    if (!vertexSelection)
        return 0;
    // The corners are stored third coordinate first.
    _DREAL3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = {frustum[3 * i + 2], frustum[3 * i + 1], frustum[3 * i]};
    // Opposite sides in pairs: rows, columns, near and far.
    const int planePoints[6][3] = {{0, 1, 2}, {6, 7, 4}, {4, 3, 2}, {6, 1, 0}, {0, 6, 2}, {7, 3, 1}};
    double planes[6][4];
    for (int i = 0; i < 6; ++i)
        planeFrom3Points(p[planePoints[i][0]], p[planePoints[i][1]], p[planePoints[i][2]], planes[i]);
    int inside = 0;
    for (int v = 0; v < CountOfVertices; ++v) {
        bool in = true;
        // Between two opposite planes the signed distances differ in sign, so their product is
        // negative. With unit normals along x and sides at 0 and 1, x = 0.5 gives 0.5 * -0.5 =
        // -0.25 and passes, while x = 2 gives 2 * 1 = 2 and fails. A vertex on a plane gives 0 and
        // counts as inside.
        for (int pair = 0; in && pair < 3; ++pair)
            in = planeEval(xyz[v], planes[2 * pair]) * planeEval(xyz[v], planes[2 * pair + 1]) <= 0.0f;
        vertexSelection[v] = in ? 1 : 0;
        inside += in;
    }
    return inside;
}

// Turns the vertex marks into a cell selection, by one marked vertex or by all of them. The marks
// are released at the end, so another call needs a new frustum pass first. The result counts cells
// that meet the vertex rule, including hidden ones that visibleOnly keeps from being changed.
int MeshClass::selectCellsByVertices(bool allVertices, bool visibleOnly, bool deselect)
{
    // Without a frustum result no vertex is selected.
    auto rule = [&](const int *v, int per) {
        if (!allVertices)
            return touchesMarked(*this, v, per);
        // An index outside the zone counts as unmarked, so a cell holding one cannot pass the
        // strict rule.
        for (int i = 0; v && i < per; ++i)
            if (!vertexMarked(*this, v[i]))
                return false;
        return v != nullptr || per == 0;
    };
    auto visible = [&](int c, int k) { return !visibleOnly || isVisible(c, k); };

    // Only in mass selection does the earlier selection survive and `deselect` have an effect.
    // Otherwise the table starts afresh and matching cells are selected whatever `deselect` says.
    const bool accumulate = massSelect;
    if (!accumulate)
        replaceSelection(*this);
    else if (!selectedCells)
        selectedCells = newSelectionTable(*this);
    int meeting = 0;
    forEachCell(*this, [&](int c, int k, const int *v, int per) {
        const bool holds = rule(v, per);
        meeting += holds;
        if (!holds || !visible(c, k))
            return;
        if (!accumulate || !deselect)
            setSelected(*this, c, k, true);
        else
            setSelected(*this, c, k, false);
    });
    release(vertexSelection);
    return meeting;
}

// Builds one flat index array per face size n, with n vertices per face, for
// constructSelectedTriangles to read. Solids contribute triangles and quads, and selected polygons
// go in under their own size.
int MeshClass::constructSelectedFaces()
{
    for (int n = 1; n < faceSizes; ++n) {
        release(selectedFaces[n]);
        selectedFaceCount[n] = 0;
    }
    if (!selectedCells)
        return 0;
    std::vector<std::vector<int>> lists(faceSizes);
    try {
        std::vector<int> tri, quad;
        for (const SolidFaces &solid : solids)
            for (int k = 0; k < cellCount[solid.code]; ++k) {
                const int *v = verticesOf(solid.code, k);
                if (!v || !isSelected(solid.code, k))
                    continue;
                // The face tables hold positions within the cell, and v[p] turns them into vertex
                // indices of the zone.
                for (int f = 0; f < solid.triangleCount; ++f)
                    for (int p : solid.triangles[f])
                        tri.push_back(v[p]);
                for (int f = 0; f < solid.quadCount; ++f)
                    for (int p : solid.quads[f])
                        quad.push_back(v[p]);
            }
        // A face shared by two selected cells is shown once.
        auto once = [](std::vector<int> &list, auto size, std::vector<int> &out) {
            // The size travels as a type because a function argument is no constant expression,
            // and forEachFaceRun needs n as a template argument.
            constexpr int n = decltype(size)::value;
            return forEachFaceRun<n>(list.data(), static_cast<int>(list.size() / n), n, -1,
                                     [&](const int *members, int) {
                                         // The first member stands for the whole run and is copied
                                         // from the list, so the face keeps the vertex order its
                                         // cell gave it.
                                         const int *e = list.data() + static_cast<size_t>(members[0]) * n;
                                         out.insert(out.end(), e, e + n);
                                     });
        };
        if (!once(tri, std::integral_constant<int, 3>(), lists[3]) ||
            !once(quad, std::integral_constant<int, 4>(), lists[4]))
            return errNoMemory;
        // Polygons are appended after the merging, so one that coincides with a solid's face
        // remains an entry of its own.
        for (int n = firstPolygon; n <= lastPolygon; ++n)
            for (int k = 0; k < cellCount[n]; ++k) {
                const int *v = verticesOf(n, k);
                if (v && isSelected(n, k))
                    lists[n].insert(lists[n].end(), v, v + n);
            }
    } catch (const std::bad_alloc &) {
        // Nothing has been stored in selectedFaces yet, so the face counts are still zero here.
        return errNoMemory;
    }
    for (int n = firstPolygon; n <= lastPolygon; ++n) {
        if (lists[n].empty())
            continue;
        selectedFaces[n] = allocateArray<int>(lists[n].size());
        if (!selectedFaces[n])
            return errNoMemory;
        std::memcpy(selectedFaces[n], lists[n].data(), lists[n].size() * sizeof(int));
        // Set only after the copy, so a size whose allocation failed keeps a count of zero.
        selectedFaceCount[n] = static_cast<int>(lists[n].size() / n);
    }
    return 0;
}

// Works from selectedFaces, so constructSelectedFaces must run first after a change of selection.
// The old arrays are dropped at the start, and an early return therefore leaves a vertex count of
// zero.
int MeshClass::constructSelectedTriangles()
{
    release(selectedVertices);
    release(selectedNormals);
    selectedVertexCount = 0;
    if (!selectedCells)
        return 0;
    size_t triangles = 0;
    // A polygon with n corners gives n - 2 triangles: two quads and one pentagon make 2 * 2 + 3 =
    // 7.
    for (int n = firstPolygon; n < faceSizes; ++n)
        if (selectedFaces[n])
            triangles += static_cast<size_t>(n - 2) * selectedFaceCount[n];
    if (triangles == 0)
        return 0;
    // The vertex count, three per triangle, is kept in an int and must not overflow it.
    if (triangles > static_cast<size_t>(INT_MAX / 3))
        return errNoMemory;
    // Nine floats per triangle: three corners with three coordinates each, and likewise for the
    // normals.
    selectedVertices = allocateArray<float>(triangles * 9);
    selectedNormals = allocateArray<float>(triangles * 9);
    if (!selectedVertices || !selectedNormals) {
        release(selectedVertices);
        release(selectedNormals);
        return errNoMemory;
    }
    size_t t = 0;
    for (int n = firstPolygon; n < faceSizes; ++n) {
        if (!selectedFaces[n])
            continue;
        for (int f = 0; f < selectedFaceCount[n]; ++f) {
            const int *e = selectedFaces[n] + static_cast<size_t>(f) * n;
            // Fans out from the first corner: a quad gives (e0, e1, e2) and (e0, e2, e3). The
            // index t runs on across faces and sizes, so the triangles lie without gaps in the
            // arrays sized above.
            for (int k = 1; k + 1 < n; ++k, ++t) {
                const _DREAL3 *corner[3] = {&xyz[e[0]], &xyz[e[k]], &xyz[e[k + 1]]};
                float normal[3];
                triangleNormal(*corner[0], *corner[1], *corner[2], normal);
                for (int i = 0; i < 3; ++i) {
                    float *p = selectedVertices + t * 9 + 3 * i;
                    p[0] = static_cast<float>(corner[i]->x);
                    p[1] = static_cast<float>(corner[i]->y);
                    p[2] = static_cast<float>(corner[i]->z);
                    // The three corners share the triangle's normal, so no smoothing takes place
                    // between neighbouring faces.
                    std::memcpy(selectedNormals + t * 9 + 3 * i, normal, sizeof normal);
                }
            }
        }
    }
    selectedVertexCount = static_cast<int>(triangles * 3);
    return 0;
}

namespace {

// The polygon sides used by exactly one polygon, sorted, for the polygons
// that pass `takes`.
template <typename Takes>
std::vector<uint64_t> singleSides(const MeshClass &mesh, Takes takes)
{
    std::vector<uint64_t> sides;
    for (int n = firstPolygon; n <= lastPolygon; ++n)
        for (int k = 0; k < mesh.cellCount[n]; ++k) {
            const int *v = mesh.verticesOf(n, k);
            if (!v || !takes(n, k))
                continue;
            // The modulo closes the polygon: a triangle gives the sides 0-1, 1-2 and 2-0.
            // Neighbours may run along a shared side in opposite directions, so the matching
            // relies on edgeKey giving one key for both.
            for (int i = 0; i < n; ++i)
                sides.push_back(edgeKey(v[i], v[(i + 1) % n]));
        }
    // Sorting brings equal keys together, so looking at the two neighbours is enough to tell a
    // single side. Keys 5, 7, 7, 9 leave 5 and 9, and a side used three times is dropped as well.
    std::sort(sides.begin(), sides.end());
    std::vector<uint64_t> kept;
    for (size_t i = 0; i < sides.size(); ++i) {
        const bool samePrevious = i > 0 && sides[i - 1] == sides[i];
        const bool sameNext = i + 1 < sides.size() && sides[i + 1] == sides[i];
        if (!samePrevious && !sameNext)
            kept.push_back(sides[i]);
    }
    return kept;
}

void storeBorderEdges(MeshClass &mesh, const std::vector<uint64_t> &edges)
{
    release(mesh.borderEdges);
    mesh.borderEdgeIndexCount = 0;
    if (edges.empty())
        return;
    mesh.borderEdges = allocateArray<unsigned int>(edges.size() * 2);
    if (!mesh.borderEdges)
        return;
    for (size_t i = 0; i < edges.size(); ++i) {
        mesh.borderEdges[2 * i] = static_cast<unsigned int>(edgeFirst(edges[i]));
        mesh.borderEdges[2 * i + 1] = static_cast<unsigned int>(edgeSecond(edges[i]));
    }
    // Counts indices, not edges: three edges give 6. It is set last, so it is nonzero only when
    // the array is filled.
    mesh.borderEdgeIndexCount = static_cast<int>(edges.size() * 2);
}

}  // namespace

// Returns the number of sides that belong to one polygon alone. With `countOnly` it also sets
// vertexCount to the number of distinct end points. Otherwise it stores the edges and writes
// vertexCount only when there are none.
int MeshClass::constructBorderEdges(int &vertexCount, bool countOnly)
{
    std::vector<uint64_t> edges;
    try {
        edges = singleSides(*this, [](int, int) { return true; });
    } catch (const std::bad_alloc &) {
        edges.clear();
    }
    if (!countOnly) {
        storeBorderEdges(*this, edges);
        if (edges.empty())
            vertexCount = 0;
        return static_cast<int>(edges.size());
    }
    // Counting leaves the border edges on show as they are.
    std::vector<int> ends;
    ends.reserve(edges.size() * 2);
    for (uint64_t e : edges) {
        ends.push_back(edgeFirst(e));
        ends.push_back(edgeSecond(e));
    }
    // std::unique removes only adjacent repeats, hence the sort. A closed border of four edges has
    // 8 ends but 4 distinct vertices.
    std::sort(ends.begin(), ends.end());
    vertexCount = static_cast<int>(std::unique(ends.begin(), ends.end()) - ends.begin());
    return static_cast<int>(edges.size());
}

// Only polygons of the given material enter the count, so a side shared with another material is
// used once and becomes border too. Without material data the stored edges are cleared and the
// result is 0.
int MeshClass::constructBorderMaterialEdges(int material)
{
    std::vector<uint64_t> edges;
    if (cellMaterials) {
        try {
            edges = singleSides(*this, [&](int c, int k) { return cellMaterials[c] && cellMaterials[c][k] == material; });
        } catch (const std::bad_alloc &) {
            edges.clear();
        }
    }
    storeBorderEdges(*this, edges);
    return static_cast<int>(edges.size());
}

int MeshClass::growSelection(int layers, bool ringOnly)
{
    // startMarks comes last so that a rejected call leaves an existing vertex selection untouched.
    if (!selectedCells || layers <= 0 || !startMarks(*this))
        return 0;
    const int result = addLayers(*this, 0, layers, ringOnly, 0);
    endMarks(*this);
    return result;
}

// The cells around the vertex are the first layer, selected by growStep before addLayers goes on
// from layer 1. With `layers` = 1 they are the whole result, whether or not `ringOnly` is set.
int MeshClass::selectVertexNeighbours(int vertex, int layers, bool ringOnly)
{
    if (vertex < 0 || vertex >= CountOfVertices || layers <= 0 || !startMarks(*this))
        return 0;
    replaceSelection(*this);
    vertexSelection[vertex] = 1;
    const int result = addLayers(*this, 1, layers, ringOnly, growStep(*this));
    endMarks(*this);
    return result;
}

// Here the cell itself is the first layer and starts the count at 1. `layers` = 1 selects just
// that cell, while `layers` = 2 with `ringOnly` leaves the cells that share a vertex with it,
// without the cell itself.
int MeshClass::selectCellNeighbours(int code, int cell, int layers, bool ringOnly)
{
    if (code < firstSelectable || code >= codeCount || cell < 0 || cell >= cellCount[code] || layers <= 0 ||
        !startMarks(*this))
        return 0;
    replaceSelection(*this);
    setSelected(*this, code, cell, true);
    const int result = addLayers(*this, 1, layers, ringOnly, 1);
    endMarks(*this);
    return result;
}
