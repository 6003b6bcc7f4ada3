// What a face pick leads to. The value part of a picked face's text when
// the model names more cell functions than the picked zone carries: only the
// zone's own functions have values to show; a higher index must read nothing
// (not the next cell's value, not past the zone's arrays). And grid growth
// takes only a face pick on that grid.

#include "model_fixtures.h"
#include "common/casename.h"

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
                                           InfoCase{-1, ""}, InfoCase{3, ""}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("function", c.function);
    });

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
                                           InfoCase{-1, ""}, InfoCase{3, ""}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("function", c.function);
    });


// Growing a grid selection from the pick: only a face pick on that grid names
// a cell; a pick on a mesh, a node pick, or a stale triangle leaves the grid
// without a selection instead of growing around some other element's number.
struct GrowCase {
    const char *what;
    int mode, kind, zone, element;
    bool selects;
};

void PrintTo(const GrowCase &c, std::ostream *os) { *os << c.what; }

class GridGrowthFromPick : public ::testing::TestWithParam<GrowCase>
{
};

TEST_P(GridGrowthFromPick, OnlyAFacePickOnTheGridSelects)
{
    const GrowCase &c = GetParam();
    ModelClass model;
    model.meshes.append(squareMesh(5, 5, 1));
    GridClass *grid = sheetGrid(3, 3, 0, 0, 1);
    ASSERT_EQ(0, grid->prepare());
    model.grids.append(grid);
    const int triangles = grid->triangleVertexCount / 3;
    model.pickMode = c.mode;
    model.pickZoneKind = c.kind;
    model.pickZone = c.zone;
    model.pickElement = c.element < 0 ? triangles - 1 - c.element : c.element;
    model.selectGridNeighbours(1);
    if (c.selects) {
        EXPECT_GT(grid->selectedVertexCount, 0) << c.what;
    } else {
        EXPECT_EQ(0, grid->selectedVertexCount) << c.what;
        EXPECT_EQ(nullptr, grid->selectedVertices) << c.what;
    }
}

// A negative element stands for "that many past the last triangle".
INSTANTIATE_TEST_SUITE_P(Table, GridGrowthFromPick,
                         ::testing::Values(GrowCase{"face of the grid", 2, 2, 0, 0, true},
                                           GrowCase{"face of the mesh", 2, 1, 0, 0, false},
                                           GrowCase{"node of the grid", 1, 2, 0, 0, false},
                                           GrowCase{"triangle past the grid's last", 2, 2, 0, -1, false},
                                           GrowCase{"grid that is not there", 2, 2, 1, 0, false},
                                           GrowCase{"no pick", -1, -1, -1, -1, false}),
                         [](const ::testing::TestParamInfo<GrowCase> &info) {
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
