// Every action of the main window, triggered as a person would, reaches the
// command it stands for: each row names an action and what only that
// command leaves behind.
#include "view/viewcommands_fixture.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <set>

#include "common/casename.h"
#include "model/grid_fixture.h"
#include "model/mesh_fixture.h"

#include "model/gridclass.h"
#include "view/savedialog.h"

using namespace orvix::test;

namespace {

// The helpers are public because the table rows are plain lambdas that get the test as an
// argument. The using lines open two fixture members to them for the same reason.
class ActionTest : public ViewCommandsFixture
{
public:
    using ViewCommandsFixture::home;
    using ViewCommandsFixture::prompts;
    ModelClass *grid = nullptr;  // 4 x 4 quadrilaterals with vertex function "x"
    QStringList shown;           // "class|title" of every modal window, closed at once
    QString saveCaption, saveFilter;
    int turns = 0;  // RotationChanged signals

    // Answers the modal windows before the fixture's own closer does, and
    // first lets any quit left by an earlier window go by.
    ModalAnswerer recorder{20,
                           [this](QWidget *w) {
                               // The window is noted before it is closed. metaObject gives its
                               // real class, so a row can tell a QMessageBox from a QInputDialog.
                               shown << QString::fromLatin1(w->metaObject()->className()) + "|" + w->windowTitle();
                               w->close();
                           },
                           true};

    void SetUp() override
    {
        // A fatal failure in the fixture's own SetUp returns only from that function. The macro
        // stops here too, before the view is used.
        ASSERT_NO_FATAL_FAILURE(ViewCommandsFixture::SetUp());
        // The save dialog answers "out" with the first ending its filter offers.
        orvix::installSaveNameAnswer([this](QWidget *, const QString &caption, const QString &, const QString &filter) {
            saveCaption = caption;
            saveFilter = filter;
            // Takes the first ending in the filter: "VTK(*.vtk)" gives "vtk", and so the file
            // out.vtk in the home folder.
            const QRegularExpressionMatch ending = QRegularExpression("\\*\\.(\\w+)").match(filter);
            return home + "/out." + ending.captured(1);
        });
        grid = addGrid(4, true);
        // Connected after the grid is added, so that turns does not count signals given while the
        // model was being loaded.
        QObject::connect(view(), &GLWidget::RotationChanged, [this] { ++turns; });
    }

    void TearDown() override
    {
        recorder.stop();
        // The answer captures this test, so it is removed before the test object goes away; a
        // later save would otherwise call into a dead object.
        orvix::installSaveNameAnswer({});
        ViewCommandsFixture::TearDown();
    }

    GLWidget *v() const { return view(); }
    Orvix *w() const { return window; }
    // The active model changes when a command adds one, whereas grid stays the model made in
    // SetUp. Rows use the first for results and the second for side effects.
    ModelClass *active() const { return view()->models.current(); }
    MeshClass *mesh() const { return grid->meshes.at(0); }

    // A model of the given zones added as a loaded one is; it becomes active.
    ModelClass *add(std::vector<MeshClass *> meshes, std::vector<GridClass *> grids = {})
    {
        // The zones arrive as released raw pointers and are appended in the order given, so the
        // first one is meshes.at(0) in the rows.
        auto *m = new ModelClass;
        m->name = QStringLiteral("extra");
        for (MeshClass *z : meshes)
            m->meshes.append(z);
        for (GridClass *z : grids)
            m->grids.append(z);
        EXPECT_EQ(addToView(view(), m), 0);
        return m;
    }

    QByteArray saved(const QString &ending) const
    {
        QFile file(home + "/out." + ending);
        // A file that cannot be opened reads as empty, so a row that expects content also fails
        // when nothing was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Points, edge mode and face mode of the grid.
    void expectLook(bool points, int edges, int faces) const
    {
        // All three settings are compared at once, so a command that also disturbs one it should
        // leave alone is caught.
        EXPECT_EQ(grid->viewState.showPoints, points);
        EXPECT_EQ(grid->edgeMode(), edges);
        EXPECT_EQ(grid->faceMode(), faces);
    }

    // The grid's placement turned, scaled or moved from what it is now.
    Transform after(const std::function<void(Transform &)> &change) const
    {
        // Works on a copy: the grid keeps its placement and the command under test still has to
        // make the change.
        Transform t = *grid->transform;
        change(t);
        return t;
    }

    // Model 1 fitted into the view: centred on its centre, 3 units wide.
    Transform fitted() const
    {
        Transform t;
        // Entries 12 to 14 of the matrix are the translation, one for each axis.
        for (int r = 0; r < 3; ++r)
            t.matrix[12 + r] = float(-grid->center[r]);
        // The longest side becomes 3 units: an extent of 4 gives a factor of 0.75.
        t.scaleBy(3.0f / grid->maxExtent());
        return t;
    }

    // The grid's placement the command should leave, and the turn signals
    // it should give.
    Transform expected;
    void setExpected(const Transform &t) { expected = t; }
    void expectExpected(int turnSignals) const
    {
        // The scale is compared separately from the placement, and the signals are counted
        // exactly, so a turn announced twice fails as well.
        expectPlacement(expected, grid);
        EXPECT_FLOAT_EQ(grid->transform->scale, expected.scale);
        EXPECT_EQ(turns, turnSignals);
    }

    ModelClass *addSecondGrid() { return addGrid(2); }

    void pickVertex(ModelClass *m, int vertex) const
    {
        // Mode 1 with kind 1 is a picked vertex in a mesh, here the first one.
        m->pickMode = 1;
        m->pickZoneKind = 1;
        m->pickZone = 0;
        m->pickElement = vertex;
    }

    // Replaces the selection instead of adding to it. The table is built for code 4, the
    // quadrilaterals, and leaves the other cells unselected.
    void select(std::vector<int> cells) const { mesh()->selectedCells = meshtest::byteTable(*mesh(), {{4, cells}}); }

    bool wasShown(const QString &kind, const QString &title) const { return shown.contains(kind + "|" + title); }
};

// The setup runs before the action is triggered and the check after it. The name has to equal the
// object name of the action, since that is how it is found.
struct ActionRow {
    const char *action;
    std::function<void(ActionTest &)> setup;
    std::function<void(ActionTest &)> ran;  // expects what only the action's command does
};

const auto nothing = [](ActionTest &) {};
// The grid starts with plain faces and nothing else shown; some rows start
// from points over surface faces instead, so that two commands differ.
const auto pointsOverSurface = [](ActionTest &t) {
    t.grid->setShowPoints(true);
    t.grid->setFaceMode(faceSurface);
};

// A save slot asks for a name with its own filter and writes that format.
std::function<void(ActionTest &)> savesAs(const char *filter, const char *ending, const char *marker)
{
    // Captures by value because the function runs long after savesAs has returned; the pointers
    // stay good since the rows pass string literals.
    return [=](ActionTest &t) {
        EXPECT_EQ(t.saveCaption, "Save file As...");
        EXPECT_EQ(t.saveFilter, filter);
        const QByteArray written = t.saved(ending);
        EXPECT_FALSE(written.isEmpty()) << ending;
        EXPECT_TRUE(written.contains(marker)) << ending;
    };
}

// Model counts in the rows include the scene, so a test starts at 2 with the grid. A command that
// adds a model gives 3, or 4 when the setup has added one already.
const ActionRow rows[] = {
    // File menu
    {"actionOpen", [](ActionTest &t) { t.prompts.files = QStringList{writeTriangle(t.home + "/opened.surf")}; },
     [](ActionTest &t) { EXPECT_EQ(t.active()->name, "opened.surf"); }},
    {"actionRefresh", [](ActionTest &t) { t.w()->lastFile = writeTriangle(t.home + "/again.surf"); },
     [](ActionTest &t) {
         // The count is still 2, the scene and one model, so the file read again took the place of
         // the grid instead of joining it.
         ASSERT_EQ(t.v()->models.count(), 2);
         EXPECT_EQ(t.active()->name, "again.surf");
     }},
    {"actionSaveAsMESH", nothing, savesAs("MESH(*.mesh)", "mesh", "MeshVersionFormatted")},
    {"actionSaveAsOFF", nothing, savesAs("OFF(*.off)", "off", "OFF")},
    {"actionSaveAsVTK", nothing, savesAs("VTK(*.vtk)", "vtk", "# vtk")},
    {"actionSaveAsOBJ", nothing, savesAs("OBJ(*.obj)", "obj", "v ")},
    {"actionSaveAsPLY", nothing, savesAs("PLY(*.ply)", "ply", "ply")},
    {"actionSaveAsDAT", nothing, savesAs("DAT(*.dat)", "dat", "ZONE")},
    {"actionSaveAsBinarySTL", nothing,
     [](ActionTest &t) {
         EXPECT_EQ(t.saveFilter, "STL(*.stl)");
         // A binary STL file starts with an 80-byte header and a 4-byte triangle count, which are
         // the 84 below; the whole comes to 1684 bytes.
         const QByteArray stl = t.saved("stl");
         // 16 quadrilaterals, two triangles each, 50 bytes a triangle.
         EXPECT_EQ(stl.size(), 84 + 50 * 32);
         // Both STL actions use the same filter and ending, so this closing word of the text
         // format is what tells them apart.
         EXPECT_FALSE(stl.contains("endsolid"));
     }},
    {"actionSaveAsTextSTL", nothing, savesAs("STL(*.stl)", "stl", "endsolid")},
    {"actionSaveAsStarCD", nothing, savesAs("StarCD(*.vrt)", "vrt", "")},
    {"actionSaveAsImage", nothing,
     [](ActionTest &t) {
         EXPECT_EQ(t.saveCaption, "Save image As...");
         EXPECT_FALSE(t.saved("jpg").isEmpty());
     }},
    {"actionRemove", nothing, [](ActionTest &t) { EXPECT_EQ(t.v()->models.count(), 1); }},
    {"actionPrint", nothing,
     [](ActionTest &t) {
         // The count is asserted first, because taking the first entry of an empty list is not
         // allowed.
         ASSERT_EQ(t.shown.size(), 1);
         EXPECT_TRUE(t.shown.first().startsWith("QPrintPreviewDialog|"));
     }},
    {"actionClearRecentFiles", [](ActionTest &t) { t.w()->recentFiles = QStringList{t.home + "/x.surf"}; },
     [](ActionTest &t) { EXPECT_TRUE(t.w()->recentFiles.isEmpty()); }},
    {"actionClose", nothing, [](ActionTest &t) { EXPECT_FALSE(t.w()->isVisible()); }},
    // View menu
    {"actionStartPosition",
     [](ActionTest &t) {
         // The grid is both turned and scaled, so a command that resets just one of the two fails.
         t.grid->rotateX(0.3f);
         t.grid->scale(2);
     },
     [](ActionTest &t) {
         expectPlacement(Transform(), t.grid);
         EXPECT_FLOAT_EQ(t.grid->transform->scale, 1.0f);
     }},
    {"actionViewPoint", [](ActionTest &t) { t.grid->setFaceMode(faceSurface); },
     [](ActionTest &t) { t.expectLook(true, 0, faceSurface); }},
    {"actionViewContourEdges", [](ActionTest &t) { t.grid->setFaceMode(faceSurface); },
     [](ActionTest &t) { t.expectLook(false, 1, faceSurface); }},
    {"actionViewSurfaceEdges", nothing, [](ActionTest &t) { t.expectLook(false, 2, faceNormal); }},
    {"actionViewFacesNormal", pointsOverSurface, [](ActionTest &t) { t.expectLook(true, 0, faceNormal); }},
    {"actionViewFacesSurface", nothing, [](ActionTest &t) { t.expectLook(false, 0, faceSurface); }},
    {"actionViewFacesHidden", nothing, [](ActionTest &t) { t.expectLook(false, 0, faceHidden); }},
    {"actionViewFacesMaterial", nothing, [](ActionTest &t) { t.expectLook(false, 0, faceMaterial); }},
    {"actionViewFacesFunction", nothing, [](ActionTest &t) { t.expectLook(false, 0, faceFunction); }},
    {"actionViewIsoIntersect", nothing,
     [](ActionTest &t) {
         // Both panels are checked, as the two intersect actions would otherwise pass with each
         // other's command.
         EXPECT_NE(t.w()->ui.isoControl, nullptr);
         EXPECT_EQ(t.w()->ui.intersectControl, nullptr);
     }},
    {"actionViewCubeIntersect", nothing,
     [](ActionTest &t) {
         EXPECT_NE(t.w()->ui.intersectControl, nullptr);
         EXPECT_EQ(t.w()->ui.isoControl, nullptr);
     }},
    {"actionViewColorLines", nothing, [](ActionTest &t) { EXPECT_TRUE(t.grid->showColorLines()); }},
    {"actionViewTransparent", nothing, [](ActionTest &t) { EXPECT_NE(t.w()->ui.opacityControl, nullptr); }},
    {"actionShowAxes", nothing, [](ActionTest &t) { EXPECT_TRUE(t.grid->viewState.showAxes); }},
    {"actionViewBoundingBox", nothing, [](ActionTest &t) { EXPECT_TRUE(t.grid->viewState.showBoundingBox); }},
    {"actionViewInnerEdges", nothing, [](ActionTest &t) { EXPECT_TRUE(t.grid->viewState.showInnerEdges); }},
    {"actionMoveCenter",
     [](ActionTest &t) {
         t.grid->rotateX(0.4f);
         t.grid->moveX(0.5f);
         // Taken after the turn and the move, so it holds the rotation that centring must keep.
         t.setExpected(*t.grid->transform);
     },
     [](ActionTest &t) {
         // Centred, and turned as before.
         EXPECT_NEAR(centreFromViewCentre(t.grid), 0, 1e-5);
         // Entries 0 to 11 hold the turn and scale. The translation after them is left out, since
         // centring is meant to change it.
         for (int k = 0; k < 12; ++k)
             EXPECT_NEAR(t.grid->transform->matrix[k], t.expected.matrix[k], 1e-6) << k;
     }},
    {"actionRotateX", [](ActionTest &t) { t.setExpected(t.after([](Transform &m) { m.rotateX(quarterTurn); })); },
     [](ActionTest &t) { t.expectExpected(1); }},
    {"actionRotateY", [](ActionTest &t) { t.setExpected(t.after([](Transform &m) { m.rotateY(quarterTurn); })); },
     [](ActionTest &t) { t.expectExpected(1); }},
    {"actionRotateZ", [](ActionTest &t) { t.setExpected(t.after([](Transform &m) { m.rotateZ(quarterTurn); })); },
     [](ActionTest &t) { t.expectExpected(1); }},
    {"actionShowIn3D", nothing,
     [](ActionTest &t) {
         EXPECT_TRUE(t.grid->viewState.showIn3D);
         EXPECT_NE(t.w()->ui.stereo3DControl, nullptr);
     }},
    {"actionShowFullScreen", nothing, [](ActionTest &t) { EXPECT_TRUE(t.w()->windowState() & Qt::WindowFullScreen); }},
    // The ruler is reset when its action is switched off.
    {"actionRuler",
     [](ActionTest &t) {
         // trigger() flips a checkable action, so it has to be on beforehand for the trigger to
         // switch it off.
         t.w()->ui.actionRuler->setChecked(true);
         t.pickVertex(t.grid, 1);
         // A second pick is set as well, so the reset has both ends of a measurement to clear.
         t.grid->secondZoneKind = 1;
         t.grid->secondZone = 0;
         t.grid->secondElement = 2;
     },
     [](ActionTest &t) {
         EXPECT_EQ(t.grid->pickZoneKind, -1);
         EXPECT_EQ(t.grid->secondZoneKind, -1);
     }},
    {"actionZoomIn", [](ActionTest &t) { t.setExpected(t.after([](Transform &m) { m.scaleBy(1.1f); })); },
     [](ActionTest &t) { t.expectExpected(0); }},
    {"actionZoomOut", [](ActionTest &t) { t.setExpected(t.after([](Transform &m) { m.scaleBy(0.9f); })); },
     [](ActionTest &t) { t.expectExpected(0); }},
    // Operations menu
    {"actionCloneFullModel", nothing,
     [](ActionTest &t) {
         ASSERT_EQ(t.v()->models.count(), 3);
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[4], 16);
         EXPECT_EQ(t.active()->vertexFunctionNames, QStringList{"x"});
     }},
    {"actionCloneSelectionIntoModel", [](ActionTest &t) { t.select({0, 1}); },
     [](ActionTest &t) {
         ASSERT_EQ(t.v()->models.count(), 3);
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[4], 2);
     }},
    {"actionCloneVisibleIntoModel",
     [](ActionTest &t) {
         // Two cells are selected but three are visible, so a clone that went by the selection
         // would show 2 instead of 3.
         t.select({0, 1});
         t.mesh()->visibleCells = meshtest::byteTable(*t.mesh(), {{4, {0, 1, 2}}});
     },
     [](ActionTest &t) {
         ASSERT_EQ(t.v()->models.count(), 3);
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[4], 3);
     }},
    {"actionMassSelect", nothing, [](ActionTest &t) { EXPECT_TRUE(t.v()->massSelectMode); }},
    {"actionSplice", nothing, [](ActionTest &t) { EXPECT_TRUE(t.wasShown("QInputDialog", "Change Eps")); }},
    {"actionFMZCM", nothing, [](ActionTest &t) { EXPECT_NE(t.mesh()->cellMaterials, nullptr); }},
    {"actionEditPoint", [](ActionTest &t) { t.pickVertex(t.grid, 6); },
     [](ActionTest &t) { EXPECT_NE(t.w()->ui.pointControl, nullptr); }},
    {"actionFindBorderEdges", nothing, [](ActionTest &t) { EXPECT_NE(t.mesh()->borderEdges, nullptr); }},
    {"actionFindBorderMaterialEdges", nothing,
     [](ActionTest &t) { EXPECT_TRUE(t.wasShown("QInputDialog", "Select material")); }},
    // Both models go to the picked vertex (2, 1) of the active one.
    {"actionMoveAllToSelect",
     [](ActionTest &t) {
         // The second grid is the active one and has 3 x 3 points, so vertex 5 = 2 + 1 * 3 lies at
         // (2, 1).
         t.pickVertex(t.addSecondGrid(), 5);
     },
     [](ActionTest &t) {
         EXPECT_NEAR(fromViewCentre(t.grid, 2, 1, 0), 0, 1e-5);
         EXPECT_NEAR(fromViewCentre(t.active(), 2, 1, 0), 0, 1e-5);
     }},
    {"actionTransformAllAsActive", [](ActionTest &t) { t.addSecondGrid()->rotateX(0.4f); },
     [](ActionTest &t) { expectPlacement(*t.active()->transform, t.grid); }},
    {"action6CellFuncsTo2VertFuncs",
     [](ActionTest &t) {
         MeshClass *triangle = meshtest::makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release();
         meshtest::setCellFunctions(*triangle, 3, {{1, 2, 3, 4, 5, 6}});
         // The names are set on the model after it is added and number six like the functions.
         // None of them may reappear in the result, which gets names of its own.
         t.add({triangle})->cellFunctionNames = QStringList{"a", "b", "c", "d", "e", "f"};
     },
     [](ActionTest &t) { EXPECT_EQ(t.active()->vertexFunctionNames, QStringList({"CellFunc0", "CellFunc1"})); }},
    {"actionCreateSurface",
     [](ActionTest &t) {
         t.add({meshtest::makeMesh(meshtest::blockPoints(1, 1, 1), meshtest::blockHexahedra(1, 1, 1)).release()});
     },
     [](ActionTest &t) {
         // The scene, the grid, the block and its new surface make 4. The block is a single
         // hexahedron, so the surface has six quadrilaterals.
         ASSERT_EQ(t.v()->models.count(), 4);
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[4], 6);
     }},
    // A hexahedron collapsed onto four corners becomes a tetrahedron.
    {"actionTopologyMergeVertices",
     [](ActionTest &t) {
         // The eight corners name just four different points: 2 occurs twice and 3 four times.
         t.add({meshtest::makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{108, {0, 1, 2, 2, 3, 3, 3, 3}}})
                    .release()});
     },
     [](ActionTest &t) {
         ASSERT_EQ(t.v()->models.count(), 4);
         // Both codes are checked, so the tetrahedron has to replace the hexahedron and not stand
         // beside it.
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[101], 1);
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[108], 0);
     }},
    {"actionGridToMesh", [](ActionTest &t) { t.add({}, {gridtest::makeGrid({3, 3, 1}).release()}); },
     [](ActionTest &t) {
         ASSERT_EQ(t.v()->models.count(), 4);
         ASSERT_EQ(t.active()->meshes.size(), 1);
         // 3 x 3 x 1 nodes form one flat layer of 2 x 2 cells, hence four quadrilaterals.
         EXPECT_EQ(t.active()->meshes.at(0)->cellCount[4], 4);
     }},
    // Options and Help menus
    {"actionModelInfo", nothing, [](ActionTest &t) { EXPECT_TRUE(t.wasShown("QMessageBox", "Model: grid")); }},
    {"actionPreferences", nothing, [](ActionTest &t) { EXPECT_TRUE(t.wasShown("ConfigDialog", "Config Dialog")); }},
    {"actionAbout", nothing, [](ActionTest &t) { EXPECT_TRUE(t.wasShown("QMessageBox", t.w()->aboutTitle())); }},
    // In no menu
    {"actionLitePoint", [](ActionTest &t) { t.grid->setFaceMode(faceSurface); },
     [](ActionTest &t) { t.expectLook(true, 0, faceNone); }},
    {"actionLiteEdges", [](ActionTest &t) { t.grid->setFaceMode(faceSurface); },
     [](ActionTest &t) { t.expectLook(false, 1, faceNone); }},
    {"actionLiteFaces", pointsOverSurface,
     [](ActionTest &t) { t.expectLook(false, 0, faceNormal); }},
    {"actionRescale", [](ActionTest &t) { t.grid->rotateY(0.7f); },
     [](ActionTest &t) {
         expectPlacement(t.fitted(), t.grid);
         // This command and the XY plane leave the same placement. The signal tells them apart:
         // none here, one there.
         EXPECT_EQ(t.turns, 0);
     }},
    {"actionSetPlaneXY", [](ActionTest &t) { t.grid->rotateY(0.7f); },
     [](ActionTest &t) {
         expectPlacement(t.fitted(), t.grid);
         EXPECT_EQ(t.turns, 1);
     }},
    {"actionSetPlaneXZ", nothing,
     [](ActionTest &t) {
         Transform expected = t.fitted();
         expected.rotateX(halfTurn);
         expectPlacement(expected, t.grid);
     }},
    {"actionSetPlaneYZ", nothing,
     [](ActionTest &t) {
         Transform expected = t.fitted();
         // Turns about different axes do not commute, so Z has to come before X here as in the
         // command.
         expected.rotateZ(halfTurn);
         expected.rotateX(halfTurn);
         expectPlacement(expected, t.grid);
     }},
    {"actionChangeBackgroundColor", [](ActionTest &t) { t.prompts.colour = QColor(0x12, 0x34, 0x56); },
     [](ActionTest &t) { EXPECT_EQ(t.v()->settings.colors.background, "#123456"); }},
    {"actionMassSelectCheck", nothing, [](ActionTest &t) { EXPECT_TRUE(t.mesh()->massSelect); }},
    {"actionMassSelectClean", [](ActionTest &t) { t.select({3}); },
     [](ActionTest &t) { EXPECT_FALSE(t.mesh()->isSelected(4, 3)); }},
    {"actionEditSelectMaterial", [](ActionTest &t) { t.select({3}); },
     [](ActionTest &t) { EXPECT_TRUE(t.wasShown("QInputDialog", "Change Materil Number")); }},
    // Connected to nothing: the grid and the window stay as they were.
    {"actionViewGradient", nothing,
     [](ActionTest &t) {
         // An action without a command has no effect of its own to look for, so the row checks
         // that windows, models, panels and look are unchanged.
         EXPECT_TRUE(t.shown.isEmpty());
         EXPECT_EQ(t.v()->models.count(), 2);
         EXPECT_EQ(t.w()->ui.gradientControl, nullptr);
         t.expectLook(false, 0, faceNormal);
     }},
};

// GoogleTest finds this through the namespace of ActionRow and prints the action name for a
// failing row; otherwise it would dump the bytes of the struct.
void PrintTo(const ActionRow &row, std::ostream *os)
{
    *os << row.action;
}

// ActionTest already derives from the GoogleTest base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ActionRowTest : public ActionTest, public ::testing::WithParamInterface<ActionRow>
{
};

TEST_P(ActionRowTest, TriggersItsCommand)
{
    const ActionRow &row = GetParam();
    QAction *action = window->findChild<QAction *>(QString::fromLatin1(row.action));
    // Asserted so that a misspelt name ends this row with a message instead of using a null
    // pointer below.
    ASSERT_NE(action, nullptr) << row.action;
    // The setup comes before the action is enabled, as changing models or picks may alter what the
    // window enables.
    row.setup(*this);
    // Whether an action is enabled is the bars' business, tested with them.
    action->setEnabled(true);
    // trigger() does nothing on a disabled action, which is why it was enabled first.
    action->trigger();
    // Lets queued events run, so that work put off by the command is done before the check looks
    // at its result.
    QCoreApplication::processEvents();
    row.ran(*this);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionRowTest, ::testing::ValuesIn(rows),
                         orvix::test::NameBy<&ActionRow::action>());

// The table holds every action of the window, each once.
TEST_F(ActionTest, EveryActionHasItsRow)
{
    std::set<QString> listed, present;
    for (const ActionRow &row : rows)
        EXPECT_TRUE(listed.insert(QString::fromLatin1(row.action)).second) << row.action;
    // The search covers all descendants of the window, so actions that are in no menu are found as
    // well.
    for (const QAction *a : window->findChildren<QAction *>(QRegularExpression("^action")))
        present.insert(a->objectName());
    // Equality works both ways: a new action without a row fails, and so does a row whose action
    // is gone.
    EXPECT_EQ(listed, present);
}

}  // namespace
