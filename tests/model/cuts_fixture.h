#pragma once
// Grids and models for the cut and isosurface tests, the measures the tests
// compare (polygon areas) and a VTK reference run on the same grid.

#include "common/glcontext.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace cuttest {

using Place = std::function<_DREAL3(int, int, int)>;
using Field = std::function<double(const _DREAL3 &)>;

// Nodes on the unit lattice: node (i, j, k) at (i, j, k).
inline _DREAL3 lattice(int i, int j, int k) { return {double(i), double(j), double(k)}; }

// A grid of I x J x K nodes placed by `at`, with one vertex function per
// field and `cellFunctions` cell functions (function f of cell c is
// 100 f + c).
inline GridClass *makeGrid(int I, int J, int K, const Place &at, const std::vector<Field> &fields,
                           int cellFunctions = 0)
{
    GridClass *g = new GridClass();
    g->sizeI = I;
    g->sizeJ = J;
    g->sizeK = K;
    g->CountOfVertices = I * J * K;
    g->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * g->CountOfVertices));
    for (int k = 0; k < K; ++k)
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i)
                g->xyz[g->nodeIndex(i, j, k)] = at(i, j, k);
    if (!fields.empty()) {
        g->vertexFunctionCount = int(fields.size());
        g->vertexFunctions = static_cast<double **>(std::calloc(fields.size(), sizeof(double *)));
        for (size_t f = 0; f < fields.size(); ++f) {
            g->vertexFunctions[f] = static_cast<double *>(std::malloc(sizeof(double) * g->CountOfVertices));
            for (int v = 0; v < g->CountOfVertices; ++v)
                g->vertexFunctions[f][v] = fields[f](g->xyz[v]);
        }
    }
    if (cellFunctions > 0) {
        const int cells = g->cellCount();
        g->cellFunctionCount = cellFunctions;
        g->cellFunctions = static_cast<double **>(std::calloc(size_t(cellFunctions), sizeof(double *)));
        for (int f = 0; f < cellFunctions; ++f) {
            g->cellFunctions[f] = static_cast<double *>(std::malloc(sizeof(double) * cells));
            for (int c = 0; c < cells; ++c)
                g->cellFunctions[f][c] = 100.0 * f + c;
        }
    }
    return g;
}

// A prepared model named "src" (file "src.vtk") over the grids, with
// vertex-function names "f", "g", ... as many as given.
inline std::unique_ptr<ModelClass> makeModel(const std::vector<GridClass *> &grids, int vertexNames,
                                             int cellNames = 0, int kind = funcVertex)
{
    auto m = std::make_unique<ModelClass>();
    for (GridClass *g : grids)
        m->grids.append(g);
    for (int f = 0; f < vertexNames; ++f)
        m->vertexFunctionNames << QString(QChar('f' + f));
    for (int f = 0; f < cellNames; ++f)
        m->cellFunctionNames << QStringLiteral("c%1").arg(f);
    m->functionKind = kind;
    m->name = QStringLiteral("src");
    m->fileName = QStringLiteral("src.vtk");
    EXPECT_EQ(m->prepareData(), 0);
    return m;
}

inline double triangleArea(const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c)
{
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Area of the triangles and quadrilaterals (as two triangles) of the mesh
// whose vertices all pass `keep`.
inline double polygonArea(const MeshClass &m, const std::function<bool(const _DREAL3 &)> &keep = nullptr)
{
    double area = 0;
    for (int code : {3, 4}) {
        const int *v = m.cellVertices ? m.cellVertices[code] : nullptr;
        for (int c = 0; v && c < m.cellCount[code]; ++c) {
            const int *p = v + code * c;
            bool take = true;
            for (int q = 0; q < code && keep; ++q)
                take = take && keep(m.xyz[p[q]]);
            if (!take)
                continue;
            area += triangleArea(m.xyz[p[0]], m.xyz[p[1]], m.xyz[p[2]]);
            if (code == 4)
                area += triangleArea(m.xyz[p[0]], m.xyz[p[2]], m.xyz[p[3]]);
        }
    }
    return area;
}

inline double totalArea(const ModelClass &m)
{
    double area = 0;
    for (const MeshClass *mesh : m.meshes)
        area += polygonArea(*mesh);
    return area;
}

// Silences the per-cell debug lines of the larger cuts.
struct QuietDebug
{
    QuietDebug() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    ~QuietDebug() { QLoggingCategory::setFilterRules(QString()); }
};

// The grid with its first vertex function as a legacy VTK structured grid.
inline QString writeVtkGrid(const GridClass &g, const QString &name)
{
    const QString path = QDir(orvix::test::tempDir()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream out(&file);
    out.setRealNumberPrecision(17);
    out << "# vtk DataFile Version 3.0\ngrid\nASCII\nDATASET STRUCTURED_GRID\n";
    out << "DIMENSIONS " << g.sizeI << ' ' << g.sizeJ << ' ' << g.sizeK << '\n';
    out << "POINTS " << g.CountOfVertices << " double\n";
    for (int v = 0; v < g.CountOfVertices; ++v)
        out << g.xyz[v].x << ' ' << g.xyz[v].y << ' ' << g.xyz[v].z << '\n';
    out << "POINT_DATA " << g.CountOfVertices << "\nSCALARS f double 1\nLOOKUP_TABLE default\n";
    for (int v = 0; v < g.CountOfVertices; ++v)
        out << g.vertexFunctions[0][v] << '\n';
    return path;
}

// VTK's surface area of the section by a plane ("cut", origin and normal) or
// of the isosurface ("contour", value) of the file; NaN when VTK fails.
inline double vtkArea(const QString &path, const QStringList &args)
{
    static const char *script =
        "import sys, vtk\n"
        "r = vtk.vtkStructuredGridReader(); r.SetFileName(sys.argv[1]); r.Update()\n"
        "a = [float(x) for x in sys.argv[3:]]\n"
        "if sys.argv[2] == 'cut':\n"
        "    p = vtk.vtkPlane(); p.SetOrigin(a[0:3]); p.SetNormal(a[3:6])\n"
        "    f = vtk.vtkCutter(); f.SetCutFunction(p)\n"
        "else:\n"
        "    f = vtk.vtkContourFilter(); f.SetValue(0, a[0])\n"
        "f.SetInputConnection(r.GetOutputPort())\n"
        "t = vtk.vtkTriangleFilter(); t.SetInputConnection(f.GetOutputPort())\n"
        "m = vtk.vtkMassProperties(); m.SetInputConnection(t.GetOutputPort()); m.Update()\n"
        "print(repr(m.GetSurfaceArea()))\n";
    QString output;
    const int rc = orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON),
                                           QStringList{QStringLiteral("-c"), QString::fromLatin1(script), path} + args,
                                           &output);
    if (rc != 0)
        return std::nan("");
    bool ok = false;
    const double area = output.trimmed().split(QLatin1Char('\n')).last().toDouble(&ok);
    return ok ? area : std::nan("");
}

}  // namespace cuttest
