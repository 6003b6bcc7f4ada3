// The view core: projection, status text, settings hand-over, background.
#include "app/orvix_fixture.h"

#include <QAction>
#include <QDockWidget>
#include <QSettings>
#include <QStatusBar>

#include <GL/gl.h>

#include <cstdlib>

#include "model/meshclass.h"
#include "common/casename.h"

using namespace orvix::test;

namespace {

// Adds one helper to the ready window: it paints a frame and reads back the status bar, which is
// how the tests below see the pick and box text.
class ViewCoreTest : public ReadyWindowFixture
{
protected:
    // updateGL paints at once instead of queuing a repaint, so fields changed just before this
    // call are already reflected in the message returned.
    QString status()
    {
        view()->updateGL();
        return window->ui.statusbar->currentMessage();
    }
};

TEST_F(ViewCoreTest, WithOnlyTheSceneTheStatusIsNotWritten)
{
    // The marker text has to survive a full frame; a view that wrote even an empty status would
    // replace it.
    window->ui.statusbar->showMessage("untouched");
    EXPECT_EQ(status(), "untouched");
}

// The orthographic projection keeps the shorter side at [-1, 1].
struct AspectCase {
    // Widget size in pixels, then the half extents the projection should cover: 200 x 400 gives 1
    // across and 2 down, because the height is twice the shorter side.
    int w, h;
    float sx, sy;
};

class OrthographicTest : public ViewCoreTest, public ::testing::WithParamInterface<AspectCase>
{
};

TEST_P(OrthographicTest, ShorterSideSpansOne)
{
    ASSERT_EQ(load(writeTriangle(home + "/a.surf")), 0);
    const AspectCase c = GetParam();
    view()->makeCurrent();
    view()->resize(c.w, c.h);
    view()->makeCurrent();
    // The projection is set with direct GL calls, so the context has to be current before this and
    // has to stay current for the matrix read below.
    view()->callResizeGL();
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // GL stores the matrix by columns, so elements 0 and 5 are the x and y scales. An orthographic
    // scale is one over the half extent: for 400 x 200 they are 1/2 and 1.
    EXPECT_FLOAT_EQ(projection[0], 1 / c.sx);
    EXPECT_FLOAT_EQ(projection[5], 1 / c.sy);
    EXPECT_EQ(view()->viewport[2], c.w);
    EXPECT_EQ(view()->viewport[3], c.h);
    // The model keeps the horizontal half extent too, so it must agree with the matrix: 2 for 400
    // x 200, but 1 for 200 x 400.
    EXPECT_FLOAT_EQ(float(view()->models.current()->viewHalfWidth), c.sx);
}

// One tall, one wide and one square widget, so both branches of the shorter side and their meeting
// point are covered.
INSTANTIATE_TEST_SUITE_P(Shapes, OrthographicTest,
                         ::testing::Values(AspectCase{200, 400, 1, 2}, AspectCase{400, 200, 2, 1},
                                           AspectCase{300, 300, 1, 1}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(std::to_string(c.w) + "x" + std::to_string(c.h));
    });

// The status text for a vertex pick, including picks that no longer fit.
struct PickCase {
    int zoneKind, zone, element;
    const char *suffix;  // appended to the box text
};

class PickStatusTest : public ViewCoreTest, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(PickStatusTest, PointText)
{
    // The three vertices are (0;0;0), (2;0;0) and (0;3;0.5). Their differing extents make every
    // axis of the box text distinct, so swapped axes would show.
    ASSERT_EQ(load(writeSurf(home + "/t.surf", {0, 0, 0, 2, 0, 0, 0, 3, 0.5f}, {1, 2, 3})), 0);
    ModelClass *m = view()->models.current();
    const PickCase c = GetParam();
    // The pick is written straight into the model, which allows combinations a click could not
    // produce. The mode stays 1 throughout, so only the kind, zone and element decide the outcome.
    m->pickMode = 1;
    m->pickZoneKind = c.zoneKind;
    m->pickZone = c.zone;
    m->pickElement = c.element;
    EXPECT_EQ(status(), QString("X in [0;2]; Y in [0;3]; Z in [0;0.5]") + c.suffix);
}

// The zone has vertices 0 to 2, so element 3 is the first one past the end and -1 lies before the
// start. Zone 1 does not exist in a one-zone model, and kinds 0 and 2 are not vertex picks here
// even with a valid element. All of these leave just the box text.
INSTANTIATE_TEST_SUITE_P(
    Picks, PickStatusTest,
    ::testing::Values(PickCase{1, 0, 1, "; Point: (2;0;0); (Zone number=0; Vertex number=1)"},
                      PickCase{1, 0, 2, "; Point: (0;3;0.5); (Zone number=0; Vertex number=2)"},
                      PickCase{1, 0, 3, ""}, PickCase{1, 0, -1, ""}, PickCase{1, 1, 0, ""},
                      PickCase{2, 0, 0, ""}, PickCase{0, 0, 0, ""}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("kind", c.zoneKind, "zone", c.zone, "element", c.element);
    });

// The shown vertex function's value follows the point, when the zone has it.
struct FunctionCase {
    int faceMode;
    int functionKind;
    int currentFunction;
    const char *suffix;
};

class PickFunctionTest : public ViewCoreTest, public ::testing::WithParamInterface<FunctionCase>
{
};

TEST_P(PickFunctionTest, ValueText)
{
    ASSERT_EQ(load(writeTriangle(home + "/t.surf")), 0);
    ModelClass *m = view()->models.current();
    BasicClass *zone = m->meshes.at(0);
    // The count has to match the table built next: one row pointer for the function, pointing to
    // one double for each of the three vertices.
    zone->vertexFunctionCount = 1;
    zone->vertexFunctions = static_cast<double **>(malloc(sizeof(double *)));
    zone->vertexFunctions[0] = static_cast<double *>(malloc(3 * sizeof(double)));
    // The values become 1.5, 2.5 and 3.5. The test picks vertex 1, so the expected text is 2.5,
    // and an index off by one would be visible.
    for (int v = 0; v < 3; ++v)
        zone->vertexFunctions[0][v] = 1.5 + v;
    // The model names a second function that this zone lacks (another of
    // its zones may carry it): no value is shown and nothing past the zone's
    // own arrays is read.
    m->vertexFunctionNames = QStringList{"T", "U"};
    const FunctionCase c = GetParam();
    m->viewState.faceMode = c.faceMode;
    m->functionKind = c.functionKind;
    m->currentFunction = c.currentFunction;
    // Vertex 1 of zone 0 is a valid pick in every case, so the point text is constant and only the
    // function suffix varies.
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 1;
    EXPECT_EQ(status(), QString("X in [0;1]; Y in [0;1]; Z in [0;0]; Point: (1;0;0); (Zone number=0; Vertex number=1)")
                            + c.suffix);
}

// The first case is the only one that shows a value; each of the others changes one field of it.
// Function 1 is named by the model but missing in the zone, 2 is past both lists, and -1 is before
// the first.
INSTANTIATE_TEST_SUITE_P(Functions, PickFunctionTest,
                         ::testing::Values(FunctionCase{5, 1, 0, "; T = 2.5"}, FunctionCase{1, 1, 0, ""},
                                           FunctionCase{5, 2, 0, ""}, FunctionCase{5, 1, 1, ""},
                                           FunctionCase{5, 1, 2, ""}, FunctionCase{5, 1, -1, ""}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("face", c.faceMode, "kind", c.functionKind, "function", c.currentFunction);
    });

TEST_F(ViewCoreTest, ARulerEndReplacesThePointText)
{
    ASSERT_EQ(load(writeTriangle(home + "/t.surf")), 0);
    ModelClass *m = view()->models.current();
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 1;
    // Both picks are valid here: vertex 1 as the point and vertex 2 as the ruler's other end. The
    // status then holds the box alone.
    m->secondMode = 1;
    m->secondZoneKind = 1;
    m->secondZone = 0;
    m->secondElement = 2;
    EXPECT_EQ(status(), "X in [0;1]; Y in [0;1]; Z in [0;0]");
    m->secondElement = 99;  // a stale ruler end falls back to the point text
    EXPECT_EQ(status(), "X in [0;1]; Y in [0;1]; Z in [0;0]; Point: (1;0;0); (Zone number=0; Vertex number=1)");
}

// Writes an ini file, hands it to the view and checks that the values arrive in the colour scale,
// in the GL background and in the settings.
TEST_F(ViewCoreTest, SettingsReachTheViewAndTheColourScale)
{
    writeSettings("[Config]\nlanguage=0\nisoline_V=0.25\n[Colors]\nbackground=#FF8000\n");
    QSettings file(home + "/.Orvix/config.ini", QSettings::IniFormat);
    view()->readConfig(&file);
    EXPECT_FLOAT_EQ(float(view()->colorScale.isolineValue), 0.25f);
    EXPECT_FLOAT_EQ(view()->background[0], 1.0f);
    // The hex pair 80 is 128, and components are scaled by 255, not 256, so FF comes out as
    // exactly 1 and 80 as about 0.502.
    EXPECT_FLOAT_EQ(view()->background[1], float(128 / 255.0));
    EXPECT_FLOAT_EQ(view()->background[2], 0.0f);
    EXPECT_FLOAT_EQ(view()->background[3], 1.0f);
    // Without the group the two settings whose defaults differ from the
    // constructor's come out true.
    EXPECT_TRUE(view()->settings.selVisiblePrims);
    EXPECT_TRUE(view()->settings.isBSPenable);
}

TEST_F(ViewCoreTest, AnUnreadableColourComponentIsZero)
{
    // Only the red pair is not hexadecimal. Green and blue must still be read, which shows that
    // the components are parsed separately and one bad pair does not reject the whole colour.
    view()->settings.colors.background = "#GG80FF";
    view()->reloadBackground();
    EXPECT_FLOAT_EQ(view()->background[0], 0.0f);
    EXPECT_FLOAT_EQ(view()->background[1], float(128 / 255.0));
    EXPECT_FLOAT_EQ(view()->background[2], 1.0f);
}

TEST_F(ViewCoreTest, BackgroundColourFromTheDialogOrUnchangedOnCancel)
{
    view()->settings.colors.background = "#000000";
    // An invalid QColor is what a cancelled Qt colour dialog returns, so the stored string has to
    // remain as it was.
    prompts.colour = QColor();
    view()->changeBackgroundColor();
    EXPECT_EQ(view()->settings.colors.background, "#000000");
    prompts.colour = QColor(0x12, 0xAB, 0xFF);
    view()->changeBackgroundColor();
    // The colour is stored in the lower-case form that QColor::name gives, so the comparison would
    // fail on upper-case digits.
    EXPECT_EQ(view()->settings.colors.background, "#12abff");
    EXPECT_FLOAT_EQ(view()->background[1], float(0xAB / 255.0));
    ASSERT_EQ(load(writeTriangle(home + "/t.surf", 0.01f, 5)), 0);
    const QImage frame = view()->grabFrameBuffer();
    // The pixel sits near the corner of the frame, where the background shows. The mask drops
    // alpha, leaving red, green and blue to compare with 12ABFF.
    EXPECT_EQ(frame.pixel(2, 2) & 0xFFFFFF, 0x12ABFFu);
}

TEST_F(ViewCoreTest, DockedGradientAndFunctionPanelsGiveTheSideWidths)
{
    EXPECT_EQ(view()->getWidgetsWidthLeft(), 0);
    EXPECT_EQ(view()->getWidgetsWidthRight(), 0);
    window->addGradientControl();
    window->addFunctionControl();
    // Lets the pending layout work run, so that the dock widths read below are the settled ones.
    QCoreApplication::processEvents();
    QDockWidget *gradient = window->findChild<QDockWidget *>("GradientControl");
    QDockWidget *function = window->findChild<QDockWidget *>("FunctionControl");
    // Stops the test here if a panel is not found by its object name, since both pointers are
    // dereferenced next.
    ASSERT_TRUE(gradient && function);
    EXPECT_EQ(view()->getWidgetsWidthLeft(), gradient->width());
    EXPECT_EQ(view()->getWidgetsWidthRight(), function->width());
    // A floating dock no longer covers an edge of the main window, so its side counts as 0
    // although the panel still exists. Removing the other panel must give 0 as well.
    gradient->setFloating(true);
    EXPECT_EQ(view()->getWidgetsWidthLeft(), 0);
    window->removeFunctionControl();
    EXPECT_EQ(view()->getWidgetsWidthRight(), 0);
}

TEST_F(ViewCoreTest, TheViewIsTheMainWindowsAndReachesIt)
{
    EXPECT_EQ(view()->topWindow(), window);
    EXPECT_EQ(view()->mainWindow, window);
    // Asks the format actually obtained, not the one requested, whether the context has
    // multisampling.
    EXPECT_TRUE(view()->format().sampleBuffers());
}

}  // namespace
