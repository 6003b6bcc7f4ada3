// The value part of a picked face's text when the model names more cell
// functions than the picked zone carries: only the zone's own functions have
// values to show; a higher index must read nothing (not the next cell's value,
// not past the zone's arrays).

#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>

using modeltest::squareMesh;
using modeltest::sheetGrid;

namespace {

struct InfoCase {
    int function;
    const char *valueText;  // "" when no value may be shown
};

// Three names for the model, two functions in the zone.
const QStringList threeNames = {"a", "b", "c"};

void showCellFunction(ModelClass &model, int f)
{
    model.cellFunctionNames = threeNames;
    model.functionKind = funcCell;
    model.viewState.faceMode = faceFunction;
    model.currentFunction = f;
    model.pickMode = 2;
    model.pickZoneKind = -1;
    model.pickZone = 0;
}

class MeshPickValue : public ::testing::TestWithParam<InfoCase>
{
};

TEST_P(MeshPickValue, OnlyTheMeshsOwnFunctionsHaveValues)
{
    const InfoCase &c = GetParam();
    ModelClass model;
    MeshClass *mesh = squareMesh(0, 0, 1);
    // Triangle cells 0 and 1, two values each: cell * 10 + function + 1.
    mesh->cellFunctionCount = 2;
    mesh->cellFunctions = static_cast<double **>(calloc(cellTypeCount, sizeof(double *)));
    mesh->cellFunctions[3] = modeltest::copyOf(std::vector<double>{1, 2, 11, 12});
    model.meshes.append(mesh);
    showCellFunction(model, c.function);
    model.pickZoneKind = 1;
    for (int cell : {0, 1}) {
        model.pickElement = cell;
        const QString expected = QString("; 3-gon # %1").arg(cell)
                                 + (*c.valueText ? QString(c.valueText).arg(cell * 10 + c.function + 1) : QString());
        EXPECT_EQ(expected, model.pickInfo()) << "function " << c.function << ", cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MeshPickValue,
                         ::testing::Values(InfoCase{0, "; a = %1"}, InfoCase{1, "; b = %1"}, InfoCase{2, ""},
                                           InfoCase{-1, ""}, InfoCase{3, ""}));

class GridPickValue : public ::testing::TestWithParam<InfoCase>
{
};

TEST_P(GridPickValue, OnlyTheGridsOwnFunctionsHaveValues)
{
    const InfoCase &c = GetParam();
    ModelClass model;
    GridClass *grid = sheetGrid(3, 3, 0, 0, 1);
    ASSERT_EQ(0, grid->prepare());
    ASSERT_EQ(4, grid->cellCount());
    // Cell n has the values n * 10 + function + 1.
    grid->cellFunctionCount = 2;
    grid->cellFunctions = static_cast<double **>(calloc(2, sizeof(double *)));
    grid->cellFunctions[0] = modeltest::copyOf(std::vector<double>{1, 11, 21, 31});
    grid->cellFunctions[1] = modeltest::copyOf(std::vector<double>{2, 12, 22, 32});
    model.grids.append(grid);
    showCellFunction(model, c.function);
    model.pickZoneKind = 2;
    const int triangles = grid->triangleVertexCount / 3;
    ASSERT_GT(triangles, 0);
    for (int t = 0; t < triangles; ++t) {
        int i = -1, j = -1, k = -1;
        grid->cellOfFace(i, j, k, t, -1, -1, -1);
        const int cell = i + (j + k * grid->cellsJ()) * grid->cellsI();
        model.pickElement = t;
        const QString expected = QString("; IJK=(%1;%2;%3)").arg(i).arg(j).arg(k)
                                 + (*c.valueText ? QString(c.valueText).arg(cell * 10 + c.function + 1) : QString());
        EXPECT_EQ(expected, model.pickInfo()) << "function " << c.function << ", triangle " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GridPickValue,
                         ::testing::Values(InfoCase{0, "; a = %1"}, InfoCase{1, "; b = %1"}, InfoCase{2, ""},
                                           InfoCase{-1, ""}, InfoCase{3, ""}));

}  // namespace
