// The navigation commands of the view on several models: preset views,
// quarter turns, zoom steps, the start position, centring, the stereo
// switch, the placement of a loaded model and the ruler's label.
#include "view/export_fixture.h"

#include <QFile>

#include <cmath>
#include <string>

#include "common/casename.h"
#include "model/transform.h"

using namespace orvix::test;

namespace {

class NavigationTest : public ViewCommandsFixture
{
protected:
    ModelClass *first = nullptr;
    ModelClass *second = nullptr;
    int turns = 0;

    // Two grids placed apart from each other; the second is active.
    void addTwo()
    {
        first = addGrid(4);
        second = addGrid(2);
        first->rotateY(0.7f);
        first->scale(2);
        first->moveX(0.3f);
        second->rotateX(-0.4f);
        second->moveY(0.2f);
        QObject::connect(view(), &GLWidget::RotationChanged, [this] { ++turns; });
    }
};

// ---- preset views ------------------------------------------------------------

struct PresetCase {
    const char *name;
    void (GLWidget::*slot)();
    void (*turn)(Transform &);  // after the fit
};

void PrintTo(const PresetCase &c, std::ostream *os)
{
    *os << c.name;
}

class PresetViewTest : public NavigationTest, public ::testing::WithParamInterface<PresetCase>
{
};

// Model 1 is fitted afresh (centred on its centre, 3 units wide), turned
// onto the plane, and every model takes its placement.
TEST_P(PresetViewTest, FitsModelOneOntoThePlaneAndPlacesEveryModelAlike)
{
    addTwo();
    (view()->*GetParam().slot)();
    Transform expected;
    for (int r = 0; r < 3; ++r)
        expected.matrix[12 + r] = -first->center[r];
    expected.scaleBy(3.0f / first->maxExtent());
    GetParam().turn(expected);
    expectPlacement(expected, first, "model 1");
    expectPlacement(expected, second, "model 2");
    EXPECT_NEAR(centreFromViewCentre(first), 0, 1e-5);
    EXPECT_EQ(turns, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, PresetViewTest,
    ::testing::Values(PresetCase{"XY", &GLWidget::setPlaneXY, [](Transform &) {}},
                      PresetCase{"XZ", &GLWidget::setPlaneXZ, [](Transform &t) { t.rotateX(halfTurn); }},
                      PresetCase{"YZ", &GLWidget::setPlaneYZ,
                                 [](Transform &t) {
                                     t.rotateZ(halfTurn);
                                     t.rotateX(halfTurn);
                                 }}),
    orvix::test::NameBy<&PresetCase::name>());

// ---- quarter turns and zoom steps --------------------------------------------

struct StepCase {
    const char *name;
    void (GLWidget::*slot)();
    void (*step)(Transform &);
    int turns;  // RotationChanged signals
};

void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.name;
}

class StepTest : public NavigationTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(StepTest, EveryModelTakesTheStepFromWhereItIs)
{
    addTwo();
    Transform a = *first->transform, b = *second->transform;
    GetParam().step(a);
    GetParam().step(b);
    (view()->*GetParam().slot)();
    expectPlacement(a, first, "model 1");
    expectPlacement(b, second, "model 2");
    EXPECT_FLOAT_EQ(first->transform->scale, a.scale);
    EXPECT_FLOAT_EQ(second->transform->scale, b.scale);
    EXPECT_EQ(turns, GetParam().turns);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, StepTest,
    ::testing::Values(StepCase{"rotateXY", &GLWidget::rotateXY, [](Transform &t) { t.rotateX(quarterTurn); }, 1},
                      StepCase{"rotateXZ", &GLWidget::rotateXZ, [](Transform &t) { t.rotateY(quarterTurn); }, 1},
                      StepCase{"rotateYZ", &GLWidget::rotateYZ, [](Transform &t) { t.rotateZ(quarterTurn); }, 1},
                      StepCase{"zoomIn", &GLWidget::zoomIn, [](Transform &t) { t.scaleBy(1.1f); }, 0},
                      StepCase{"zoomOut", &GLWidget::zoomOut, [](Transform &t) { t.scaleBy(0.9f); }, 0}),
    orvix::test::NameBy<&StepCase::name>());

// ---- start position and centring ---------------------------------------------

TEST_F(NavigationTest, StartPositionResetsTheActiveModelOnly)
{
    addTwo();
    const Transform kept = *first->transform;
    view()->startPosition();
    expectPlacement(Transform(), second, "active model");
    EXPECT_FLOAT_EQ(second->transform->scale, 1.0f);
    expectPlacement(kept, first, "other model");
    // With the scene active the scene is reset, and no model.
    const Transform placed = *second->transform;
    view()->models.scene()->rotateX(0.5f);
    view()->models.setCurrent(0);
    view()->startPosition();
    expectPlacement(Transform(), view()->models.scene(), "scene");
    expectPlacement(kept, first, "model 1");
    expectPlacement(placed, second, "model 2");
}

// With more than one model the centring is model 1's, whatever is picked,
// and every model takes model 1's placement.
TEST_F(NavigationTest, CentringSeveralModelsCentresModelOneAndCopiesIt)
{
    addTwo();
    ModelClass *third = addGrid(3);
    third->rotateZ(0.9f);
    third->pickMode = 1;
    third->pickZoneKind = 1;
    third->pickZone = 0;
    third->pickElement = 5;
    Transform expected = *first->transform;
    view()->moveCenter();
    for (int r = 0; r < 3; ++r)
        expected.matrix[12 + r] = float(-(double(expected.matrix[r]) * first->center[0]
                                          + double(expected.matrix[4 + r]) * first->center[1]
                                          + double(expected.matrix[8 + r]) * first->center[2]));
    expectPlacement(expected, first, "model 1");
    expectPlacement(expected, second, "model 2");
    expectPlacement(expected, third, "model 3");
    EXPECT_NEAR(centreFromViewCentre(first), 0, 1e-5);
}

// ---- stereo on and off -------------------------------------------------------

TEST_F(NavigationTest, LeavingStereoGoesBackToOrthographicAndDropsItsPanel)
{
    ModelClass *m = addGrid(4);
    view()->changeShowIn3D();
    EXPECT_TRUE(m->viewState.showIn3D);
    ASSERT_NE(window->ui.stereo3DControl, nullptr);
    m->orthographic = false;  // as the stereo panel's perspective choice leaves it
    view()->changeShowIn3D();
    EXPECT_FALSE(m->viewState.showIn3D);
    EXPECT_TRUE(m->orthographic);
    EXPECT_EQ(window->ui.stereo3DControl, nullptr);
}

// ---- placement of a loaded model ---------------------------------------------

struct LoadCase {
    const char *name;
    bool tmatrix, autocenter;
    bool copied;     // the second model ends with the first one's matrix
    bool recentred;  // each load centres model 1 on its centre
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoadPlacementTest : public NavigationTest, public ::testing::WithParamInterface<LoadCase>
{
};

// The matrix copy leaves model 1 where it was; centring puts model 1 back on
// its centre and hands its placement to every model.
TEST_P(LoadPlacementTest, SecondModelIsPlacedAsTheSettingsSay)
{
    const LoadCase c = GetParam();
    view()->settings.tmatrix = c.tmatrix;
    view()->settings.autocenter = c.autocenter;
    ASSERT_EQ(load(writeTriangle(home + "/a.surf", 2, 5)), 0);
    ModelClass *a = view()->models.current();
    EXPECT_EQ(centreFromViewCentre(a) < 1e-5, c.recentred);
    a->rotateX(0.6f);
    a->moveY(0.4f);
    ASSERT_EQ(load(writeTriangle(home + "/b.surf", 1, -3)), 0);
    ModelClass *b = view()->models.current();
    ASSERT_NE(a, b);
    bool same = true;
    for (int k = 0; k < 16; ++k)
        same = same && std::abs(a->transform->matrix[k] - b->transform->matrix[k]) < 1e-6;
    EXPECT_EQ(same, c.copied);
    EXPECT_EQ(centreFromViewCentre(a) < 1e-5, c.recentred);
    if (!c.copied) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(b->transform->matrix[12 + r], 0.0f) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoadPlacementTest,
    ::testing::Values(LoadCase{"MatrixCopiedWithoutCentring", true, true, true, false},
                      LoadCase{"MatrixCopied", true, false, true, false},
                      LoadCase{"Centred", false, true, true, true},
                      LoadCase{"LeftWhereItIs", false, false, false, false}),
    orvix::test::NameBy<&LoadCase::name>());

// ---- the ruler's label ---------------------------------------------------------

struct RulerCase {
    const char *name;
    int from, to;       // vertices of a 2 x 2 sheet, (i, j) at 3j + i
    const char *label;  // the distance with five significant digits
};

void PrintTo(const RulerCase &c, std::ostream *os)
{
    *os << c.name;
}

class RulerLabelTest : public ExportFixture, public ::testing::WithParamInterface<RulerCase>
{
};

// The label is text in a vector drawing, so its words can be read there.
TEST_P(RulerLabelTest, ShowsTheDistanceBetweenTheEnds)
{
    show(triangleSheet(2));
    const RulerCase c = GetParam();
    model->pickMode = 1;
    model->pickZoneKind = 1;
    model->pickZone = 0;
    model->pickElement = c.to;
    model->secondMode = 1;
    model->secondZoneKind = 1;
    model->secondZone = 0;
    model->secondElement = c.from;
    const QString path = pathOf("ruler.svg");
    ASSERT_EQ(view()->saveView(path), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains(QByteArray(">") + c.label + "<")) << c.label;
    EXPECT_EQ(svg.count("S = "), 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, RulerLabelTest,
                         ::testing::Values(RulerCase{"Diagonal", 0, 8, "S = 2.8284"},
                                           RulerCase{"KnightsMove", 0, 5, "S = 2.2361"},
                                           RulerCase{"OneSide", 1, 0, "S = 1"}),
                         orvix::test::NameBy<&RulerCase::name>());

}  // namespace
