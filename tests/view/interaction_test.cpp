// Mouse, wheel and drop input of the view and its navigation commands.
#include "view/viewcommands_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <cmath>
#include <functional>
#include <set>

#include "panels/intersectcontrol.h"
#include "common/casename.h"

using namespace orvix::test;

namespace {

// Supplies the helpers for tests that work in pixels: reading the selection back, aiming between
// grid lines, and comparing placements.
class InteractionTest : public ViewCommandsFixture
{
protected:
    // The cells (i, j) of an n x n grid that are selected.
    static std::set<int> selected(const ModelClass *m)
    {
        // Cells are returned as flat numbers, row times n plus column: in a 6 x 6 grid, cell (1,
        // 1) is 7.
        std::set<int> cells;
        const MeshClass *mesh = m->meshes.at(0);
        for (int k = 0; k < mesh->cellCount[4]; ++k)
            if (mesh->isSelected(4, k))
                cells.insert(k);
        return cells;
    }

    // A pixel halfway between grid lines a and b along x (or y).
    static double between(const ModelClass *m, bool alongX, double a, double b)
    {
        // The other coordinate is held at 0, so the result is a usable screen column or row only
        // while the grid faces the viewer unturned.
        const QPointF p = alongX ? projected(m, a, 0, 0) : projected(m, 0, a, 0);
        const QPointF q = alongX ? projected(m, b, 0, 0) : projected(m, 0, b, 0);
        return alongX ? std::round((p.x() + q.x()) / 2) : std::round((p.y() + q.y()) / 2);
    }

    static void expectMatrix(const Transform &expected, const Transform &actual, const char *what)
    {
        // Compares element by element with a small tolerance, because the expected matrix is built
        // through a separate chain of float operations. A failure names the element.
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(expected.matrix[k], actual.matrix[k], 1e-5) << what << " element " << k;
    }
};

// The band spans grid columns 1..4 and rows 0..2 (the lower half on screen),
// so a wrong corner order or an unflipped row picks other cells.
TEST_F(InteractionTest, RubberBandSelectsTheCellsUnderItAndTheRightButtonDeselects)
{
    ModelClass *m = addGrid(6);
    view()->massSelectCheckClick(true);
    window->ui.actionMassSelect->setChecked(true);
    view()->massSelectClick(true);
    // The corners fall at about (0.75, 2.25) and (4.25, -0.25) in grid units. Keeping them off the
    // grid lines means pixel rounding cannot move a vertex in or out of the band.
    const QPointF from(between(m, true, 0.5, 1), between(m, false, 2.5, 2));
    const QPointF to(between(m, true, 4, 4.5), between(m, false, -0.5, 0));
    drag(view(), from, to, Qt::LeftButton);
    // The band encloses vertex columns 1 to 4 and rows 0 to 2, hence the cells of columns 1 to 3
    // in rows 0 and 1. Flat, these are 1, 2, 3, 7, 8 and 9.
    std::set<int> expected;
    for (int j = 0; j < 2; ++j)
        for (int i = 1; i < 4; ++i)
            expected.insert(j * 6 + i);
    EXPECT_EQ(selected(m), expected);
    EXPECT_TRUE(view()->massSelectMode);
    EXPECT_TRUE(window->ui.actionMassSelectClean->isEnabled());
    EXPECT_TRUE(window->ui.actionEditSelectMaterial->isEnabled());

    // Cells 1 and 2 of row 0 again, with the right button.
    const QPointF from2(between(m, true, 0.5, 1), between(m, false, 1, 1.5));
    // This band encloses vertex columns 1 to 3 and rows 0 and 1, so only cells 1 and 2 lie wholly
    // inside. Cell 3 is cut by the right edge and stays selected.
    const QPointF to2(between(m, true, 3, 3.5), between(m, false, -0.5, 0));
    drag(view(), from2, to2, Qt::RightButton);
    EXPECT_EQ(selected(m), (std::set<int>{3, 7, 8, 9}));

    // A band beside the grid holds no vertex and ends the selection mode.
    drag(view(), QPointF(2, 2), QPointF(6, 6), Qt::LeftButton);
    // Leaving the mode also has to release the button in the window, while the cells already
    // selected are kept.
    EXPECT_FALSE(view()->massSelectMode);
    EXPECT_FALSE(window->ui.actionMassSelect->isChecked());
    EXPECT_EQ(selected(m), (std::set<int>{3, 7, 8, 9}));
}

// A drag by (dx, dy) pixels with the given buttons, and what it does to a
// placement t in a widget whose shorter side is s.
struct DragCase {
    const char *name;
    Qt::MouseButtons held;
    int dx, dy;
    // Applies the expected change to a copy of the starting placement, so each case states its own
    // arithmetic independently of the view.
    std::function<void(Transform &, float s)> expected;
};

// Runs each button combination on two grids of different size, which have to end with the same
// placement.
class DragTest : public InteractionTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(DragTest, MovesEveryModelAlike)
{
    const DragCase c = GetParam();
    ModelClass *a = addGrid(4);
    ModelClass *b = addGrid(2);
    // Gives both models one common placement first. Without it the two grids could start apart,
    // and a single expected matrix would not fit both.
    view()->transformAll();
    Transform expected = *a->transform;
    // The shorter side spans 2 units, from -1 to 1, so one pixel is worth 2 / s. In a 400-pixel
    // side, 30 pixels move a model by 0.15.
    const float s = float(std::min(view()->width(), view()->height()));
    c.expected(expected, s);
    // Off the centre, so that a sweep about it has an angle.
    const QPointF from(view()->width() / 2 + 40, view()->height() / 2 + 10);
    drag(view(), from, from + QPointF(c.dx, c.dy), c.held);
    expectMatrix(expected, *a->transform, c.name);
    expectMatrix(expected, *b->transform, c.name);
}

const double pi = 3.14159265358979323846;

// The cases cover turning, moving, zooming both ways and sweeping. For the zooms the expected
// factor depends on the vertical direction alone; the horizontal 5 pixels and the length 9 do not
// enter it.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DragTest,
    ::testing::Values(
        DragCase{"left turns about X and Y", Qt::LeftButton, 12, -7,
                 [](Transform &t, float) {
                     // Vertical travel turns about X and horizontal travel about Y, at pi/360
                     // radians or half a degree per pixel: 12 pixels make 6 degrees.
                     t.rotateX(float(-7 * (-pi) / 360.0));
                     t.rotateY(float(12 * (-pi) / 360.0));
                 }},
        DragCase{"right moves", Qt::RightButton, 30, 20,
                 [](Transform &t, float s) {
                     t.moveX(2.0f * 30 / s);
                     // Widget y grows downwards and the view's y upwards, hence the minus:
                     // dragging 20 pixels down lowers the model.
                     t.moveY(-2.0f * 20 / s);
                 }},
        DragCase{"both down zooms in", Qt::LeftButton | Qt::RightButton, 5, 9,
                 [](Transform &t, float) { t.scaleBy(1.02f); }},
        DragCase{"both up zooms out", Qt::LeftButton | Qt::RightButton, 0, -9,
                 [](Transform &t, float) { t.scaleBy(0.98f); }},
        DragCase{"middle sweeps about the centre", Qt::MiddleButton, 0, 40,
                 [](Transform &t, float) {
                     // From (40, 10) to (40, 50) about the centre.
                     const float l = std::sqrt(40.0f * 40 + 10 * 10), c = std::sqrt(40.0f * 40 + 50 * 50);
                     // The dot product is 40 * 40 + 10 * 50 = 2100 and the lengths are about 41.2
                     // and 64.0, which gives roughly 0.65 radians or 37 degrees.
                     float angle = std::acos((40.0f * 40 + 10.0f * 50) / (l * c));
                     // acos yields no direction, so the sign comes from the cross product. Here it
                     // is 400 - 2000 = -1600, and the angle stays positive.
                     if (10.0f * 40 - 40.0f * 50 > 0)
                         angle = -angle;
                     t.rotateZ(angle);
                 }}),
    orvix::test::NameBy<&DragCase::name>());

// One zoom step per wheel event, whatever its size; a part step none.
struct WheelCase {
    int delta;
    float factor;
};

// Sends a single wheel event to a fresh grid and compares the scale before and after.
class WheelTest : public InteractionTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(WheelTest, OneStepPerEvent)
{
    ModelClass *m = addGrid(4);
    const float before = m->transform->scale;
    wheel(view(), GetParam().delta);
    // The factor is relative to the current scale. In and out are not inverses: 1.1 followed by
    // 0.9 leaves 0.99 of the start.
    EXPECT_FLOAT_EQ(m->transform->scale, before * GetParam().factor);
}

// Qt reports 120 for a usual wheel notch. 240 in one event still gives 1.1 and not 1.21, and half
// a notch in either direction leaves the scale alone.
INSTANTIATE_TEST_SUITE_P(Deltas, WheelTest,
                         ::testing::Values(WheelCase{60, 1.0f}, WheelCase{120, 1.1f}, WheelCase{240, 1.1f},
                                           WheelCase{-120, 0.9f}, WheelCase{-60, 1.0f}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("delta", c.delta);
    });

// A release picks only when the pointer did not move, by the modifiers.
struct PickCase {
    Qt::KeyboardModifiers keys;
    bool moved;
    int mode;  // the pick mode afterwards, -1 for none
};

// Checks which modifier picks what on a 4 x 4 grid, and that a moved pointer suppresses the pick.
class ModifierPickTest : public InteractionTest, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(ModifierPickTest, PicksByModifier)
{
    const PickCase c = GetParam();
    ModelClass *m = addGrid(4);
    // Vertex (2, 2), or the middle of cell (1, 1).
    const QPointF at = c.keys == Qt::ControlModifier ? projected(m, 1.5, 1.3, 0) : projected(m, 2, 2, 0);
    // The drag ends exactly on the target, so the release position alone would pick it; the 3
    // pixels of travel are what must prevent that.
    if (c.moved)
        drag(view(), at + QPointF(3, 0), at, Qt::LeftButton, c.keys);
    else
        click(view(), at, Qt::LeftButton, c.keys);
    EXPECT_EQ(m->pickMode, c.mode);
    if (c.mode == 1) {
        EXPECT_EQ(m->pickZoneKind, 1);
        // A grid of 4 cells has 5 vertices in a row, so vertex (2, 2) is number 2 * 5 + 2 = 12.
        EXPECT_EQ(m->pickElement, 2 * 5 + 2);
    }
    // A drag leaves the action as it was.
    if (!c.moved) {
        // The edit command works on a vertex, so a cell pick or an empty result must leave it
        // disabled.
        EXPECT_EQ(window->ui.actionEditPoint->isEnabled(), c.mode == 1);
    }
}

// Shift picks a vertex and Ctrl a cell. Holding both, or neither, picks nothing, and so does Shift
// with a moved pointer.
INSTANTIATE_TEST_SUITE_P(Modifiers, ModifierPickTest,
                         ::testing::Values(PickCase{Qt::ShiftModifier, false, 1}, PickCase{Qt::ControlModifier, false, 2},
                                           PickCase{Qt::ShiftModifier | Qt::ControlModifier, false, -1},
                                           PickCase{Qt::NoModifier, false, -1}, PickCase{Qt::ShiftModifier, true, -1}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(orvix::test::flag(c.keys.testFlag(Qt::ShiftModifier), "Shift"), orvix::test::flag(c.keys.testFlag(Qt::ControlModifier), "Ctrl"), orvix::test::flag(c.keys.testFlag(Qt::AltModifier), "Alt"), c.moved ? "moved" : "still");
    });

// With multi-select on, Ctrl-clicks toggle cells: the left button adds, the
// right button removes, and no single pick is left behind.
TEST_F(InteractionTest, CtrlClicksWithMultiSelectAddAndRemoveCells)
{
    ModelClass *m = addGrid(4);
    // Disabled beforehand, so finding it enabled after the first click shows that the click did
    // it.
    window->ui.actionMassSelectClean->setEnabled(false);
    view()->massSelectCheckClick(true);
    // The point (1.5, 1.3) lies in column 1 of row 1, which is cell 1 * 4 + 1 = 5. Being off the
    // cell's centre, it also stays clear of the diagonal.
    const QPointF cell = projected(m, 1.5, 1.3, 0);
    click(view(), cell, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selected(m), std::set<int>{5});
    EXPECT_EQ(m->pickMode, -1);
    EXPECT_EQ(m->pickZoneKind, -1);
    EXPECT_TRUE(window->ui.actionMassSelectClean->isEnabled());
    // This point lies in column 2 of row 0, cell 2. Cell 5 has to stay selected, since clicks add
    // up in this mode.
    click(view(), projected(m, 2.5, 0.3, 0), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selected(m), (std::set<int>{2, 5}));
    click(view(), cell, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(selected(m), std::set<int>{2});
}

// Switches on plane editing through its panel, then checks that a right drag shifts the plane by
// the matching distance and that neither the drag nor zooming touches the model.
TEST_F(InteractionTest, WhileTheClipPlaneIsEditedTheMouseMovesOnlyThePlane)
{
    ModelClass *m = addGrid(4);
    window->addIntersectControl();
    auto *box = window->ui.intersectControl->findChild<QCheckBox *>(QStringLiteral("checkBox_clipping_r"));
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    // Without edit mode the drag would move the model, and the checks below would fail for an
    // unrelated reason.
    ASSERT_TRUE(view()->clipEditMode());
    const Transform placement = *m->transform;
    // Both starting values are taken before the drag, because the plane's point is rewritten by
    // it.
    const _DREAL3 point = m->clipPlane->point;
    const float s = float(std::min(view()->width(), view()->height()));
    const QPointF from(100, 100);
    drag(view(), from, from + QPointF(20, 10), Qt::RightButton);
    expectMatrix(placement, *m->transform, "model after a right drag");
    // Pixels become view units through 2 / s, then model units through division by the model's
    // scale. With s = 400 and scale 0.5, 20 pixels shift the point by 0.2.
    EXPECT_NEAR(m->clipPlane->point.x, point.x + 2.0 * 20 / s / placement.scale, 1e-5);
    EXPECT_NEAR(m->clipPlane->point.y, point.y - 2.0 * 10 / s / placement.scale, 1e-5);
    // The edit is folded into the point: the plane's own matrix is plain again,
    // and the panel shows the new plane.
    expectMatrix(Transform(), *m->clipPlane->transform, "plane matrix");
    EXPECT_EQ(window->ui.intersectControl->ui->lineEdit_point->text(),
              IntersectControl::pointText(m->clipPlane->point));
    // Zooming by wheel and by command must both be ignored while the plane is being edited.
    wheel(view(), 120);
    view()->zoomIn();
    EXPECT_FLOAT_EQ(m->transform->scale, placement.scale);
}

TEST_F(InteractionTest, ADroppedFolderOpensItsFilesInNameOrderButNotItsSubfolders)
{
    const QString folder = home + "/drop";
    QDir().mkpath(folder + "/inner");
    // b.surf is written before a.surf, so the order of creation differs from the name order
    // expected below.
    writeTriangle(folder + "/b.surf");
    writeTriangle(folder + "/a.surf", 2);
    writeTriangle(folder + "/inner/c.surf");
    const QString single = writeTriangle(home + "/single.surf");
    QMimeData mime;
    // The folder comes first in the list, so its files must be opened ahead of the single one;
    // sorting applies within the folder.
    mime.setUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(single)});

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view(), &drop);
    // Opening is deferred until after the drop handler, so the queued work has to run before the
    // models are counted.
    QCoreApplication::processEvents();
    // The scene always holds slot 0, so three opened files make four entries. A fifth would mean
    // that inner/c.surf had been opened too.
    ASSERT_EQ(view()->models.count(), 4);
    EXPECT_EQ(view()->models.at(1)->name, "a.surf");
    EXPECT_EQ(view()->models.at(2)->name, "b.surf");
    EXPECT_EQ(view()->models.at(3)->name, "single.surf");
    EXPECT_EQ(window->lastFile, single);
    // The last file opened sets the remembered folder, which is therefore the home folder and not
    // the dropped one.
    EXPECT_EQ(window->lastFolder, home);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The drop handler returns before anything is opened, so a failure's modal
// box never runs inside the drag-and-drop exchange; every drop of a file
// that cannot be opened then gets its own box.
TEST_F(InteractionTest, DropsAreOpenedAfterTheHandlerReturnedAndEachFailureIsShown)
{
    const QString unsupported = home + "/notes.txt";
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // path exists and only its type can be refused.
    QFile(unsupported).open(QIODevice::WriteOnly);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(unsupported)});
    // The same file is dropped twice, so a view that reported a repeated failure only once would
    // fail in the second round.
    for (int round = 1; round <= 2; ++round) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &drop);
        // At this point only the boxes of earlier rounds may exist: none in round 1, one in round
        // 2.
        EXPECT_EQ(prompts.messages.size(), round - 1) << "opened inside the drop handler";
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.messages.size(), round);
        EXPECT_EQ(prompts.messages.last(), unsupported + ": Error filetype.");
    }
    // Neither failed drop may leave an entry behind; the scene is still alone.
    EXPECT_EQ(view()->models.count(), 1);
}

TEST_F(InteractionTest, ADragOfPlainTextIsRefused)
{
    QMimeData mime;
    mime.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first, so it can be true afterwards only if the view accepts the event.
    enter.setAccepted(false);
    QApplication::sendEvent(view(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(InteractionTest, RescaleFitsAModelWithoutExtentAtScaleOne)
{
    ModelClass *m = quadGrid(1);
    MeshClass *mesh = m->meshes.at(0);
    // Collapses every vertex onto the origin before the model is added, so its extent is zero and
    // a scale of size over extent would divide by zero.
    for (int k = 0; k < mesh->CountOfVertices; ++k)
        mesh->xyz[k] = {0, 0, 0};
    ASSERT_EQ(addToView(view(), m), 0);
    view()->rescaleModel();
    EXPECT_FLOAT_EQ(m->transform->scale, 1.0f);
    // One infinite or NaN element would spoil every later transform, so the whole matrix is
    // checked and not the scale alone.
    for (float v : m->transform->matrix)
        EXPECT_TRUE(std::isfinite(v));
}

// With the scene current there is no active model to copy from, so the first loaded one serves as
// the source.
TEST_F(InteractionTest, TransformAllWithTheSceneActiveCopiesModelOne)
{
    ModelClass *a = addGrid(4);
    ModelClass *b = addGrid(2);
    // Turning the two grids about different axes makes their placements differ, so the final match
    // can only come from copying.
    a->rotateX(0.3f);
    b->rotateY(1.1f);
    view()->models.setCurrent(0);
    view()->transformAll();
    expectMatrix(*a->transform, *b->transform, "second model");
}

TEST_F(InteractionTest, CentringGoesToThePickedVertexOrTheModelCentre)
{
    ModelClass *m = addGrid(4);
    // The model is turned first, so centring has to take its rotation into account and not merely
    // subtract the centre.
    m->rotateX(0.4f);
    view()->moveCenter();
    EXPECT_NEAR(fromViewCentre(m, m->center[0], m->center[1], m->center[2]), 0, 1e-5);
    click(view(), projected(m, 1, 3, 0), Qt::LeftButton, Qt::ShiftModifier);
    // Vertex (1, 3) is number 3 * 5 + 1 = 16. The assertion confirms the click hit it before its
    // centring is tested.
    ASSERT_EQ(m->pickElement, 3 * 5 + 1);
    view()->moveCenter();
    EXPECT_NEAR(fromViewCentre(m, 1, 3, 0), 0, 1e-5);
    // A pick that no longer fits the model centres on the model instead.
    m->pickElement = 1000;
    view()->moveCenter();
    EXPECT_NEAR(fromViewCentre(m, m->center[0], m->center[1], m->center[2]), 0, 1e-5);
}

TEST_F(InteractionTest, MoveAllToThePickPutsItAtTheCentreOfEveryModel)
{
    ModelClass *a = addGrid(4);
    ModelClass *b = addGrid(2);
    view()->transformAll();
    // The second grid has a vertex at (2, 0, 0), its lower right corner, while in the first grid
    // the same coordinates lie in the middle of an edge.
    click(view(), projected(b, 2, 0, 0), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(b->pickMode, 1);
    EXPECT_TRUE(window->ui.actionMoveAllToSelect->isEnabled());
    view()->moveAllCenter();
    // The first grid has no pick of its own, so it must be moved by the coordinates picked in the
    // other one.
    EXPECT_NEAR(fromViewCentre(a, 2, 0, 0), 0, 1e-5);
    EXPECT_NEAR(fromViewCentre(b, 2, 0, 0), 0, 1e-5);
}

// Every navigation and display command with only the scene loaded (the
// full bars reach them): nothing happens and nothing breaks.
TEST_F(InteractionTest, CommandsWithOnlyTheSceneDoNothing)
{
    using Slot = void (GLWidget::*)();
    // The member pointers share one signature, so a single loop can call them all. Commands that
    // take an argument are called separately below.
    const Slot commands[] = {
        &GLWidget::rotateXY, &GLWidget::rotateXZ, &GLWidget::rotateYZ, &GLWidget::setPlaneXY,
        &GLWidget::setPlaneXZ, &GLWidget::setPlaneYZ, &GLWidget::rescaleModel, &GLWidget::moveCenter,
        &GLWidget::moveAllCenter, &GLWidget::transformAll, &GLWidget::startPosition, &GLWidget::zoomIn,
        &GLWidget::zoomOut, &GLWidget::changeShowIn3D, &GLWidget::changeLightPoints, &GLWidget::changeLightEdges,
        &GLWidget::changeLightFaces, &GLWidget::changeViewEdgesContour, &GLWidget::changeViewEdgesSurface,
        &GLWidget::changeViewFacesNormal, &GLWidget::changeViewFacesSurface, &GLWidget::changeViewFacesHidden,
        &GLWidget::changeViewFacesMaterial, &GLWidget::changeViewFacesFunction, &GLWidget::changeViewIso,
        &GLWidget::changeViewCubeIntersect, &GLWidget::changeViewColorLines, &GLWidget::changeViewBBox,
        &GLWidget::rulerClick, &GLWidget::changeViewInnerEdges, &GLWidget::changeShowAxes, &GLWidget::reproject,
    };
    for (Slot slot : commands)
        (view()->*slot)();
    // Toggles are run both ways, since switching off takes its own path through the view.
    for (bool on : {true, false}) {
        view()->changeViewPoint(on);
        view()->changeViewTransparent(on);
        view()->massSelectCheckClick(on);
    }
    view()->changeOpacity(100);
    view()->addXYZRotation(0.1f, 0.2f, 0.3f);
    view()->addXYmove(0.1f, 0.1f);
    // Mouse input has to cope as well: a drag, a picking click and a wheel step all arrive with no
    // model to act on.
    drag(view(), QPointF(10, 10), QPointF(30, 40), Qt::LeftButton);
    click(view(), QPointF(20, 20), Qt::LeftButton, Qt::ShiftModifier);
    wheel(view(), 120);
    EXPECT_EQ(view()->models.count(), 1);
    // The panel pointers are still null, so none of the commands above opened a panel for a model
    // that is not there.
    EXPECT_EQ(window->ui.materialsControl, nullptr);
    EXPECT_EQ(window->ui.isoControl, nullptr);
    EXPECT_EQ(window->ui.stereo3DControl, nullptr);
}

// Counts the rotation signal for turns by zero: the single-axis calls stay silent, while the
// three-axis call reports.
TEST_F(InteractionTest, ZeroTurnsNeitherSignalNorRepaint)
{
    addGrid(2);
    int emitted = 0;
    QObject::connect(view(), &GLWidget::RotationChanged, [&emitted] { ++emitted; });
    view()->addXRotation(0);
    view()->addZRotation(0);
    EXPECT_EQ(emitted, 0);
    view()->addXYZRotation(0, 0, 0);
    // The three-axis call emits once even when all angles are zero. This also proves that the
    // connection works, so the earlier count of 0 means something.
    EXPECT_EQ(emitted, 1);
}

}  // namespace
