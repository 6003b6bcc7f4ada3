// Display faces, triangles and boundary surfaces of unstructured zones at two
// sizes each, to see that the shared-face search grows as n log n with the
// faces and does not grow with faces x materials; and growth of a selection
// by layers.  The display faces and the boundary surface are also timed side
// by side with VTK's surface filter on the same cells.

#include "benchmain.h"
#include "benchutil.h"
#include "model/meshclass.h"
#include "vtkside.h"

#include <vtkDataSetSurfaceFilter.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using orvix::bench::copyOut;

// Builds a block of n x n x n unit cubes on (n + 1)^3 shared vertices, each cube kept as one
// hexahedron or split into six tetrahedra. For n = 2 that is 27 vertices with 8 hexahedra or 48
// tetrahedra. The caller owns the mesh.
std::unique_ptr<MeshClass> blockMesh(int n, bool tetrahedra)
{
    auto m = std::make_unique<MeshClass>();
    const int side = n + 1;
    std::vector<_DREAL3> pts;
    pts.reserve(size_t(side) * side * side);
    for (int k = 0; k < side; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                pts.push_back({double(i), double(j), double(k)});
    // Must number the vertices in the order the loops above push them, i fastest and k slowest.
    // With n = 2, side is 3 and id(1, 2, 0) = 1 + 3 * 2 = 7, the eighth point pushed.
    auto id = [side](int i, int j, int k) { return i + side * (j + side * k); };
    std::vector<int> cells;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Corner c has offsets (c & 1, c >> 1 & 1, c >> 2 & 1).
                int corner[8];
                for (int c = 0; c < 8; ++c)
                    corner[c] = id(i + (c & 1), j + (c >> 1 & 1), k + (c >> 2 & 1));
                if (!tetrahedra) {
                    // Counting corners by offset bits zigzags across a square (0, 1, 2, 3), so the
                    // last two of each layer are swapped to go round its rim: 0, 1, 3, 2 below,
                    // then 4, 5, 7, 6 above.
                    const int order[8] = {0, 1, 3, 2, 4, 5, 7, 6};
                    for (int c : order)
                        cells.push_back(corner[c]);
                    continue;
                }
                // Six tetrahedra along the diagonal 0-7, one per axis order;
                // neighbouring cubes share their faces' diagonals.
                const int axes[6][3] = {{1, 2, 4}, {1, 4, 2}, {2, 1, 4}, {2, 4, 1}, {4, 1, 2}, {4, 2, 1}};
                // Each tetrahedron walks from corner 0 to corner 7 one axis at a time, OR-ing in
                // one offset bit per step: {2, 4, 1} gives corners 0, 2, 6, 7.
                for (const auto &a : axes) {
                    cells.push_back(corner[0]);
                    cells.push_back(corner[a[0]]);
                    cells.push_back(corner[a[0] | a[1]]);
                    cells.push_back(corner[7]);
                }
            }
    const int code = tetrahedra ? 101 : 108;
    m->CountOfVertices = int(pts.size());
    m->xyz = copyOut(pts);
    // The zeroed table leaves the entry of every other cell code null; just the one code used here
    // gets a vertex list.
    m->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    m->cellVertices[code] = copyOut(cells);
    // The list is flat, so its length is divided by the corners per cell: 48 tetrahedra fill 192
    // entries.
    m->cellCount[code] = int(cells.size() / MeshClass::verticesPerCell(code));
    m->viewState.faceMode = 1;
    m->viewState.edgeMode = 2;
    return m;
}

// A grid of triangles, every `perMaterial` of them sharing a material.
std::unique_ptr<MeshClass> triangleSoup(int triangles, int materials)
{
    auto m = std::make_unique<MeshClass>();
    const int columns = 1000;
    // Two triangles make a square, and the row count is rounded up so that a partly filled last
    // row still has its vertices: 100000 triangles are 50000 squares in 50 rows.
    const int rows = (triangles / 2 + columns - 1) / columns;
    std::vector<_DREAL3> pts;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
            pts.push_back({double(i), double(j), 0});
    std::vector<int> cells, mats;
    for (int t = 0; t < triangles; ++t) {
        // Triangles 2q and 2q + 1 are the halves of square q. Triangle 2001 lies in square 1000,
        // at column 0 of row 1, so a = 1001 and its corners are 1001, 2003, 2002.
        const int q = t / 2, i = q % columns, j = q / columns;
        const int a = i + (columns + 1) * j, b = a + 1, c = a + columns + 1, d = c + 1;
        const int tri[2][3] = {{a, b, d}, {a, d, c}};
        cells.insert(cells.end(), tri[t % 2], tri[t % 2] + 3);
        // The product is taken in 64 bits because 1000000 * 100000 does not fit an int. Materials
        // come out as consecutive runs numbered from 0 to materials - 1.
        mats.push_back(int((long long)t * materials / triangles));
    }
    m->CountOfVertices = int(pts.size());
    m->xyz = copyOut(pts);
    m->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    m->cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    m->cellVertices[3] = copyOut(cells);
    m->cellMaterials[3] = copyOut(mats);
    m->cellCount[3] = triangles;
    m->viewState.faceMode = 4;
    m->viewState.edgeMode = 2;
    return m;
}

// The block is built once, outside the timing, so passes after the first work on a mesh that has
// already been through both calls. The rate is per volume cell, not per face.
void facesAndTriangles(benchmark::State &state, bool tetrahedra)
{
    auto m = blockMesh(int(state.range(0)), tetrahedra);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->constructFaces({}));
        benchmark::DoNotOptimize(m->constructColoredTriangles(-1, 0, 1, true, 0));
    }
    const int code = tetrahedra ? 101 : 108;
    state.SetItemsProcessed(state.iterations() * m->cellCount[code]);
    state.counters["cells"] = m->cellCount[code];
}

void surfaceMesh(benchmark::State &state, bool tetrahedra)
{
    auto m = blockMesh(int(state.range(0)), tetrahedra);
    for (auto _ : state) {
        // The pointer takes ownership of the new mesh and deletes it at the end of each pass, so
        // freeing the surface is part of the measured time.
        std::unique_ptr<MeshClass> s(m->createSurfaceMesh());
        benchmark::DoNotOptimize(s.get());
    }
    const int code = tetrahedra ? 101 : 108;
    state.SetItemsProcessed(state.iterations() * m->cellCount[code]);
}

// Our operation and vtkDataSetSurfaceFilter on the same block, one thread.
template <typename Ours>
void againstSurfaceFilter(benchmark::State &state, bool tetrahedra, Ours ours)
{
    orvix::bench::vtkOneThread();
    auto m = blockMesh(int(state.range(0)), tetrahedra);
    // Converted once before the loop, which keeps the cost of the conversion out of VTK's time.
    auto grid = orvix::bench::toVtkUnstructuredGrid(*m);
    orvix::bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] { ours(*m); });
        timing.vtk([&] { orvix::bench::runVtkFilter<vtkDataSetSurfaceFilter>(grid); });
    }
    timing.report(state);
    state.counters["cells"] = m->cellCount[tetrahedra ? 101 : 108];
}

// Leaves out the coloured triangles that facesAndTriangles also builds, so that the faces alone
// stand against VTK's filter.
void constructFacesOnly(MeshClass &m) { benchmark::DoNotOptimize(m.constructFaces({})); }
void surfaceOnly(MeshClass &m)
{
    std::unique_ptr<MeshClass> s(m.createSurfaceMesh());
    benchmark::DoNotOptimize(s.get());
}

// The benchmark macro registers functions taking just the state, so these wrappers fix the cell
// type and the operation; their names are the ones in the results.
void tetrahedraFacesVtk(benchmark::State &state) { againstSurfaceFilter(state, true, constructFacesOnly); }
void hexahedraFacesVtk(benchmark::State &state) { againstSurfaceFilter(state, false, constructFacesOnly); }
void tetrahedraSurfaceVtk(benchmark::State &state) { againstSurfaceFilter(state, true, surfaceOnly); }
void hexahedraSurfaceVtk(benchmark::State &state) { againstSurfaceFilter(state, false, surfaceOnly); }

void tetrahedraFaces(benchmark::State &state) { facesAndTriangles(state, true); }
void hexahedraFaces(benchmark::State &state) { facesAndTriangles(state, false); }
void tetrahedraSurface(benchmark::State &state) { surfaceMesh(state, true); }
void hexahedraSurface(benchmark::State &state) { surfaceMesh(state, false); }

// range(0) triangles, range(1) distinct materials, all of them listed.
void materialTriangles(benchmark::State &state)
{
    auto m = triangleSoup(int(state.range(0)), int(state.range(1)));
    // Holds the same numbers 0 to range(1) - 1 that triangleSoup hands out, so no triangle's
    // material is missing from the list.
    QList<int> listed;
    for (int i = 0; i < state.range(1); ++i)
        listed.append(i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->constructFaces(listed));
        benchmark::DoNotOptimize(m->constructColoredTriangles(-1, 0, 1, false, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Starts from the triangle in the middle of the numbering. The rate counts the whole mesh,
// although five layers reach just a small patch of it.
void growFiveLayers(benchmark::State &state)
{
    auto m = triangleSoup(int(state.range(0)), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->selectCellNeighbours(3, int(state.range(0)) / 2, 5, false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// 6 x 38^3 = 0.33 M and 6 x 60^3 = 1.3 M tetrahedra; 63^3 = 0.25 M and 100^3 hexahedra.
BENCHMARK(tetrahedraFacesVtk)->Arg(38)->Arg(60)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(hexahedraFacesVtk)->Arg(63)->Arg(100)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(tetrahedraSurfaceVtk)->Arg(38)->Arg(60)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(hexahedraSurfaceVtk)->Arg(63)->Arg(100)->Iterations(9)->Unit(benchmark::kMillisecond);
// Doubling the side gives eight times the cells: 162000 and 1296000 tetrahedra here, 125000 and
// 1000000 hexahedra in the next line.
BENCHMARK(tetrahedraFaces)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(hexahedraFaces)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(tetrahedraSurface)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(hexahedraSurface)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
// Both sizes keep ten triangles per material. Triangles grow 10 times but triangles x materials
// 100 times, so a cost following the product would stand out.
BENCHMARK(materialTriangles)->Args({100000, 10000})->Args({1000000, 100000})->Unit(benchmark::kMillisecond);
BENCHMARK(growFiveLayers)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return orvix::bench::runWithFreshPages(argc, argv); }
