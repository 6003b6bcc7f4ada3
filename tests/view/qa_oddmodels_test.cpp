// Every command of the view on models at the edge of what a file can give:
// vertices without cells, a triangle of one point, grids of one node or one
// row, a sheet, constant functions. Each survives every command, a redraw
// after each and the model report; a grid without a cell is refused when
// added.
#include "view/viewcommands_fixture.h"

#include <QAction>

#include <functional>

#include "common/casename.h"
#include "formats/meshbuild.h"

using namespace orvix::test;

namespace {

// Runs seven small models through the view, each in a test of its own, and checks little more than
// that nothing breaks. A table entry holds a builder that makes a new model on demand; addToView
// prepares it and passes back the result. A non-zero result ends the case there. Otherwise one
// long session follows: a band selection, the listed commands, then clicks, a drag, the wheel and
// the removal. All of it shares one view, so each step starts from the state the earlier ones
// left.
void addConstantFunction(BasicClass *zone, double value)
{
    zone->vertexFunctionCount = 1;
    zone->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    // One value for each vertex, so the zone's CountOfVertices must be set before the call.
    zone->vertexFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * zone->CountOfVertices));
    for (int v = 0; v < zone->CountOfVertices; ++v)
        zone->vertexFunctions[0][v] = value;
    zone->vertexFunctionFlags = static_cast<char *>(std::calloc(1, 1));
}

struct OddModel {
    const char *name;
    // A function rather than a model pointer: the table is filled during static initialisation,
    // before a test has made its window, and each run needs its own model because addToView
    // deletes it or hands it to the view.
    std::function<ModelClass *()> build;
    bool refused = false;  // has no cell to draw, so it is not added
};

ModelClass *named(ModelClass *m)
{
    m->name = QStringLiteral("odd");
    return m;
}

const OddModel oddModels[] = {
    {"VerticesOnly",
     [] {
         auto *mesh = new MeshClass;
         setVertices(mesh, {0, 0, 0, 1, 0, 0, 0, 1, 0});
         return named(modelOf({mesh}).release());
     }},
    {"TriangleOfOnePoint",
     [] {
         auto *mesh = new MeshClass;
         // All three corners coincide, so the triangle has no area and its bounding box no size.
         // For an extent of 0 addToView scales by 1 instead of dividing 3 by it.
         setVertices(mesh, {2, 2, 2, 2, 2, 2, 2, 2, 2});
         addCells(mesh, 3, {0, 1, 2});
         return named(modelOf({mesh}).release());
     }},
    {"GridOfOneNode", [] { return named(modelOf({}, {gridOf(1, 1, 1)}).release()); }, true},
    {"GridOfOneRow", [] { return named(modelOf({}, {gridOf(4, 1, 1)}).release()); }, true},
    {"SheetGrid", [] { return named(modelOf({}, {gridOf(3, 3, 1)}).release()); }},
    {"ConstantCellFunctionShown",
     [] {
         MeshClass *mesh = meshOf(4, 3, {0, 1, 2, 1, 3, 2});
         mesh->cellFunctionCount = 1;
         // The outer table has a slot for each cell code, and calloc leaves the unused ones null.
         // Only slot 3, the triangles, gets values: one for each of the two cells.
         mesh->cellFunctions = static_cast<double **>(std::calloc(MeshClass::codeCount, sizeof(double *)));
         mesh->cellFunctions[3] = static_cast<double *>(std::malloc(2 * sizeof(double)));
         mesh->cellFunctions[3][0] = mesh->cellFunctions[3][1] = 7;
         ModelClass *m = named(modelOf({mesh}).release());
         m->cellFunctionNames << QStringLiteral("c");
         m->functionKind = funcCell;
         m->currentFunction = 0;
         return m;
     }},
    {"ConstantFunctionsOnAMeshAndAGrid",
     [] {
         MeshClass *mesh = meshOf(3, 3, {0, 1, 2});
         GridClass *grid = gridOf(2, 2, 2);
         // Both zones hold 5, so the smallest and largest values agree over the whole model and
         // not just within one zone.
         addConstantFunction(mesh, 5);
         addConstantFunction(grid, 5);
         ModelClass *m = named(modelOf({mesh}, {grid}).release());
         m->vertexFunctionNames << QStringLiteral("c");
         m->functionKind = funcVertex;
         m->currentFunction = 0;
         return m;
     }},
};

class OddModelCommands : public ViewCommandsFixture, public ::testing::WithParamInterface<OddModel>
{
};

TEST_P(OddModelCommands, RunWithoutHarm)
{
    ModelClass *m = GetParam().build();
    const int added = addToView(view(), m);
    if (GetParam().refused) {
        // addToView has already deleted the refused model, so m must not be used in this branch.
        // The one entry still counted is the scene.
        EXPECT_NE(added, 0);
        EXPECT_EQ(view()->models.count(), 1);
        return;
    }
    ASSERT_EQ(added, 0);
    using Slot = void (GLWidget::*)();
    // changeViewCubeIntersect stands here twice in a row so that it also runs on the state its
    // first call left.
    const Slot commands[] = {
        &GLWidget::changeViewFacesFunction, &GLWidget::changeViewColorLines, &GLWidget::changeViewIso,
        &GLWidget::changeViewFacesMaterial, &GLWidget::changeViewFacesNormal, &GLWidget::changeViewFacesSurface,
        &GLWidget::changeViewFacesHidden, &GLWidget::changeViewEdgesContour, &GLWidget::changeViewEdgesSurface,
        &GLWidget::changeViewInnerEdges, &GLWidget::changeViewBBox, &GLWidget::changeShowAxes,
        &GLWidget::changeLightPoints, &GLWidget::changeLightEdges, &GLWidget::changeLightFaces,
        &GLWidget::changeViewCubeIntersect, &GLWidget::changeViewCubeIntersect, &GLWidget::rulerClick,
        &GLWidget::rotateXY, &GLWidget::rotateXZ, &GLWidget::rotateYZ, &GLWidget::setPlaneXY,
        &GLWidget::setPlaneXZ, &GLWidget::setPlaneYZ, &GLWidget::rescaleModel, &GLWidget::moveCenter,
        &GLWidget::moveAllCenter, &GLWidget::transformAll, &GLWidget::startPosition, &GLWidget::zoomIn,
        &GLWidget::zoomOut, &GLWidget::reproject, &GLWidget::findBorderEdges, &GLWidget::findBorderMaterialEdges,
        &GLWidget::massSelectClearClick, &GLWidget::massSelectEditMaterialClick, &GLWidget::pointEditClick,
        &GLWidget::getSplice, &GLWidget::convert6CellFuncsTo2VertFuncs, &GLWidget::convertGridToMesh,
        &GLWidget::getCloneFullModel, &GLWidget::getModelFromSelection, &GLWidget::getModelFromVisible,
        &GLWidget::actionCreateSurfaceOfModel, &GLWidget::actionTopologyMergeVertices, &GLWidget::fmzcm,
    };
    // A band over the whole view selects whatever can be selected, so the
    // commands on the selection have something to work on.
    view()->massSelectCheckClick(true);
    // setChecked does not emit triggered, so the test sets the action's state here and calls the
    // slot itself.
    window->ui.actionMassSelect->setChecked(true);
    view()->massSelectClick(true);
    drag(view(), QPointF(1, 1), QPointF(view()->width() - 2, view()->height() - 2), Qt::LeftButton);
    QString title;
    for (Slot slot : commands) {
        (view()->*slot)();
        // Drawing and reporting after each command, not once at the end, ties a failure to the
        // command that caused it.
        view()->updateGL();
        view()->modelInfo(title);
    }
    const QPointF middle(view()->width() / 2, view()->height() / 2);
    for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier)})
        click(view(), middle, Qt::LeftButton, keys);
    drag(view(), QPointF(10, 10), middle, Qt::LeftButton);
    wheel(view(), -120);
    view()->updateGL();
    view()->modelInfo(title);
    // The scene and at least one model. This is a lower bound, since the commands above may add
    // models; after removeMesh the scene alone is enough.
    EXPECT_GE(view()->models.count(), 2);
    view()->removeMesh();
    view()->updateGL();
    EXPECT_GE(view()->models.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Models, OddModelCommands, ::testing::ValuesIn(oddModels),
                         orvix::test::NameBy<&OddModel::name>());

}  // namespace
