#pragma once
// The VTK side of the benchmarks: our zones handed to VTK as its own data
// sets, VTK held to one thread, and the two sides timed in the same run so
// that their medians and ratio are reported together.  Only the benchmark
// programs link VTK; the viewer never does.

#include "benchutil.h"
#include "model/gridclass.h"
#include "model/meshclass.h"

#include <benchmark/benchmark.h>

#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkDoubleArray.h>
#include <vtkIdTypeArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSMPTools.h>
#include <vtkSmartPointer.h>
#include <vtkStructuredGrid.h>
#include <vtkUnsignedCharArray.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace orvix::bench {

// VTK's filters may spread over threads; the comparison is one core each.
inline void vtkOneThread()
{
    vtkSMPTools::Initialize(1);
}

inline vtkSmartPointer<vtkPoints> vtkPointsOf(const BasicClass &zone)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(zone.CountOfVertices);
    for (int v = 0; v < zone.CountOfVertices; ++v)
        points->SetPoint(v, zone.xyz[v].x, zone.xyz[v].y, zone.xyz[v].z);
    return points;
}

// Vertex function f of the zone as a named point array, made the scalars.
inline void addVtkPointFunction(vtkDataSet *set, const BasicClass &zone, int f, const char *name)
{
    vtkNew<vtkDoubleArray> values;
    values->SetName(name);
    values->SetNumberOfTuples(zone.CountOfVertices);
    for (int v = 0; v < zone.CountOfVertices; ++v)
        values->SetValue(v, zone.vertexFunctions[f][v]);
    set->GetPointData()->AddArray(values);
    set->GetPointData()->SetActiveScalars(name);
}

// The grid's nodes as a structured grid with vertex function 0 as scalars.
inline vtkSmartPointer<vtkStructuredGrid> toVtkStructuredGrid(const GridClass &grid)
{
    auto set = vtkSmartPointer<vtkStructuredGrid>::New();
    set->SetDimensions(grid.sizeI, grid.sizeJ, grid.sizeK);
    set->SetPoints(vtkPointsOf(grid));
    if (grid.vertexFunctionCount > 0)
        addVtkPointFunction(set, grid, 0, "f");
    return set;
}

// VTK's cell type for one of our codes (polygons by their vertex count).
inline int vtkCellTypeOf(int code)
{
    switch (code) {
    case 1: return VTK_VERTEX;
    case 2: return VTK_LINE;
    case 3: return VTK_TRIANGLE;
    case 4: return VTK_QUAD;
    case 101: return VTK_TETRA;
    case 103: return VTK_PYRAMID;
    case 104: return VTK_WEDGE;
    case 108: return VTK_HEXAHEDRON;
    default: return code <= 100 ? VTK_POLYGON : VTK_EMPTY_CELL;
    }
}

// Every cell of the mesh, code by code in our storage order.
inline vtkSmartPointer<vtkUnstructuredGrid> toVtkUnstructuredGrid(const MeshClass &mesh)
{
    auto set = vtkSmartPointer<vtkUnstructuredGrid>::New();
    set->SetPoints(vtkPointsOf(mesh));
    vtkIdType total = 0;
    for (int code = 1; code < MeshClass::codeCount; ++code)
        if (mesh.cellVertices && mesh.cellVertices[code])
            total += mesh.cellCount[code];
    set->Allocate(total);
    std::vector<vtkIdType> ids;
    for (int code = 1; code < MeshClass::codeCount; ++code) {
        const int type = vtkCellTypeOf(code);
        if (type == VTK_EMPTY_CELL || !mesh.cellVertices || !mesh.cellVertices[code])
            continue;
        const int n = MeshClass::verticesPerCell(code);
        ids.resize(n);
        for (int c = 0; c < mesh.cellCount[code]; ++c) {
            const int *v = mesh.cellVertices[code] + size_t(c) * n;
            std::copy(v, v + n, ids.begin());
            set->InsertNextCell(type, n, ids.data());
        }
    }
    if (mesh.vertexFunctionCount > 0)
        addVtkPointFunction(set, mesh, 0, "f");
    return set;
}

// The mesh's polygons (codes 3..100) as polygon data.
inline vtkSmartPointer<vtkPolyData> toVtkPolyData(const MeshClass &mesh)
{
    auto set = vtkSmartPointer<vtkPolyData>::New();
    set->SetPoints(vtkPointsOf(mesh));
    vtkNew<vtkCellArray> polys;
    std::vector<vtkIdType> ids;
    for (int code = 3; code <= 100; ++code) {
        if (!mesh.cellVertices || !mesh.cellVertices[code])
            continue;
        ids.resize(code);
        for (int c = 0; c < mesh.cellCount[code]; ++c) {
            const int *v = mesh.cellVertices[code] + size_t(c) * code;
            std::copy(v, v + code, ids.begin());
            polys->InsertNextCell(code, ids.data());
        }
    }
    set->SetPolys(polys);
    return set;
}

// One run of a VTK filter on data already in memory; the output's size is
// read so that the run cannot be dropped.
template <typename Filter>
void runVtkFilter(vtkDataObject *input)
{
    vtkNew<Filter> filter;
    filter->SetInputData(input);
    filter->Update();
    benchmark::DoNotOptimize(filter->GetOutput()->GetNumberOfPoints());
}

// Times our operation and VTK's on the same data, once each per iteration of
// the benchmark loop, and reports both medians (ms) and their ratio
// ours/vtk.  Preparing the inputs stays outside the timed calls.
class SideBySide
{
public:
    template <typename F>
    void ours(F &&f) { oursMs.push_back(msOf(std::forward<F>(f))); }
    template <typename F>
    void vtk(F &&f) { vtkMs.push_back(msOf(std::forward<F>(f))); }

    void report(benchmark::State &state) const
    {
        const double a = median(oursMs), b = median(vtkMs);
        state.counters["ours_ms"] = a;
        state.counters["vtk_ms"] = b;
        state.counters["ratio"] = b > 0 ? a / b : 0;
    }

private:
    std::vector<double> oursMs, vtkMs;
};

}  // namespace orvix::bench
