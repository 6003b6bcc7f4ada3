// The view's model commands and the model report, in a real window.
#include "app/orvix_fixture.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QStatusBar>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "model/grid_fixture.h"
#include "model/mesh_fixture.h"

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "common/casename.h"

using namespace orvix::test;
using meshtest::makeMesh;

namespace {

// Copies the flat corner table of one cell code, cell after cell, into a vector that can be
// compared whole. Two triangles of code 3 give 2 * 3 = 6 numbers.
std::vector<int> corners(const MeshClass &m, int code)
{
    const int per = MeshClass::verticesPerCell(code);
    // The table is an array of pointers indexed by code, so the outer pointer is tested before the
    // inner one is read. A code without cells yields an empty vector, and a wrong expectation then
    // fails as a comparison instead of a crash.
    if (!m.cellVertices || !m.cellVertices[code])
        return {};
    return std::vector<int>(m.cellVertices[code], m.cellVertices[code] + m.cellCount[code] * per);
}

// Materials are stored one per cell, not one per corner, so the length is the cell count alone. An
// empty result means that the mesh has no material table for this code.
std::vector<int> materialsOf(const MeshClass &m, int code)
{
    if (!m.cellMaterials || !m.cellMaterials[code])
        return {};
    return std::vector<int>(m.cellMaterials[code], m.cellMaterials[code] + m.cellCount[code]);
}

// Every test here starts with the scene already in the model list at index 0. The first added
// model is therefore index 1, and the expected counts are one higher than the number of models a
// test has made.
class ModelCommandsTest : public ReadyWindowFixture
{
protected:
    // Adds a model made in memory the way a loaded one is added.
    ModelClass *add(std::vector<MeshClass *> meshes, std::vector<GridClass *> grids = {}, QList<int> materials = {},
                    QStringList functions = {})
    {
        // The meshes and grids come in as raw pointers and are appended as they are. The model
        // itself goes to the view at the end, so tests keep using the returned pointer but do not
        // delete it.
        auto *m = new ModelClass();
        m->name = QString("model %1").arg(view()->models.count());
        for (MeshClass *mesh : meshes)
            m->meshes.append(mesh);
        for (GridClass *grid : grids)
            m->grids.append(grid);
        m->materials = materials;
        m->vertexFunctionNames = functions;
        // The kind is set only when names are given. Without them the model keeps the kind it was
        // constructed with.
        if (!functions.isEmpty())
            m->functionKind = funcVertex;
        // OpenGL display lists belong to a context, so the view's context is made current before
        // the list base is set and the data is prepared.
        view()->makeCurrent();
        m->setDisplayListBase(GLuint(view()->nextListBase));
        // An EXPECT is needed here, because the ASSERT macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_EQ(m->prepareData(), 0);
        // Scales the model to a common size: an extent of 1 gives factor 3, an extent of 2 gives
        // 1.5. The floor of 1e-6 avoids a division by zero when all points coincide.
        m->transform->scaleBy(3.0f / std::max(m->maxExtent(), 1e-6f));
        m->rebuildColoring = true;
        view()->addModel(m, true);
        return m;
    }

    // Includes the scene, so one added model makes this 2.
    int count() const { return view()->models.count(); }
    ModelClass *active() const { return view()->models.current(); }
};

// Releases the mesh from its smart pointer. The caller must pass the result on to a model, since
// nothing else frees it.
MeshClass *triangles(const std::vector<_DREAL3> &p, const std::vector<meshtest::Cell> &cells, bool materials = false)
{
    return makeMesh(p, cells, materials).release();
}

// A right triangle of area 0.5 with three border edges; the report and border tests below count on
// these numbers.
MeshClass *unitTriangle(double dx = 0)
{
    return triangles({{dx, 0, 0}, {dx + 1, 0, 0}, {dx, 1, 0}}, {{3, {0, 1, 2}}});
}

}  // namespace

// ---- joins -------------------------------------------------------------------------

struct JoinCase
{
    const char *what;
    // Join mode, copied into the settings. In the cases below 0 and 1 merge everything into one
    // zone, while 2 and 5 keep the zones apart.
    int join;
    bool secondHasMaterials;
    bool sameFunctions;
    // Expected number of zones. It also selects which further checks run: function values for one
    // zone, names and the second zone's corners for two.
    int zones;
    std::vector<int> cells;      // code 3 corners of the first zone
    std::vector<int> materials;  // of the first zone's cells
    QList<int> list;
    // Expected function names. An empty list means the functions are not carried over, and the
    // function kind must then be none.
    QStringList functions;
};

class JoinTest : public ModelCommandsTest, public ::testing::WithParamInterface<JoinCase>
{
};

// The square has 4 vertices, so in a single zone the corners 0, 1, 2 of the triangle must become
// 4, 5, 6. With separate zones they stay 0, 1, 2.
TEST_P(JoinTest, ZonesMaterialsOffsetsAndFunctions)
{
    const JoinCase &c = GetParam();
    // A square of materials 0 and 1, and a triangle of material 0 or none.
    MeshClass *square = triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                  {{3, {0, 1, 2}, 0}, {3, {1, 3, 2}, 1}}, true);
    // The square holds 1 to 4 and the triangle below 5 to 7, so the joined array shows both the
    // order of the sources and any value that was lost.
    meshtest::setVertexFunctions(*square, {{1, 2, 3, 4}});
    MeshClass *single = triangles({{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, {{3, {0, 1, 2}, 0}}, c.secondHasMaterials);
    meshtest::setVertexFunctions(*single, {{5, 6, 7}});
    add({square}, {}, {0, 1}, {"f"});
    add({single}, {}, c.secondHasMaterials ? QList<int>{0} : QList<int>{},
        c.sameFunctions ? QStringList{"f"} : QStringList{"f", "g"});
    // joinModels takes its mode from the settings and not from an argument, so this must come
    // before the call.
    view()->settings.join = c.join;
    // The list names the scene and puts model 2 before model 1. The expected corners still begin
    // with the square, so the order of the model list counts and not the order of the argument,
    // and the scene adds no zone. The result is not in the view's list; the test owns it.
    std::unique_ptr<ModelClass> m(view()->joinModels({2, 0, 1}));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Joint model");
    // Must stop the test on failure, because the lines below index the zones.
    ASSERT_EQ(m->meshes.size(), c.zones);
    EXPECT_EQ(corners(*m->meshes[0], 3), c.cells);
    EXPECT_EQ(materialsOf(*m->meshes[0], 3), c.materials);
    EXPECT_EQ(m->materials, c.list);
    EXPECT_EQ(m->vertexFunctionNames, c.functions);
    EXPECT_EQ(m->functionKind, c.functions.isEmpty() ? int(funcNone) : int(funcVertex));
    if (c.zones == 1 && !c.functions.isEmpty()) {
        ASSERT_EQ(m->meshes[0]->vertexFunctionCount, 1);
        const double *f = m->meshes[0]->vertexFunctions[0];
        // Four values of the square followed by three of the triangle, in the same order as the
        // joined vertices.
        EXPECT_EQ(std::vector<double>(f, f + 7), std::vector<double>({1, 2, 3, 4, 5, 6, 7}));
    }
    if (c.zones == 2) {
        // Kept zones are named by their position in the joint model.
        EXPECT_EQ(m->meshes[0]->name, "0");
        EXPECT_EQ(m->meshes[1]->name, "1");
        EXPECT_EQ(corners(*m->meshes[1], 3), std::vector<int>({0, 1, 2}));
    }
    // The joined tables must also pass the preparation that an ordinary added model goes through.
    EXPECT_EQ(m->prepareData(), 0);
}

// With separate numbers the square keeps 0 and 1, and the triangle's 0 moves on to the next free
// number, 2, which gives the cells {0, 1, 2}. With kept numbers its 0 stays and the list does not
// grow. The mode 5 case expects exactly what mode 2 does.
INSTANTIATE_TEST_SUITE_P(
    Modes, JoinTest,
    ::testing::Values(
        JoinCase{"OneZoneKeepingNumbers", 0, true, true, 1, {0, 1, 2, 1, 3, 2, 4, 5, 6}, {0, 1, 0}, {0, 1}, {"f"}},
        JoinCase{"OneZoneSeparateNumbers", 1, true, true, 1, {0, 1, 2, 1, 3, 2, 4, 5, 6}, {0, 1, 2}, {0, 1, 2}, {"f"}},
        JoinCase{"KeepZones", 2, true, true, 2, {0, 1, 2, 1, 3, 2}, {0, 1}, {0, 1}, {}},
        JoinCase{"OtherValuesKeepZones", 5, true, true, 2, {0, 1, 2, 1, 3, 2}, {0, 1}, {0, 1}, {}},
        // A source without materials: 0, or its own number when separated.
        JoinCase{"MixedKeepingNumbers", 0, false, true, 1, {0, 1, 2, 1, 3, 2, 4, 5, 6}, {0, 1, 0}, {0, 1}, {"f"}},
        JoinCase{"MixedSeparateNumbers", 1, false, true, 1, {0, 1, 2, 1, 3, 2, 4, 5, 6}, {0, 1, 2}, {0, 1, 2}, {"f"}},
        // Function lists that differ are not joined.
        JoinCase{"DifferentFunctions", 0, true, false, 1, {0, 1, 2, 1, 3, 2, 4, 5, 6}, {0, 1, 0}, {0, 1}, {}}),
    orvix::test::NameBy<&JoinCase::what>());

// A list with only index 0 and an empty list are both without a source to join. The answer must be
// a null pointer in each mode, not an empty model.
TEST_F(ModelCommandsTest, JoiningOnlyTheSceneGivesNothing)
{
    add({unitTriangle()});
    for (int mode : {0, 1, 2}) {
        view()->settings.join = mode;
        EXPECT_EQ(view()->joinModels({0}), nullptr) << mode;
        EXPECT_EQ(view()->joinModels({}), nullptr) << mode;
    }
}

// ---- models from selection or visibility ------------------------------------------

TEST_F(ModelCommandsTest, WithoutTablesThereIsNothingToTake)
{
    // The new mesh has no selection or visibility table at all. Both commands must answer with the
    // same message and leave the scene and the triangle as the only models.
    add({unitTriangle()});
    view()->getModelFromSelection();
    view()->getModelFromVisible();
    EXPECT_EQ(prompts.messages, QStringList({"There is no selected elements.", "There is no selected elements."}));
    EXPECT_EQ(count(), 2);
}

TEST_F(ModelCommandsTest, AnEmptySelectionSaysSoToo)
{
    ModelClass *m = add({unitTriangle()});
    // Unlike the test above, the table exists here but marks no cell, so the command has to look
    // at the contents and not just at the pointer.
    m->meshes[0]->selectedCells = meshtest::byteTable(*m->meshes[0], {});
    view()->getModelFromSelection();
    EXPECT_EQ(prompts.messages, QStringList({"There is no selected elements."}));
    EXPECT_EQ(count(), 2);
}

TEST_F(ModelCommandsTest, SelectedCellsBecomeANewActiveModelUnderTheScene)
{
    ModelClass *m = add({triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{3, {0, 1, 2}}, {3, {1, 3, 2}}})});
    // Marks cell 1 of code 3, the second triangle, so the derived mesh must hold exactly one of
    // the two.
    m->meshes[0]->selectedCells = meshtest::byteTable(*m->meshes[0], {{3, {1}}});
    view()->getModelFromSelection();
    ASSERT_EQ(count(), 3);
    ModelClass *derived = active();
    // The scene is 0, the source 1 and the derived model 2, which must also have become the
    // current one.
    EXPECT_EQ(view()->models.currentIndex, 2);
    EXPECT_EQ(derived->meshes[0]->cellCount[3], 1);
    // The source has no functions, so this one is added by the command itself.
    EXPECT_EQ(derived->vertexFunctionNames, QStringList({"OldVrtIndx"}));
    // The parent is the scene and not the model the cells were taken from.
    EXPECT_EQ(derived->parentModel, view()->models.scene());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// ---- commands on models that have nothing to give ----------------------------------

TEST_F(ModelCommandsTest, DerivingFromTheSceneOrAModelWithoutGridsAddsNothing)
{
    add({unitTriangle()});
    view()->convertGridToMesh();  // no grid
    view()->convert6CellFuncsTo2VertFuncs();  // no cell functions
    EXPECT_EQ(count(), 2);
    // From here on the scene is active, which has no cells to work on. The commands must run
    // through without adding a model.
    view()->models.setCurrent(0);
    view()->getCloneFullModel();
    view()->convertGridToMesh();
    view()->actionCreateSurfaceOfModel();
    view()->actionTopologyMergeVertices();
    view()->getSplice();
    view()->massSelectEditMaterialClick();
    view()->massSelectClearClick();
    view()->pointEditClick();
    view()->fmzcm();
    view()->findBorderEdges();
    view()->getModelFromVisible();
    EXPECT_EQ(count(), 2);
    // The whole series leaves one message, the same text getModelFromVisible gave in the earlier
    // test. The other commands stay silent.
    EXPECT_EQ(prompts.messages, QStringList({"There is no selected elements."}));
}

TEST_F(ModelCommandsTest, CloneSurfaceAndTopologyAreAddedAsSiblings)
{
    // A single hexahedron, code 108. Its surface is six quadrangles, code 4, which is the count
    // checked further down.
    add({makeMesh(meshtest::blockPoints(1, 1, 1), meshtest::blockHexahedra(1, 1, 1)).release()});
    ModelClass *source = active();
    view()->getCloneFullModel();
    EXPECT_EQ(active()->meshes[0]->cellCount[108], 1);
    // Each command makes its result the active model. Without going back to the source, the
    // surface would be built from the clone, and the next command would work on the surface.
    view()->models.setCurrentModel(source);
    view()->actionCreateSurfaceOfModel();
    EXPECT_EQ(active()->meshes[0]->cellCount[4], 6);
    view()->models.setCurrentModel(source);
    view()->actionTopologyMergeVertices();
    // The scene, the source and three results. The results sit at 2 to 4, the range of the loop
    // below.
    ASSERT_EQ(count(), 5);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(view()->models.at(i)->parentModel, view()->models.scene()) << i;
}

TEST_F(ModelCommandsTest, CellFunctionsMoveToCornersOfAClone)
{
    MeshClass *mesh = unitTriangle();
    // Six values on a triangle of three corners, which makes two per corner.
    meshtest::setCellFunctions(*mesh, 3, {{1, 2, 3, 4, 5, 6}});
    ModelClass *m = add({mesh});
    m->cellFunctionNames = QStringList{"a", "b", "c", "d", "e", "f"};
    view()->convert6CellFuncsTo2VertFuncs();
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(active()->vertexFunctionNames, QStringList({"CellFunc0", "CellFunc1"}));
    EXPECT_EQ(m->cellFunctionNames.size(), 6);  // the source is untouched
    float lo = 0, hi = 0;
    // The range 2 to 6 fits the pairs (1, 2), (3, 4), (5, 6), one for each corner, with 2, 4 and 6
    // in the second function. A split into 1, 2, 3 and 4, 5, 6 would give 4 to 6 instead.
    ASSERT_TRUE(active()->functionRange(funcVertex, 1, lo, hi));
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 6);
}

TEST_F(ModelCommandsTest, GridToMeshLeavesTheSourceGridDrawn)
{
    // Only the source is shown in both frames.
    view()->settings.autocenter = false;
    // A single layer of 3 by 3 points has 2 * 2 = 4 faces, the number of quadrangles expected from
    // the conversion.
    ModelClass *source = add({}, {gridtest::makeGrid({3, 3, 1}).release()});
    source->setFaceMode(faceNormal);
    view()->makeCurrent();
    // The face mode was changed after the model had been added, so the lists are built again
    // before the first frame is taken.
    source->buildDisplayLists();
    view()->updateGL();
    const QImage before = view()->grabFrameBuffer();
    view()->convertGridToMesh();
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(active()->meshes[0]->cellCount[4], 4);
    // Visibility is set by hand for both models, so the second frame shows the source alone
    // whatever the conversion did to either flag.
    active()->visible = false;
    source->visible = true;
    view()->updateGL();
    const QImage after = view()->grabFrameBuffer();
    EXPECT_EQ(before, after);
    // The frame is not just background.
    int drawn = 0;
    // Counts the pixels that differ from the corner pixel, which stands for the background. Two
    // empty frames would also be equal, so the comparison above proves something only if enough
    // was drawn.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            drawn += before.pixel(x, y) != before.pixel(0, 0);
    EXPECT_GT(drawn, 100);
}

// ---- selection material and clearing ------------------------------------------------

TEST_F(ModelCommandsTest, WithoutAPickEverySelectedCellTakesTheMaterial)
{
    ModelClass *m = add({triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                   {{3, {0, 1, 2}, 1}, {3, {1, 3, 2}, 2}, {3, {0, 1, 3}, 1}}, true)},
                        {}, {1, 2});
    // Cells 1 and 2 are marked, with materials 2 and 1. Both must become 7, while cell 0 keeps its
    // 1.
    m->meshes[0]->selectedCells = meshtest::byteTable(*m->meshes[0], {{3, {1, 2}}});
    view()->applySelectionMaterial(7);
    EXPECT_EQ(materialsOf(*m->meshes[0], 3), std::vector<int>({1, 7, 7}));
    // No cell has material 2 any more, yet it stays in the list; the new number is only appended.
    EXPECT_EQ(m->materials, QList<int>({1, 2, 7}));
    // Applying the same number again must not list it twice.
    view()->applySelectionMaterial(7);
    EXPECT_EQ(m->materials, QList<int>({1, 2, 7}));
}

TEST_F(ModelCommandsTest, ClearingTheSelectionDropsTablesAndTriangles)
{
    ModelClass *m = add({unitTriangle()});
    MeshClass *mesh = m->meshes[0];
    mesh->selectedCells = meshtest::byteTable(*mesh, {{3, {0}}});
    // The selection is built in steps: the cell table first, then its faces, then the triangles
    // that are drawn.
    mesh->constructSelectedFaces();
    mesh->constructSelectedTriangles();
    // Makes sure there is something to clear, as otherwise the zero checked below would hold from
    // the start.
    ASSERT_GT(mesh->selectedVertexCount, 0);
    // Both actions are switched on by hand, so finding them off afterwards shows that clearing did
    // it.
    window->ui.actionEditSelectMaterial->setEnabled(true);
    window->ui.actionMassSelectClean->setEnabled(true);
    view()->massSelectClearClick();
    EXPECT_EQ(mesh->selectedCells, nullptr);
    EXPECT_EQ(mesh->selectedVertexCount, 0);
    EXPECT_FALSE(window->ui.actionEditSelectMaterial->isEnabled());
    EXPECT_FALSE(window->ui.actionMassSelectClean->isEnabled());
    view()->massSelectEditMaterialClick();  // nothing selected: no question
}

// ---- splice --------------------------------------------------------------------------

struct ProposedCase
{
    double edge;
    double proposed;
};

class ProposedEpsTest : public ModelCommandsTest, public ::testing::WithParamInterface<ProposedCase>
{
};

// The expected value is the smaller of edge / 4 and 1: 0.2 gives 0.05, 2 gives 0.5, 4 gives
// exactly 1, and 5 would give 1.25 but stops at 1.
TEST_P(ProposedEpsTest, QuarterOfTheShortestEdgeAtMostOne)
{
    const double e = GetParam().edge;
    // A right triangle with legs e and 2e, and a second copy of one corner.
    add({triangles({{0, 0, 0}, {e, 0, 0}, {0, 2 * e, 0}, {0, 0, 0}}, {{3, {0, 1, 2}}, {3, {0, 3, 1}}})});
    // Corner 3 lies on corner 0, so the second triangle has an edge of length zero. That edge must
    // not count, or the proposal would be 0 and not a quarter of e.
    EXPECT_DOUBLE_EQ(view()->proposedSpliceEps(), GetParam().proposed);
}

// The edges all differ, which matters because each instance is named after its edge and GoogleTest
// wants unique names.
INSTANTIATE_TEST_SUITE_P(Edges, ProposedEpsTest,
                         ::testing::Values(ProposedCase{0.2, 0.05}, ProposedCase{5, 1.0}, ProposedCase{4, 1.0},
                                           ProposedCase{2, 0.5}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("edge", c.edge);
    });

TEST_F(ModelCommandsTest, SpliceMergesAndKeepsTheStatusMessage)
{
    // Vertices 3 and 4 repeat 1 and 2, so merging leaves 6 - 2 = 4.
    ModelClass *m = add({triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                   {{3, {0, 1, 2}}, {3, {3, 5, 4}}})});
    window->ui.statusbar->showMessage("kept");
    // A tolerance of 0 merges nothing and returns false, even though the points coincide exactly.
    EXPECT_FALSE(view()->spliceActiveModel(0));
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 6);
    EXPECT_TRUE(view()->spliceActiveModel(0.001));
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 4);
    EXPECT_EQ(m->meshes[0]->viewPointCount, 4);
    // The message set before the splice must still be there afterwards.
    EXPECT_EQ(window->ui.statusbar->currentMessage(), "kept");
}

namespace {

// Answers the next input dialog in place of a person; a dialog that does
// not come up as expected is closed so the test cannot hang.
void answerNextDialog(std::function<void(QInputDialog *)> answer)
{
    // The fallback for a dialog that was not answered. If nothing modal is open after five seconds
    // it does nothing.
    QTimer::singleShot(5000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    // A zero timer fires once an event loop runs, here the one of the modal dialog. Call this
    // function before the command that opens the dialog, since that command does not return until
    // the dialog is closed. The callback is captured by value because it runs after this function
    // has returned.
    QTimer::singleShot(0, [answer] {
        // The cast gives null for no dialog and for one of another type; the answer is then not
        // called.
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        answer(dialog);
    });
}

}  // namespace

TEST_F(ModelCommandsTest, SpliceAsksWithTheProposedTolerance)
{
    // The shortest edge is 0.2, so the dialog must offer 0.05. Vertex 3 repeats vertex 1, and
    // accepting takes the count from 4 to 3.
    ModelClass *m = add({triangles({{0, 0, 0}, {0.2, 0, 0}, {0, 0.2, 0}, {0.2, 0, 0}}, {{3, {0, 1, 2}}, {3, {3, 2, 1}}})});
    QString title, label;
    double offered = 0;
    int decimals = 0;
    // Capturing the locals by reference works because getSplice returns only after the dialog has
    // closed, so they are still alive and already filled.
    answerNextDialog([&](QInputDialog *dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
        offered = dialog->doubleValue();
        decimals = dialog->doubleDecimals();
        dialog->setDoubleValue(0.001);
        dialog->accept();
    });
    view()->getSplice();
    EXPECT_EQ(title, "Change Eps");
    EXPECT_EQ(label, "Input Eps:");
    EXPECT_DOUBLE_EQ(offered, 0.05);
    // The input rounds to its decimals. With a single one, the 0.001 entered above would turn into
    // 0.
    EXPECT_EQ(decimals, 20);
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 3);
    // Cancelled: nothing more.
    answerNextDialog([](QInputDialog *dialog) { dialog->reject(); });
    // Moves vertex 2 onto vertex 1, so that an accepted splice would find a pair to merge. The
    // count staying at 3 then shows that cancelling changed nothing.
    m->meshes[0]->xyz[2] = m->meshes[0]->xyz[1];
    view()->getSplice();
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 3);
}

struct MaterialPrompt
{
    const char *what;
    // The command is a pointer to a member of the view, so one test body serves both prompts.
    void (GLWidget::*command)();
    QString title, label;
    // The number the dialog shows before anything is typed.
    int value;
};

class MaterialPromptTest : public ModelCommandsTest, public ::testing::WithParamInterface<MaterialPrompt>
{
};

TEST_P(MaterialPromptTest, AsksForANumberUpTo21474444)
{
    const MaterialPrompt &c = GetParam();
    ModelClass *m = add({triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{3, {0, 1, 2}, 0}, {3, {1, 3, 2}, 1}},
                                   true)},
                        {}, {0, 1});
    // The selected cell has material 0, but the selection prompt is expected to offer 1, so the
    // offer is not simply that cell's own number. The border prompt offers 0.
    m->meshes[0]->selectedCells = meshtest::byteTable(*m->meshes[0], {{3, {0}}});
    QString title, label;
    // Starting at -1, which is none of the expected numbers, makes the checks fail if the dialog
    // never came up.
    int value = -1, low = -1, high = -1;
    answerNextDialog([&](QInputDialog *dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
        value = dialog->intValue();
        low = dialog->intMinimum();
        high = dialog->intMaximum();
        dialog->setIntValue(1);
        dialog->accept();
    });
    (view()->*c.command)();
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 21474444);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MaterialPromptTest,
    ::testing::Values(MaterialPrompt{"SelectionMaterial", &GLWidget::massSelectEditMaterialClick,
                                     "Change Materil Number", "Input new material number:", 1},
                      MaterialPrompt{"BorderMaterialEdges", &GLWidget::findBorderMaterialEdges, "Select material",
                                     "Input material number:", 0}),
    orvix::test::NameBy<&MaterialPrompt::what>());

TEST_F(ModelCommandsTest, AnsweredPromptsChangeTheModel)
{
    ModelClass *m = add({triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{3, {0, 1, 2}, 0}, {3, {1, 3, 2}, 1}},
                                   true)},
                        {}, {0, 1});
    m->meshes[0]->selectedCells = meshtest::byteTable(*m->meshes[0], {{3, {0}}});
    // Every prompt needs an answer of its own, queued just before its command.
    answerNextDialog([](QInputDialog *dialog) {
        dialog->setIntValue(1);
        dialog->accept();
    });
    view()->massSelectEditMaterialClick();
    EXPECT_EQ(materialsOf(*m->meshes[0], 3), std::vector<int>({1, 1}));
    // Both triangles are material 1 now: its border is the square's outline.
    answerNextDialog([](QInputDialog *dialog) {
        dialog->setIntValue(1);
        dialog->accept();
    });
    view()->findBorderMaterialEdges();
    // Four outline edges with two indices each. The diagonal shared by both triangles is left out;
    // with only one triangle of material 1 there would be three edges and 6 indices.
    EXPECT_EQ(m->meshes[0]->borderEdgeIndexCount, 8);
}

// ---- point editing ---------------------------------------------------------------------

TEST_F(ModelCommandsTest, UnchangedComponentsKeepTheirFullPrecision)
{
    // Neither number fits a float exactly, so any detour through float or through six digits would
    // show in the exact comparisons below.
    const double x = 0.123456789012, y = 1.0 / 3.0;
    ModelClass *m = add({triangles({{0, 0, 0}, {x, y, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}})});
    // Sets by hand what a click would leave behind: vertex 1 of mesh 0.
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 1;
    view()->pointEditClick();
    ASSERT_TRUE(window->ui.pointControl);
    // What the panel sends back for an untouched x and y, and a new z.
    view()->changePointAttr(QString::number(double(float(x)), 'g', 6).toDouble(), double(float(y)), 2.5);
    // The x sent back is 0.123457, yet the stored 0.123456789012 must survive. A component that
    // still matches its rounded form counts as untouched and is not written.
    EXPECT_EQ(m->meshes[0]->xyz[1].x, x);
    EXPECT_EQ(m->meshes[0]->xyz[1].y, y);
    EXPECT_EQ(m->meshes[0]->xyz[1].z, 2.5);
    // 0.5 differs from the shown x, so this time it is stored.
    view()->changePointAttr(0.5, y, 2.5);
    EXPECT_EQ(m->meshes[0]->xyz[1].x, 0.5);
}

TEST_F(ModelCommandsTest, APickOutsideTheZoneEditsNothing)
{
    ModelClass *m = add({unitTriangle()});
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    // The zone has vertices 0 to 2, so 3 is the first number past the end.
    m->pickElement = 3;
    view()->pointEditClick();
    EXPECT_FALSE(window->ui.pointControl);
    // Called directly, without a panel, so the edit has to check the pick for itself.
    view()->changePointAttr(9, 9, 9);
    // Now the zone number is out of range too, as the model has one mesh.
    m->pickZone = 4;
    view()->changePointAttr(9, 9, 9);
    for (int v = 0; v < 3; ++v)
        EXPECT_NE(m->meshes[0]->xyz[v].x, 9);
}

// ---- the model report -------------------------------------------------------------------

struct ReportCase
{
    const char *what;
    // Takes the base fixture because ReportTest is declared only below. The builders cast it back,
    // which holds because only ReportTest runs these cases.
    std::function<void(ModelCommandsTest &)> build;
    QString text;
};

class ReportTest : public ModelCommandsTest, public ::testing::WithParamInterface<ReportCase>
{
public:
    // The builders are lambdas outside the class and cannot reach the protected add, so this
    // public method passes their call on.
    ModelClass *addModel(std::vector<MeshClass *> meshes, std::vector<GridClass *> grids = {})
    {
        return add(meshes, grids);
    }
};

TEST_P(ReportTest, WholeText)
{
    GetParam().build(*this);
    QString title;
    // modelInfo returns the text and fills in the title through its argument, so the title is
    // checked after this call.
    EXPECT_EQ(view()->modelInfo(title), GetParam().text);
    EXPECT_EQ(title, "Model: " + active()->displayName());
}

INSTANTIATE_TEST_SUITE_P(
    Models, ReportTest,
    ::testing::Values(
        ReportCase{"SceneOnly", [](ModelCommandsTest &) {}, "There is no selected model."},
        // A mesh that builds its edges at once keeps them whatever the edge
        // mode, so the characteristic is that of the surface.
        ReportCase{"OneTriangleEdgesAtOnce",
                   [](ModelCommandsTest &t) {
                       MeshClass *mesh = unitTriangle();
                       // Must be set before the model is added, since adding prepares the mesh
                       // data. The characteristic is 3 vertices - 3 edges + 1 face = 1; without
                       // edges it would come out as 4.
                       mesh->edgesOnDemand = false;
                       static_cast<ReportTest &>(t).addModel({mesh});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 3\nCount of 3 -gons = 1\n\n"
                   "Model info:\nMin area of N-gon = 0.5\nMax area of N-gon = 0.5\nEuler characteristic = 1\n"
                   "Count of lost vertices = 0\nCount of outer vertices = 3\nCount of inner vertices = 0\n"
                   "Count of boundary edges = 3\nCount of boundary vertices = 3"},
        // A mesh builds its edges only when wanted; the report wants them.
        ReportCase{"OneTriangleEdgesOnDemand",
                   [](ModelCommandsTest &t) { static_cast<ReportTest &>(t).addModel({unitTriangle()}); },
                   "File info:\nCount of zones = 1\nCount of points = 3\nCount of 3 -gons = 1\n\n"
                   "Model info:\nMin area of N-gon = 0.5\nMax area of N-gon = 0.5\nEuler characteristic = 1\n"
                   "Count of lost vertices = 0\nCount of outer vertices = 3\nCount of inner vertices = 0\n"
                   "Count of boundary edges = 3\nCount of boundary vertices = 3"},
        ReportCase{"UnitTetrahedron",
                   [](ModelCommandsTest &t) {
                       // The volume is one sixth of the unit cube, printed as 0.166667. A closed
                       // cell has no boundary edges.
                       static_cast<ReportTest &>(t).addModel(
                           {triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{101, {0, 1, 2, 3}}})});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 4\nCount of tetrahedrons = 1\n\n"
                   "Model info:\nMin volume of tetrahedron = 0.166667\nMax volume of tetrahedron = 0.166667\n"
                   "Count of lost vertices = 0\nCount of outer vertices = 4\nCount of inner vertices = 0\n"
                   "Count of boundary edges = 0\nCount of boundary vertices = 0"},
        ReportCase{"Grid3x3x3",
                   [](ModelCommandsTest &t) {
                       // Of the 27 points only the one in the middle is not on the outside.
                       static_cast<ReportTest &>(t).addModel({}, {gridtest::makeGrid({3, 3, 3}).release()});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 27\n\n"
                   "Model info:\nCount of outer vertices = 26\nCount of inner vertices = 1\n"
                   "Count of boundary edges = 0\nCount of boundary vertices = 0"},
        ReportCase{"Sheet3x3x1",
                   [](ModelCommandsTest &t) {
                       // In a single layer every point is on the outside, hence 9 outer and no
                       // inner ones. The functions line appears here but not for the grid above,
                       // which is made without the second argument.
                       static_cast<ReportTest &>(t).addModel({}, {gridtest::makeGrid({3, 3, 1}, true).release()});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 9\nCount of functions = 1\n\n"
                   "Model info:\nCount of outer vertices = 9\nCount of inner vertices = 0\n"
                   "Count of boundary edges = 0\nCount of boundary vertices = 0"},
        ReportCase{"UnusedVertex",
                   [](ModelCommandsTest &t) {
                       // Legs of 2 give an area of 2. The fourth point belongs to no cell and is
                       // counted both as lost and as inner. It also raises the characteristic to 4
                       // - 3 + 1 = 2.
                       static_cast<ReportTest &>(t).addModel(
                           {triangles({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {5, 5, 5}}, {{3, {0, 1, 2}}})});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 4\nCount of 3 -gons = 1\n\n"
                   "Model info:\nMin area of N-gon = 2\nMax area of N-gon = 2\nEuler characteristic = 2\n"
                   "Count of lost vertices = 1\nCount of outer vertices = 3\nCount of inner vertices = 1\n"
                   "Count of boundary edges = 3\nCount of boundary vertices = 3"},
        // Every kind once, each on vertices of its own: the lines come in
        // the order of the kinds and polygons of all sizes share one range.
        ReportCase{"EveryKind",
                   [](ModelCommandsTest &t) {
                       // The points add up to 3 + 4 + 5 + 4 + 5 + 6 + 8 = 35. Only the three
                       // polygons have boundary edges, 3 + 4 + 5 = 12, and their areas 0.5, 1 and
                       // 1 give the shared range.
                       std::vector<_DREAL3> p = {
                           {0, 0, 0}, {1, 0, 0}, {0, 1, 0},                          // triangle, area 0.5
                           {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0},               // unit square
                           {4, 0, 0}, {4.5, 0, 0}, {5, 0, 0}, {5, 1, 0}, {4, 1, 0},  // square with a midpoint
                           {0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {0, 0, 3},               // unit tetrahedron
                           {2, 0, 2}, {3, 0, 2}, {3, 1, 2}, {2, 1, 2}, {2.5, 0.5, 3},  // pyramid
                           {4, 0, 2}, {5, 0, 2}, {4, 1, 2}, {4, 0, 3}, {5, 0, 3}, {4, 1, 3},  // prism
                       };
                       // The shift moves the block clear of the other cells. Its eight points
                       // become 27 to 34, the numbers used for the cell of code 108.
                       for (const _DREAL3 &q : meshtest::blockPoints(1, 1, 1))
                           p.push_back({q.x + 6, q.y, q.z + 2});
                       static_cast<ReportTest &>(t).addModel({triangles(
                           p, {{3, {0, 1, 2}},
                               {4, {3, 4, 5, 6}},
                               {5, {7, 8, 9, 10, 11}},
                               {101, {12, 13, 14, 15}},
                               {103, {16, 17, 18, 19, 20}},
                               {104, {21, 22, 23, 24, 25, 26}},
                               {108, {27, 28, 30, 29, 31, 32, 34, 33}}})});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 35\nCount of 3 -gons = 1\n"
                   "Count of 4 -gons = 1\nCount of 5 -gons = 1\nCount of tetrahedrons = 1\n"
                   "Count of pyramids = 1\nCount of prisms = 1\nCount of hexahedrons = 1\n\n"
                   "Model info:\nMin area of N-gon = 0.5\nMax area of N-gon = 1\n"
                   "Min volume of tetrahedron = 0.166667\nMax volume of tetrahedron = 0.166667\n"
                   "Count of lost vertices = 0\nCount of outer vertices = 35\nCount of inner vertices = 0\n"
                   "Count of boundary edges = 12\nCount of boundary vertices = 12"},
        // Vertices only a 100-gon uses are not lost.
        ReportCase{"HundredGon",
                   [](ModelCommandsTest &t) {
                       std::vector<_DREAL3> p;
                       std::vector<int> ring;
                       for (int i = 0; i < 100; ++i) {
                           // The step of 0.0628 makes 6.28 over 100 steps, just under a full turn,
                           // so the last point does not fall on the first. The report has no count
                           // or area line for this size, and all 100 vertices come out as inner
                           // but not as lost.
                           p.push_back({std::cos(i * 0.0628), std::sin(i * 0.0628), 0});
                           ring.push_back(i);
                       }
                       static_cast<ReportTest &>(t).addModel({triangles(p, {{100, ring}})});
                   },
                   "File info:\nCount of zones = 1\nCount of points = 100\n\n"
                   "Model info:\nCount of lost vertices = 0\nCount of outer vertices = 0\n"
                   "Count of inner vertices = 100\nCount of boundary edges = 0\nCount of boundary vertices = 0"}),
    orvix::test::NameBy<&ReportCase::what>());

TEST_F(ModelCommandsTest, ReportKeepsTheShownBorderEdges)
{
    ModelClass *m = add({unitTriangle()});
    view()->findBorderEdges();
    // Three edges with two indices each. The report counts boundary edges as well, so it must
    // leave the shown table as it found it.
    ASSERT_EQ(m->meshes[0]->borderEdgeIndexCount, 6);
    QString title;
    view()->modelInfo(title);
    EXPECT_EQ(m->meshes[0]->borderEdgeIndexCount, 6);
    EXPECT_NE(m->meshes[0]->borderEdges, nullptr);
}
