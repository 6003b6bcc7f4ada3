// The display-mode commands and the panels that follow them.
#include "view/viewcommands_fixture.h"

#include <QAction>
#include <QActionGroup>
#include <QStatusBar>

#include <cstdlib>

#include "model/colorscale.h"
#include "common/casename.h"

using namespace orvix::test;

namespace {

// Drives the view's display-mode commands, through menu actions or the view's own slots, and
// checks that the model's state, the checked actions and the panel pointers in window->ui agree
// afterwards. The fixture supplies the window, and addGrid puts into it the model that the
// commands act on. Tests that switch faces on start from another face mode, because repeating the
// mode already shown switches it off. Where an open panel is closed, settle() must run before its
// pointer is read.
class DisplayModesTest : public ViewCommandsFixture
{
protected:
    // A null receiver with this event type delivers every pending deleteLater() at once. No event
    // loop runs between the steps of a test, so an object closed that way would otherwise still
    // exist when the test looks.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Sums over the whole group instead of asking one action, so a different action left checked
    // is caught as well.
    int checkedFaceActions() const
    {
        int n = 0;
        for (QAction *a : window->ui.faceActionGroup->actions())
            n += a->isChecked();
        return n;
    }
};

TEST_F(DisplayModesTest, ViewFacesTwiceSwitchesFacesOff)
{
    ModelClass *m = addGrid(2);
    // Begin in another mode so that the first trigger is a real change to normal faces.
    m->setFaceMode(faceHidden);
    window->ui.actionViewFacesNormal->trigger();
    EXPECT_EQ(m->faceMode(), faceNormal);
    EXPECT_TRUE(window->ui.actionViewFacesNormal->isChecked());
    window->ui.actionViewFacesNormal->trigger();
    EXPECT_EQ(m->faceMode(), faceNone);
    EXPECT_EQ(checkedFaceActions(), 0);
    // Each mesh keeps a face mode of its own, so the model must have passed the change down.
    EXPECT_EQ(m->meshes.at(0)->viewState.faceMode, faceNone);
}

// Which panels a face mode leaves, for a model with and without functions.
struct FaceCase {
    int mode;
    // Decides whether addGrid gives the model function data.
    bool functions;
    // The first four tell whether the panel pointer is non-null, the last whether the colour-lines
    // action is enabled.
    bool materials, function, colorSize, gradient, colorLines;
};

class FacePanelsTest : public DisplayModesTest, public ::testing::WithParamInterface<FaceCase>
{
};

TEST_P(FacePanelsTest, PanelsFollowTheMode)
{
    const FaceCase c = GetParam();
    ModelClass *m = addGrid(2, c.functions);
    // If the model already had the wanted mode, the command could switch it off instead of on.
    m->setFaceMode(faceNone);
    view()->changeViewFaces(c.mode);
    settle();
    const MainWindowUi &ui = window->ui;
    EXPECT_EQ(m->faceMode(), c.mode);
    EXPECT_EQ(ui.materialsControl != nullptr, c.materials);
    EXPECT_EQ(ui.functionControl != nullptr, c.function);
    EXPECT_EQ(ui.colorSizeControl != nullptr, c.colorSize);
    EXPECT_EQ(ui.gradientControl != nullptr, c.gradient);
    EXPECT_EQ(ui.actionViewColorLines->isEnabled(), c.colorLines);
}

// Only two modes bring up panels here: faceMaterial does so with or without functions,
// faceFunction only with them. The last row expects the mode to be set all the same, with no panel
// and no colour lines.
INSTANTIATE_TEST_SUITE_P(
    Modes, FacePanelsTest,
    ::testing::Values(FaceCase{faceNormal, true, false, false, false, false, false},
                      FaceCase{faceSurface, false, false, false, false, false, false},
                      FaceCase{faceHidden, true, false, false, false, false, false},
                      FaceCase{faceMaterial, false, true, false, false, false, false},
                      FaceCase{faceMaterial, true, true, false, false, false, false},
                      FaceCase{faceFunction, true, false, true, true, true, true},
                      FaceCase{faceFunction, false, false, false, false, false, false}),
    [](const auto &info) {
        const auto &c = info.param;
        // The flag belongs in the name because faceMaterial and faceFunction each occur twice, and
        // gtest needs distinct names within a suite.
        return orvix::test::caseName("mode", c.mode, orvix::test::flag(c.functions, "withFunctions"));
    });

TEST_F(DisplayModesTest, LeavingFunctionColoursClosesColourSizeAndGradientButKeepsTheFunctionPanel)
{
    ModelClass *m = addGrid(2, true);
    m->setFaceMode(faceNone);
    view()->changeViewFaces(faceFunction);
    view()->changeViewFaces(faceNormal);
    settle();
    // faceNormal does not open this panel by itself, as the first row of the table above shows,
    // but it leaves one that is already open.
    EXPECT_NE(window->ui.functionControl, nullptr);
    EXPECT_EQ(window->ui.colorSizeControl, nullptr);
    EXPECT_EQ(window->ui.gradientControl, nullptr);
    EXPECT_FALSE(window->ui.actionViewColorLines->isEnabled());
}

TEST_F(DisplayModesTest, AColourScaleWithoutColoursShowsNoGradient)
{
    ModelClass *m = addGrid(2, true);
    m->setFaceMode(faceNone);
    // Must be set before the command, which picks the panels while it changes the mode. The
    // colour-size panel checked below proves that the command got that far and left out only the
    // gradient.
    view()->colorScale.linesWithoutColors = 1;
    view()->changeViewFaces(faceFunction);
    EXPECT_EQ(window->ui.gradientControl, nullptr);
    EXPECT_NE(window->ui.colorSizeControl, nullptr);
}

TEST_F(DisplayModesTest, TheFaceCommandPutsTheStatusMessageBack)
{
    addGrid(2);
    // A message without a timeout stays until it is replaced, so the same text afterwards means it
    // was kept or restored.
    window->ui.statusbar->showMessage("before");
    view()->changeViewFaces(faceHidden);
    EXPECT_EQ(window->ui.statusbar->currentMessage(), "before");
}

TEST_F(DisplayModesTest, IsosurfaceCommandOpensItsPanelAndKeepsTheFaceMode)
{
    ModelClass *m = addGrid(2, true);
    m->setFaceMode(faceHidden);
    window->ui.actionViewIsoIntersect->trigger();
    EXPECT_EQ(m->faceMode(), faceHidden);
    EXPECT_NE(window->ui.isoControl, nullptr);
}

// Contour, then surface, then surface again: 1, 2, 0.
TEST_F(DisplayModesTest, EdgeActionsAreExclusiveAndASecondTriggerSwitchesOff)
{
    ModelClass *m = addGrid(2);
    QAction *contour = window->ui.actionViewContourEdges;
    QAction *surface = window->ui.actionViewSurfaceEdges;
    // Each row is the state after its trigger and builds on the row before, so the order matters:
    // the last expects 0 only because surface edges are already on.
    const struct {
        QAction *action;
        int mode;
        bool contourChecked, surfaceChecked;
    } steps[] = {{contour, 1, true, false}, {surface, 2, false, true}, {surface, 0, false, false}};
    for (const auto &s : steps) {
        s.action->trigger();
        EXPECT_EQ(m->edgeMode(), s.mode);
        EXPECT_EQ(view()->activeEdgeMode(), s.mode);
        EXPECT_EQ(contour->isChecked(), s.contourChecked);
        EXPECT_EQ(surface->isChecked(), s.surfaceChecked);
    }
}

TEST_F(DisplayModesTest, QuickSwitchesShowOneKindEach)
{
    ModelClass *m = addGrid(2);
    // The cases share one model, so each also proves that the kind before it went off: the edges
    // case needs the points of the first case gone.
    const struct {
        void (GLWidget::*slot)();
        bool points;
        int edges, faces;
    } cases[] = {{&GLWidget::changeLightPoints, true, 0, 0},
                 {&GLWidget::changeLightEdges, false, 1, 0},
                 {&GLWidget::changeLightFaces, false, 0, 1}};
    for (const auto &c : cases) {
        (view()->*c.slot)();
        EXPECT_EQ(m->viewState.showPoints, c.points);
        EXPECT_EQ(m->edgeMode(), c.edges);
        EXPECT_EQ(m->faceMode(), c.faces);
    }
}

TEST_F(DisplayModesTest, TransparencyOffMakesEveryModelOpaqueAgain)
{
    ModelClass *a = addGrid(2);
    ModelClass *b = addGrid(2);
    window->ui.actionViewTransparent->trigger();
    ASSERT_TRUE(window->ui.actionViewTransparent->isChecked());
    ASSERT_NE(window->ui.opacityControl, nullptr);
    view()->changeOpacity(100);
    EXPECT_TRUE(b->viewState.transparent);
    // The command takes 0 to 255 while the model holds a fraction: 100 becomes about 0.392. The
    // colour scale keeps the integer.
    EXPECT_NEAR(b->viewState.opacity, 100 / 255.0, 1e-6);
    EXPECT_EQ(view()->colorScale.alpha, 100);
    // The flag is off at 255 even while the action is checked.
    view()->changeOpacity(255);
    EXPECT_FALSE(b->viewState.transparent);
    // Go back below 255 first, or the last checks would pass even if switching off did nothing.
    view()->changeOpacity(100);
    window->ui.actionViewTransparent->trigger();
    settle();
    EXPECT_EQ(window->ui.opacityControl, nullptr);
    EXPECT_EQ(view()->colorScale.alpha, 255);
    EXPECT_FALSE(b->viewState.transparent);
    EXPECT_FALSE(a->viewState.transparent);
}

TEST_F(DisplayModesTest, WithTwoModelsTheAxesAreModelOnes)
{
    ModelClass *a = addGrid(2);
    ModelClass *b = addGrid(2);
    ASSERT_EQ(view()->models.current(), b);
    const bool before = a->viewState.showAxes;
    view()->changeShowAxes();
    // The command changes the first model's axes although the second is current.
    EXPECT_NE(a->viewState.showAxes, before);
    EXPECT_EQ(b->viewState.showAxes, before);
}

TEST_F(DisplayModesTest, BoxAndInnerEdgesReachEveryZone)
{
    ModelClass *m = addGrid(2);
    view()->changeViewBBox();
    view()->changeViewInnerEdges();
    EXPECT_TRUE(m->viewState.showBoundingBox);
    EXPECT_TRUE(m->meshes.at(0)->viewState.showBoundingBox);
    // Compared with the model and not with a fixed value, so it holds whichever way the toggle
    // went.
    EXPECT_EQ(m->meshes.at(0)->viewState.showInnerEdges, m->viewState.showInnerEdges);
}

// Colour lines need the colour-size panel; it is made when missing.
TEST_F(DisplayModesTest, ColourLinesWithoutTheirPanelMakeItFirst)
{
    ModelClass *m = addGrid(2, true);
    m->setFaceMode(faceNone);
    view()->changeViewFaces(faceFunction);
    // Take the panel away while function colours stay on, which is the state the command has to
    // repair.
    window->removeColorSizeControl();
    settle();
    view()->changeViewColorLines();
    EXPECT_TRUE(m->showColorLines());
    EXPECT_NE(window->ui.colorSizeControl, nullptr);
    view()->changeViewColorLines();
    EXPECT_FALSE(m->showColorLines());
}

// Leaving a cut while a cell function is shown takes the cell range; the
// model has no vertex ranges to read.
TEST_F(DisplayModesTest, LeavingACutShowsEveryCellAgainWithoutTheCutPanel)
{
    ModelClass *m = addGrid(2);
    MeshClass *mesh = m->meshes.at(0);
    m->cellFunctionNames << QStringLiteral("c");
    // One cell function with the range 0 to 1: calloc leaves both ends at 0, then the maximum is
    // raised.
    m->cellFunctionMin = static_cast<float *>(std::calloc(1, sizeof(float)));
    m->cellFunctionMax = static_cast<float *>(std::calloc(1, sizeof(float)));
    m->cellFunctionMax[0] = 1;
    m->functionKind = funcCell;
    m->currentFunction = 0;
    mesh->visibleCells = static_cast<char **>(std::calloc(MeshClass::codeCount, sizeof(char *)));
    // Four zeroed flags hide cells 0 to 3 of code 4.
    mesh->visibleCells[4] = static_cast<char *>(std::calloc(4, 1));
    m->viewState.cutState = 2;
    ASSERT_FALSE(mesh->isVisible(4, 0));
    window->ui.actionViewCubeIntersect->trigger();
    EXPECT_EQ(m->viewState.cutState, 0);
    // A null table means no mask, so cell 3, hidden by its flag before, counts as visible again.
    EXPECT_EQ(mesh->visibleCells, nullptr);
    EXPECT_TRUE(mesh->isVisible(4, 3));
    EXPECT_EQ(window->ui.intersectControl, nullptr);
    // Without an applied cut the command opens the panel.
    window->ui.actionViewCubeIntersect->trigger();
    EXPECT_NE(window->ui.intersectControl, nullptr);
}

TEST_F(DisplayModesTest, RulerResetClearsBothEndsUnlessTheRulerIsOn)
{
    ModelClass *m = addGrid(2);
    m->pickZoneKind = m->secondZoneKind = 1;
    m->pickZone = m->secondZone = 0;
    m->pickElement = 1;
    m->secondElement = 2;
    m->pickMode = 1;
    // setChecked() does not emit triggered(), so the test calls the slot itself.
    window->ui.actionRuler->setChecked(true);
    view()->rulerClick();
    EXPECT_EQ(m->pickElement, 1);
    window->ui.actionRuler->setChecked(false);
    view()->rulerClick();
    EXPECT_EQ(m->pickZoneKind, -1);
    EXPECT_EQ(m->pickElement, -1);
    EXPECT_EQ(m->secondElement, -1);
    // The reset clears the picked ends but leaves the pick mode alone.
    EXPECT_EQ(m->pickMode, 1);
}

}  // namespace
