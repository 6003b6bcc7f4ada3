#pragma once
// Models with functions for the function-colouring panels: a quadrilateral
// mesh with vertex and cell functions of known ranges, and a block grid whose
// vertex function is its x coordinate.

#include "panels_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstdlib>
#include <functional>

#include "model/gridclass.h"
#include "model/meshclass.h"

namespace orvix::test {

using VertexField = std::function<double(const _DREAL3 &)>;

// n x n unit quadrilaterals (as quadGrid) with one vertex function per field
// and, when asked, cell functions "c0" (the cell number) and "c1" (ten times
// it).
inline ModelClass *functionMesh(int n, const QList<VertexField> &fields, bool cellFunctions = false)
{
    ModelClass *m = quadGrid(n);
    MeshClass *mesh = m->meshes.at(0);
    mesh->vertexFunctionCount = fields.size();
    mesh->vertexFunctions = static_cast<double **>(std::calloc(std::size_t(fields.size()), sizeof(double *)));
    for (int f = 0; f < fields.size(); ++f) {
        mesh->vertexFunctions[f] = static_cast<double *>(std::malloc(sizeof(double) * mesh->CountOfVertices));
        for (int v = 0; v < mesh->CountOfVertices; ++v)
            mesh->vertexFunctions[f][v] = fields.at(f)(mesh->xyz[v]);
        m->vertexFunctionNames << QStringLiteral("v%1").arg(f);
    }
    m->functionKind = fields.isEmpty() ? funcNone : funcVertex;
    if (cellFunctions) {
        const int cells = n * n;
        mesh->cellFunctionCount = 2;
        mesh->cellFunctions = static_cast<double **>(std::calloc(MeshClass::codeCount, sizeof(double *)));
        mesh->cellFunctions[4] = static_cast<double *>(std::malloc(sizeof(double) * 2 * cells));
        for (int c = 0; c < cells; ++c) {
            mesh->cellFunctions[4][2 * c] = c;
            mesh->cellFunctions[4][2 * c + 1] = 10.0 * c;
        }
        m->cellFunctionNames << QStringLiteral("c0") << QStringLiteral("c1");
    }
    return m;
}

// I x 2 x 2 nodes one unit apart with vertex function "x", so the function
// runs over 0 .. I - 1.
inline ModelClass *xGrid(int I)
{
    auto *grid = new GridClass;
    grid->sizeI = I;
    grid->sizeJ = grid->sizeK = 2;
    grid->CountOfVertices = I * 4;
    grid->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * grid->CountOfVertices));
    grid->vertexFunctionCount = 1;
    grid->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    grid->vertexFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * grid->CountOfVertices));
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < I; ++i) {
                const int v = grid->nodeIndex(i, j, k);
                grid->xyz[v] = {double(i), double(j), double(k)};
                grid->vertexFunctions[0][v] = i;
            }
    auto *model = new ModelClass;
    model->name = QStringLiteral("block");
    model->vertexFunctionNames << QStringLiteral("x");
    model->functionKind = funcVertex;
    model->grids.append(grid);
    return model;
}

inline int visibleQuadCount(const ModelClass *m)
{
    const MeshClass *mesh = m->meshes.at(0);
    int shown = 0;
    for (int c = 0; c < mesh->cellCount[4]; ++c)
        shown += mesh->isVisible(4, c);
    return shown;
}

class FunctionPanelsFixture : public ViewCommandsFixture
{
protected:
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ModelClass *add(ModelClass *m)
    {
        EXPECT_EQ(addToView(view(), m), 0);
        return m;
    }

    // Function colours on for the active model, as the face command does.
    void colourByFunction()
    {
        view()->changeViewFaces(faceFunction);
        settle();
    }
};

}  // namespace orvix::test
