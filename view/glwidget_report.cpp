// The model report: what the active model's file held and a few measures
// of its cells.
#include <QStringList>

#include <algorithm>
#include <vector>

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/vecmath.h"
#include "view/glwidget.h"

namespace {

// A polygon's cell code is also its corner count, so this range serves both as codes to look up
// and as the number printed before "-gons".
const int firstPolygon = 3;
const int lastPolygon = 99;
// The cells whose corners count as used: every polygon, code 100 included,
// and the four solids.
const int solidCodes[] = {cellTetrahedron, cellPyramid, cellPrism, cellHexahedron};

// Smallest and largest of values that are never negative; -1 until the
// first value.
struct Extremes
{
    // Areas and volumes start at 0, so -1 marks "nothing taken yet". Taking 4, 2 and 7 moves min
    // through 4, 2, 2 and max through 4, 4, 7.
    double min = -1;
    double max = -1;
    void take(double v)
    {
        if (v < min || min <= -1)
            min = v;
        if (v > max)
            max = v;
    }
};

// A negative count adds nothing, so it cannot reduce the sum of the other meshes.
long long cellsOfCode(const QList<MeshClass *> &meshes, int code)
{
    long long n = 0;
    for (const MeshClass *mesh : meshes)
        n += std::max(mesh->cellCount[code], 0);
    return n;
}

bool cellInRange(const MeshClass *mesh, const int *v, int n)
{
    for (int i = 0; i < n; ++i)
        if (v[i] < 0 || v[i] >= mesh->CountOfVertices)
            return false;
    return true;
}

// Passes each cell's corner indices to measure, which reads xyz through them. A cell with even one
// corner out of range is therefore skipped whole, and a mesh without coordinates adds nothing.
template <typename Measure>
void measureCells(const MeshClass *mesh, int code, Extremes &out, Measure measure)
{
    const int per = MeshClass::verticesPerCell(code);
    for (int k = 0; mesh->xyz && k < mesh->cellCount[code]; ++k) {
        const int *v = mesh->verticesOf(code, k);
        if (v && cellInRange(mesh, v, per))
            out.take(double(measure(mesh->xyz, v, per)));
    }
}

// The used array must hold CountOfVertices entries. Unlike in measureCells, a bad corner is passed
// over alone and the cell's other corners still count.
void markUsed(const MeshClass *mesh, int code, std::vector<char> &used)
{
    const int per = MeshClass::verticesPerCell(code);
    for (int k = 0; k < mesh->cellCount[code]; ++k) {
        const int *v = mesh->verticesOf(code, k);
        for (int i = 0; v && i < per; ++i)
            if (v[i] >= 0 && v[i] < mesh->CountOfVertices)
                used[size_t(v[i])] = 1;
    }
}

// Flags every vertex that some cell refers to and counts the rest: 5 vertices with a single
// tetrahedron on 0 to 3 give 1.
long long lostVertices(const MeshClass *mesh)
{
    std::vector<char> used(size_t(std::max(mesh->CountOfVertices, 0)), 0);
    for (int code = 0; code <= cellPolygonMax; ++code)
        markUsed(mesh, code, used);
    for (int code : solidCodes)
        markUsed(mesh, code, used);
    return (long long)(used.size()) - std::count(used.begin(), used.end(), 1);
}

// Nodes on the outside of a grid: all of them less the block strictly
// inside, which is empty for sheets and lines.
long long outerNodes(const GridClass *grid)
{
    // Widened before multiplying, since a 2000 x 2000 x 2000 grid already exceeds a 32-bit int.
    const long long i = grid->sizeI, j = grid->sizeJ, k = grid->sizeK;
    // Without the floor at 0, two thin directions would multiply to a positive block: 1 x 1 x 5
    // would give 5 - 3 = 2 instead of 5. A 3 x 3 x 3 grid gives 27 - 1 = 26.
    auto inner = [](long long n) { return std::max(n - 2, 0LL); };
    return i * j * k - inner(i) * inner(j) * inner(k);
}

// Gate for the Euler characteristic: no grids, and no cells with a code of 5 or more.
bool onlySimpleCells(const ModelClass *m)
{
    if (!m->grids.isEmpty())
        return false;
    for (int code = 5; code < MeshClass::codeCount; ++code)
        if (cellsOfCode(m->meshes, code) > 0)
            return false;
    return true;
}

}  // namespace

QString GLWidget::modelInfo(QString &title)
{
    // The title is set before the early return, so the caller gets one even when no model is
    // selected.
    ModelClass *m = models.current();
    title = tr("Model: %1").arg(m ? m->displayName() : QString());
    if (models.count() < 2 || models.currentIndex == 0 || !m)
        return tr("There is no selected model.");

    QStringList file;
    file << tr("Count of zones = %1").arg(m->zoneCount());
    long long points = 0;
    for (const BasicClass *zone : m->allZones())
        points += std::max(zone->CountOfVertices, 0);
    if (points != 0)
        file << tr("Count of points = %1").arg(points);
    for (int n = firstPolygon; n <= lastPolygon; ++n)
        if (long long c = cellsOfCode(m->meshes, n))
            file << tr("Count of %1 -gons = %2").arg(n).arg(c);
    // QT_TR_NOOP only marks the texts for translation; the lookup happens in tr(s.text) below.
    const struct {
        int code;
        const char *text;
    } solids[] = {{cellTetrahedron, QT_TR_NOOP("Count of tetrahedrons = %1")},
                  {cellPyramid, QT_TR_NOOP("Count of pyramids = %1")},
                  {cellPrism, QT_TR_NOOP("Count of prisms = %1")},
                  {cellHexahedron, QT_TR_NOOP("Count of hexahedrons = %1")}};
    for (const auto &s : solids)
        if (long long c = cellsOfCode(m->meshes, s.code))
            file << tr(s.text).arg(c);
    // The function count comes from the first zone alone, a mesh if there is one. The zone test
    // keeps first() off an empty grid list.
    if (m->zoneCount() > 0) {
        const BasicClass *first = m->meshes.isEmpty() ? static_cast<const BasicClass *>(m->grids.first())
                                                      : m->meshes.first();
        if (first->vertexFunctionCount != 0)
            file << tr("Count of functions = %1").arg(first->vertexFunctionCount);
    }

    QStringList measures;
    Extremes area, volume;
    for (const MeshClass *mesh : m->meshes) {
        for (int n = firstPolygon; n <= lastPolygon; ++n)
            measureCells(mesh, n, area, polygonArea);
        measureCells(mesh, cellTetrahedron, volume,
                     [](const _DREAL3 *p, const int *v, int) { return tetraVolumeMeasure(p, v); });
    }
    // Still -1 means no cell was measured and the line is left out, while a true area of 0 is
    // printed.
    if (area.min > -1)
        measures << tr("Min area of N-gon = %1").arg(QString::number(area.min));
    if (area.max > -1)
        measures << tr("Max area of N-gon = %1").arg(QString::number(area.max));
    if (volume.min > -1)
        measures << tr("Min volume of tetrahedron = %1").arg(QString::number(volume.min));
    if (volume.max > -1)
        measures << tr("Max volume of tetrahedron = %1").arg(QString::number(volume.max));

    if (onlySimpleCells(m)) {
        // Vertices minus edges plus cells, with two edgeVertexCount entries per edge. With 4
        // vertices, 12 entries and 4 triangles this is 4 - 6 + 4 = 2. ensureEdges has to run
        // before the entries are read.
        long long chi = 0;
        for (MeshClass *mesh : m->meshes)
            mesh->ensureEdges();
        for (const MeshClass *mesh : m->meshes) {
            chi += mesh->CountOfVertices - mesh->edgeVertexCount / 2;
            for (int code = 0; code < MeshClass::codeCount; ++code)
                chi += std::max(mesh->cellCount[code], 0);
        }
        measures << tr("Euler characteristic = %1").arg(chi);
    }
    if (m->grids.isEmpty()) {
        long long lost = 0;
        for (const MeshClass *mesh : m->meshes)
            lost += lostVertices(mesh);
        measures << tr("Count of lost vertices = %1").arg(lost);
    }
    long long outer = 0;
    for (const MeshClass *mesh : m->meshes)
        outer += std::max(mesh->viewPointCount, 0);
    for (const GridClass *grid : m->grids)
        outer += outerNodes(grid);
    measures << tr("Count of outer vertices = %1").arg(outer);
    // Uses the point total of the file section, which covers meshes and grids just as outer does.
    measures << tr("Count of inner vertices = %1").arg(points - outer);

    // Sums are per mesh, and grids add nothing. The call returns the edge count and hands back the
    // vertex count through its first argument.
    long long edges = 0, ends = 0;
    for (MeshClass *mesh : m->meshes) {
        int vertices = 0;
        edges += mesh->constructBorderEdges(vertices, true);
        ends += vertices;
    }
    measures << tr("Count of boundary edges = %1").arg(edges);
    measures << tr("Count of boundary vertices = %1").arg(ends);

    return tr("File info:") + "\n" + file.join("\n") + "\n\n" + tr("Model info:") + "\n" + measures.join("\n");
}
