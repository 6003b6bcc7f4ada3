// Display faces, triangles, edges and view points of an unstructured zone,
// and the two meshes derived from its cells (boundary surface, collapsed
// hexahedra turned into tetrahedra).

#include "model/meshclass.h"

#include "model/colorconv.h"
#include "model/errors.h"
#include "model/meshcells.h"
#include "model/vecmath.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

using namespace meshcells;

namespace {

// A growing list of face entries of one vertex count.
struct FaceList
{
    int size;         // vertices per face
    int stride;       // ints per entry
    std::vector<int> data;

    int count() const { return static_cast<int>(data.size() / stride); }
    const int *entry(int i) const { return data.data() + static_cast<size_t>(i) * stride; }
};

// Every face of the solids that pass `takes`, in the fill order of the solids;
// each entry is the face's vertices followed by `extra(code, cell)`'s ints.
template <typename Takes, typename Extra>
void collectSolidFaces(const MeshClass &mesh, Takes takes, Extra extra, FaceList &tri, FaceList &quad)
{
    for (const SolidFaces &solid : solids) {
        const int code = solid.code;
        for (int k = 0; k < mesh.cellCount[code]; ++k) {
            if (!takes(code, k))
                continue;
            const int *v = mesh.verticesOf(code, k);
            for (int f = 0; f < solid.triangleCount; ++f) {
                for (int p : solid.triangles[f])
                    tri.data.push_back(v[p]);
                extra(code, k, tri.data);
            }
            for (int f = 0; f < solid.quadCount; ++f) {
                for (int p : solid.quads[f])
                    quad.data.push_back(v[p]);
                extra(code, k, quad.data);
            }
        }
    }
}

// Keeps the entries of `list` chosen by keep(runLength) once per run of equal
// faces (equal vertex sets, and equal keys when keyOffset >= 0), in sorted
// order.  Returns false when memory ran out.
template <int N, typename Keep>
bool dropShared(FaceList &list, int keyOffset, Keep keep)
{
    std::vector<int> out;
    try {
        out.reserve(list.data.size());
    } catch (const std::bad_alloc &) {
        return false;
    }
    const bool ok = forEachFaceRun<N>(list.data.data(), list.count(), list.stride, keyOffset,
                                      [&](const int *members, int length) {
                                          if (keep(length)) {
                                              const int *e = list.entry(members[0]);
                                              out.insert(out.end(), e, e + list.stride);
                                          }
                                      });
    if (ok)
        list.data.swap(out);
    return ok;
}

bool validCell(const MeshClass &mesh, int code, int cell)
{
    const int *v = mesh.verticesOf(code, cell);
    const int per = MeshClass::verticesPerCell(code);
    if (!v)
        return per == 0;
    for (int i = 0; i < per; ++i)
        if (v[i] < 0 || v[i] >= mesh.CountOfVertices)
            return false;
    return true;
}

// Moves a face list into a malloc'd table entry; false when out of memory.
bool storeFaces(const std::vector<int> &data, int stride, int *&table, int &count)
{
    std::free(table);
    table = nullptr;
    count = 0;
    if (data.empty())
        return true;
    table = allocateArray<int>(data.size());
    if (!table)
        return false;
    std::memcpy(table, data.data(), data.size() * sizeof(int));
    count = static_cast<int>(data.size() / stride);
    return true;
}

void floatPoint(const _DREAL3 &p, float *out)
{
    out[0] = static_cast<float>(p.x);
    out[1] = static_cast<float>(p.y);
    out[2] = static_cast<float>(p.z);
}

}  // namespace

int MeshClass::constructFaces(QList<int> materials)
{
    for (int n = 1; n < faceSizes; ++n) {
        release(faces[n]);
        faceCount[n] = 0;
    }
    const QSet<int> listed(materials.begin(), materials.end());
    auto takes = [&](int code, int cell) {
        return showType[code] && isVisible(code, cell) &&
               (listed.isEmpty() || !cellMaterials || listed.contains(materialOf(code, cell))) &&
               validCell(*this, code, cell);
    };

    std::vector<std::vector<int>> lists(faceSizes);
    try {
        FaceList tri{3, 6, {}};
        FaceList quad{4, 7, {}};
        auto extra = [this](int code, int cell, std::vector<int> &out) {
            out.push_back(materialOf(code, cell));
            out.push_back(code);
            out.push_back(cell);
        };
        collectSolidFaces(*this, takes, extra, tri, quad);
        // Faces listed twice with one material lie inside a body; keeping one
        // copy shows the inner edges, keeping none shows only the outside.
        const bool inner = viewState.showInnerEdges;
        auto keep = [inner](int length) { return length == 1 || inner; };
        if (!dropShared<3>(tri, 3, keep) || !dropShared<4>(quad, 4, keep))
            return errNoMemory;
        lists[3].swap(tri.data);
        lists[4].swap(quad.data);
        for (int n = firstPolygon; n <= lastPolygon; ++n) {
            for (int k = 0; k < cellCount[n]; ++k) {
                if (!takes(n, k))
                    continue;
                const int *v = verticesOf(n, k);
                lists[n].insert(lists[n].end(), v, v + n);
                extra(n, k, lists[n]);
            }
            if (lists[n].size() / (n + 3) > static_cast<size_t>(INT_MAX))
                return errNoMemory;
        }
    } catch (const std::bad_alloc &) {
        return errNoMemory;
    }
    for (int n = firstPolygon; n <= lastPolygon; ++n)
        if (!storeFaces(lists[n], n + 3, faces[n], faceCount[n]))
            return errNoMemory;
    return constructSelectedFaces();
}

namespace {

// What a display triangle is coloured by.
struct Coloring
{
    bool materials = false;
    const double *vertexValues = nullptr;  // kind 1
    int cellFunction = -1;                 // kind 2
    float min = 0;
    float range = 1;
};

}  // namespace

int MeshClass::constructColoredTriangles(int function, float min, float max, bool smooth, int kind)
{
    Coloring colour;
    colour.materials = cellMaterials && viewState.faceMode == faceMaterial;
    if (viewState.faceMode == faceFunction && function >= 0) {
        // Only a function the mesh really has of that kind gives coordinates.
        if (kind == funcVertex && vertexFunctions && function < vertexFunctionCount)
            colour.vertexValues = vertexFunctions[function];
        else if (kind == funcCell && cellFunctions && function < cellFunctionCount)
            colour.cellFunction = function;
    }
    const bool textured = colour.vertexValues || colour.cellFunction >= 0;
    colour.min = min;
    colour.range = max - min;
    if (colour.range <= 1e-8f)
        colour.range = 1.0f;

    release(triangleVertices);
    release(triangleNormals);
    release(vertexColors);
    release(texCoords);
    release(triangleCells);
    triangleVertexCount = 0;

    size_t triangles = 0;
    for (int n = firstPolygon; n < faceSizes; ++n)
        triangles += static_cast<size_t>(n - 2) * std::max(faceCount[n], 0);
    if (triangles > static_cast<size_t>(INT_MAX / 3)) {
        qDebug() << "Error in function: constructColoredTriangles";
        return 0;
    }

    if (triangles > 0) {
        const size_t verts = triangles * 3;
        triangleVertices = allocateArray<float>(verts * 3);
        triangleNormals = allocateArray<float>(verts * 3);
        triangleCells = allocateArray<int>(triangles * 2);
        if (colour.materials)
            vertexColors = allocateArray<unsigned char>(verts * 4);
        if (textured)
            texCoords = allocateArray<float>(verts);
        std::vector<float> sums;
        bool ok = triangleVertices && triangleNormals && triangleCells && (!colour.materials || vertexColors) &&
                  (!textured || texCoords);
        try {
            if (ok && smooth)
                sums.assign(static_cast<size_t>(std::max(CountOfVertices, 0)) * 3, 0.0f);
        } catch (const std::bad_alloc &) {
            ok = false;
        }
        if (!ok) {
            release(triangleVertices);
            release(triangleNormals);
            release(vertexColors);
            release(texCoords);
            release(triangleCells);
            return 0;
        }
        triangleVertexCount = static_cast<int>(verts);

        // Material colours by hashed lookup: one colour per distinct material.
        QHash<int, std::array<unsigned char, 4>> palette;
        const float alpha = static_cast<float>(viewState.opacity);
        auto materialColour = [&](int material) {
            auto it = palette.find(material);
            if (it == palette.end()) {
                std::array<unsigned char, 4> rgba{};
                indexColor(material + 1, alpha, rgba.data());
                it = palette.insert(material, rgba);
            }
            return it.value();
        };

        size_t t = 0;
        for (int n = firstPolygon; n < faceSizes; ++n) {
            for (int f = 0; f < faceCount[n]; ++f) {
                const int *e = faces[n] + static_cast<size_t>(f) * (n + 3);
                const int material = e[n], code = e[n + 1], cell = e[n + 2];
                float cellValue = 0.0f;
                if (colour.cellFunction >= 0 && code >= 0 && code < codeCount && cellFunctions[code] && cell >= 0 &&
                    cell < cellCount[code])
                    cellValue = static_cast<float>(
                        cellFunctions[code][static_cast<size_t>(cell) * cellFunctionCount + colour.cellFunction]);
                std::array<unsigned char, 4> rgba{};
                if (colour.materials)
                    rgba = materialColour(material);
                for (int k = 1; k + 1 < n; ++k, ++t) {
                    const int corner[3] = {e[0], e[k], e[k + 1]};
                    float *p = triangleVertices + t * 9;
                    for (int i = 0; i < 3; ++i)
                        floatPoint(xyz[corner[i]], p + 3 * i);
                    float normal[3];
                    triangleNormalF(p, p + 3, p + 6, normal);
                    for (int i = 0; i < 3; ++i) {
                        const size_t vertex = t * 3 + i;
                        if (smooth) {
                            float *s = sums.data() + static_cast<size_t>(corner[i]) * 3;
                            for (int a = 0; a < 3; ++a)
                                s[a] += normal[a];
                        } else {
                            std::memcpy(triangleNormals + vertex * 3, normal, sizeof normal);
                        }
                        if (colour.materials)
                            std::memcpy(vertexColors + vertex * 4, rgba.data(), 4);
                        if (colour.vertexValues)
                            texCoords[vertex] =
                                (static_cast<float>(colour.vertexValues[corner[i]]) - colour.min) / colour.range;
                        else if (textured)
                            texCoords[vertex] = (cellValue - colour.min) / colour.range;
                    }
                    triangleCells[2 * t] = code;
                    triangleCells[2 * t + 1] = cell;
                }
            }
        }
        if (smooth) {
            for (size_t v = 0; v < sums.size(); v += 3) {
                float *s = sums.data() + v;
                const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
                if (length != 0.0f)
                    for (int a = 0; a < 3; ++a)
                        s[a] /= length;
            }
            // Every triangle vertex takes the normal of its mesh vertex; the
            // corners are found again from the faces in the same order.
            size_t vertex = 0;
            for (int n = firstPolygon; n < faceSizes; ++n)
                for (int f = 0; f < faceCount[n]; ++f) {
                    const int *e = faces[n] + static_cast<size_t>(f) * (n + 3);
                    for (int k = 1; k + 1 < n; ++k) {
                        const int corner[3] = {e[0], e[k], e[k + 1]};
                        for (int i = 0; i < 3; ++i, ++vertex)
                            std::memcpy(triangleNormals + vertex * 3, sums.data() + static_cast<size_t>(corner[i]) * 3,
                                        3 * sizeof(float));
                    }
                }
        }
    }

    // Edges: every side of every face once, in its first stored orientation.
    release(edgeVertices);
    edgeVertexCount = 0;
    std::vector<std::pair<uint64_t, uint64_t>> sides;  // (undirected key, position and orientation)
    try {
        for (int n = 2; n < faceSizes; ++n)
            for (int f = 0; f < faceCount[n]; ++f) {
                const int *e = faces[n] + static_cast<size_t>(f) * (n + 3);
                for (int k = 0; k < n; ++k) {
                    const int a = e[k], b = e[(k + 1) % n];
                    const uint64_t position = static_cast<uint64_t>(sides.size()) << 1 | (a > b ? 1u : 0u);
                    sides.emplace_back(edgeKey(a, b), position);
                }
            }
        std::sort(sides.begin(), sides.end());
        sides.erase(std::unique(sides.begin(), sides.end(),
                                [](const auto &x, const auto &y) { return x.first == y.first; }),
                    sides.end());
    } catch (const std::bad_alloc &) {
        sides.clear();
    }
    if (!sides.empty()) {
        edgeVertices = allocateArray<float>(sides.size() * 6);
        if (edgeVertices) {
            edgeVertexCount = static_cast<int>(sides.size() * 2);
            for (size_t i = 0; i < sides.size(); ++i) {
                int a = edgeFirst(sides[i].first), b = edgeSecond(sides[i].first);
                if (sides[i].second & 1u)
                    std::swap(a, b);
                floatPoint(xyz[a], edgeVertices + i * 6);
                floatPoint(xyz[b], edgeVertices + i * 6 + 3);
            }
        }
    }

    // View points: every vertex used by a face, ascending.
    release(viewPoints);
    release(viewPointIds);
    viewPointCount = 0;
    std::vector<char> used(static_cast<size_t>(std::max(CountOfVertices, 0)), 0);
    size_t usedCount = 0;
    for (int n = 1; n < faceSizes; ++n)
        for (int f = 0; f < faceCount[n]; ++f) {
            const int *e = faces[n] + static_cast<size_t>(f) * (n + 3);
            for (int k = 0; k < n; ++k)
                if (e[k] >= 0 && e[k] < CountOfVertices && !used[e[k]]) {
                    used[e[k]] = 1;
                    ++usedCount;
                }
        }
    if (usedCount > 0) {
        viewPointIds = allocateArray<int>(usedCount);
        viewPoints = allocateArray<double>(usedCount * 3);
        if (!viewPointIds || !viewPoints) {
            release(viewPointIds);
            release(viewPoints);
            return 0;
        }
        int out = 0;
        for (int v = 0; v < CountOfVertices; ++v)
            if (used[v]) {
                viewPointIds[out] = v;
                viewPoints[3 * out] = xyz[v].x;
                viewPoints[3 * out + 1] = xyz[v].y;
                viewPoints[3 * out + 2] = xyz[v].z;
                ++out;
            }
        viewPointCount = out;
    }
    return 0;
}

bool MeshClass::rebuild(QList<int> materials, int function, float min, float max, bool smooth, int kind)
{
    const bool failed = constructFaces(materials) != 0;
    constructColoredTriangles(function, min, max, smooth, kind);
    return failed;
}

QList<int> MeshClass::materialList() const
{
    QList<int> list;
    if (!cellMaterials)
        return list;
    QSet<int> seen;
    for (int c = 0; c < codeCount; ++c) {
        if (!cellMaterials[c])
            continue;
        for (int k = 0; k < cellCount[c]; ++k) {
            const int material = cellMaterials[c][k];
            if (isVisible(c, k) && !seen.contains(material)) {
                seen.insert(material);
                list.append(material);
            }
        }
    }
    return list;
}

namespace {

// A new mesh sharing the source's header and a copy of its vertices, with no
// functions, attributes, materials or cell values of its own.
MeshClass *newGeometryCopy(const MeshClass &source)
{
    MeshClass *m = new MeshClass;
    source.copyHeaderTo(m);
    // The header brings the function counts and ranges, but the derived mesh
    // carries no function arrays: counts that promised them would send the
    // writers and the copy into null arrays.
    m->vertexFunctionCount = 0;
    m->cellFunctionCount = 0;
    m->attributeCount = 0;
    release(m->vertexFunctionMin);
    release(m->vertexFunctionMax);
    release(m->cellFunctionMin);
    release(m->cellFunctionMax);
    m->CountOfVertices = source.CountOfVertices;
    m->xyz = allocateArray<_DREAL3>(std::max(source.CountOfVertices, 0));
    if (m->xyz)
        std::memcpy(m->xyz, source.xyz, sizeof(_DREAL3) * source.CountOfVertices);
    m->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    return m;
}

void finishDerived(MeshClass *m)
{
    m->checkCells();
    m->computeSize();
    m->computeCellsFuncs();
}

void setCells(MeshClass *m, int code, const std::vector<int> &verts)
{
    const int per = MeshClass::verticesPerCell(code);
    std::free(m->cellVertices[code]);
    m->cellVertices[code] = nullptr;
    m->cellCount[code] = 0;
    if (verts.empty())
        return;
    m->cellVertices[code] = allocateArray<int>(verts.size());
    if (!m->cellVertices[code])
        return;
    std::memcpy(m->cellVertices[code], verts.data(), verts.size() * sizeof(int));
    m->cellCount[code] = static_cast<int>(verts.size() / per);
}

}  // namespace

MeshClass *MeshClass::createSurfaceMesh() const
{
    FaceList tri{3, 3, {}};
    FaceList quad{4, 4, {}};
    std::vector<std::vector<int>> lists(faceSizes);
    try {
        collectSolidFaces(*this, [this](int code, int cell) { return validCell(*this, code, cell); },
                          [](int, int, std::vector<int> &) {}, tri, quad);
        // A face listed more than once is between cells: not on the boundary.
        auto once = [](int length) { return length == 1; };
        if (!dropShared<3>(tri, -1, once) || !dropShared<4>(quad, -1, once))
            return nullptr;
        lists[3].swap(tri.data);
        lists[4].swap(quad.data);
        for (int n = firstPolygon; n <= lastPolygon; ++n)
            for (int k = 0; k < cellCount[n]; ++k) {
                const int *v = verticesOf(n, k);
                if (v)
                    lists[n].insert(lists[n].end(), v, v + n);
            }
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    MeshClass *m = newGeometryCopy(*this);
    for (int n = firstPolygon; n <= lastPolygon; ++n)
        setCells(m, n, lists[n]);
    finishDerived(m);
    return m;
}

namespace {

// Collapse patterns of a hexahedron with repeated corners: the corner
// equalities that must hold and the tetrahedron it becomes.
struct Collapse
{
    std::vector<std::vector<int>> equal;
    int tetra[4];
};

const Collapse collapses[2] = {
    {{{0, 1, 2, 3}, {6, 7}}, {0, 4, 5, 6}},
    {{{2, 3}, {4, 5, 6, 7}}, {0, 1, 2, 4}},
};

bool matches(const Collapse &pattern, const int *c)
{
    for (const auto &group : pattern.equal)
        for (int p : group)
            if (c[p] != c[group[0]])
                return false;
    return true;
}

}  // namespace

MeshClass *MeshClass::makeTopology() const
{
    MeshClass *m = newGeometryCopy(*this);
    for (int c = 0; c < codeCount; ++c) {
        m->cellCount[c] = std::max(cellCount[c], 0);
        const size_t total = static_cast<size_t>(m->cellCount[c]) * verticesPerCell(c);
        if (total > 0 && cellVertices && cellVertices[c]) {
            m->cellVertices[c] = allocateArray<int>(total);
            if (m->cellVertices[c])
                std::memcpy(m->cellVertices[c], cellVertices[c], total * sizeof(int));
        }
        if (total > 0 && !m->cellVertices[c])
            m->cellCount[c] = 0;
    }

    const int hexes = m->cellCount[hexahedron];
    qDebug() << "makeTopology: hexahedra" << hexes;
    std::vector<int> keptHexes;
    std::vector<int> tetras;
    int matched = 0;
    for (int k = 0; k < hexes; ++k) {
        const int *c = m->cellVertices[hexahedron] + static_cast<size_t>(k) * 8;
        const Collapse *taken = nullptr;
        for (const Collapse &pattern : collapses)
            if (matches(pattern, c))
                taken = &pattern;
        if (!taken) {
            qDebug() << "makeTopology: no pattern for" << c[0] << c[1] << c[2] << c[3] << c[4] << c[5] << c[6]
                     << c[7];
            keptHexes.insert(keptHexes.end(), c, c + 8);
            continue;
        }
        ++matched;
        for (int p : taken->tetra)
            tetras.push_back(c[p]);
    }
    qDebug() << "makeTopology: matched" << matched << "of" << hexes;
    if (matched > 0) {
        std::vector<int> allTetras;
        const int *old = m->cellVertices[tetrahedron];
        if (old)
            allTetras.assign(old, old + static_cast<size_t>(m->cellCount[tetrahedron]) * 4);
        allTetras.insert(allTetras.end(), tetras.begin(), tetras.end());
        setCells(m, tetrahedron, allTetras);
        setCells(m, hexahedron, keptHexes);
    }
    finishDerived(m);
    return m;
}
