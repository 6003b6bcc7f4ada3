// The stereo, isosurface and point panels on a running window: the stereo
// factors and frustum of the active model, isosurface models at uniform and
// listed values, and the picked vertex edited through its three fields.

#include "functionpanels_fixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>

#include <cmath>

#include "panels/isocontrol.h"
#include "panels/pointcontrol.h"
#include "panels/stereo3dcontrol.h"
#include "common/casename.h"

namespace orvix::test {
namespace {

// ---- stereo -------------------------------------------------------------------------

class StereoPanelTest : public FunctionPanelsFixture
{
protected:
    // Looks the panel up on each call, so it follows a panel that was closed and made anew. It
    // dereferences the pointer without opening anything: call it only while the stereo panel is
    // open.
    Stereo3DControlUi *form() { return window->ui.stereo3DControl->ui; }

    // Opens the panel when it is closed and closes it when open, so a test has to keep count of
    // its calls.
    void toggleStereo()
    {
        view()->changeShowIn3D();
        settle();
    }
};

// The factors live in the model, which outlasts the panel; opening the panel again puts all three
// back to 1.
TEST_F(StereoPanelTest, ReopeningResetsTheFactors)
{
    ModelClass *m = add(quadGrid(2));
    toggleStereo();
    ASSERT_NE(window->ui.stereo3DControl, nullptr);
    form()->set_eye_x->setValue(2.0);
    form()->set_eye_z->setValue(-3.5);
    form()->set_focus_z->setValue(4.0);
    EXPECT_EQ(m->stereoParams[0], 2.0);
    EXPECT_EQ(m->stereoParams[1], -3.5);
    EXPECT_EQ(m->stereoParams[2], 4.0);
    toggleStereo();
    // The window's pointer is null after closing, so form() must not be used until the next
    // toggle.
    EXPECT_EQ(window->ui.stereo3DControl, nullptr);
    toggleStereo();
    ASSERT_NE(window->ui.stereo3DControl, nullptr);
    for (double factor : m->stereoParams)
        EXPECT_EQ(factor, 1.0);
}

// With "frustrum" the three boxes scale the near, focal and far distances,
// and each eye's window is shifted by the share of the eye offset that the
// near plane sees.
TEST_F(StereoPanelTest, FrustumFollowsTheFactors)
{
    ModelClass *m = add(quadGrid(2));
    toggleStereo();
    QTest::mouseClick(form()->rb_frustrum, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_FALSE(m->orthographic);
    EXPECT_EQ(form()->label_eye_x->text(), QString("Near"));
    EXPECT_EQ(form()->label_eye_z->text(), QString("Focus"));
    EXPECT_EQ(form()->label_focus_z->text(), QString("Far"));

    form()->set_eye_x->setValue(2.0);
    form()->set_eye_z->setValue(0.5);
    form()->set_focus_z->setValue(3.0);
    // The expected distances are factor times unscaled distance: 2.0 * 0.01, 0.5 * 15 and 3.0 *
    // 500.
    EXPECT_DOUBLE_EQ(m->nearPlane, 0.02);
    EXPECT_DOUBLE_EQ(m->focalLength, 7.5);
    EXPECT_DOUBLE_EQ(m->farPlane, 1500.0);
    // fieldOfView is the full angle in degrees, so dividing by 360 rather than 180 gives the half
    // angle in radians.
    const double top = 0.02 * std::tan(m->fieldOfView * M_PI / 360);
    const double half = m->aspect * top;
    // Similar triangles: half the eye separation at the focal distance shrinks by near / focal,
    // here 0.02 / 7.5.
    const double shift = 0.02 * (m->eyeSeparation / 2) / 7.5;
    EXPECT_DOUBLE_EQ(m->leftEye.top, top);
    EXPECT_DOUBLE_EQ(m->leftEye.bottom, -top);
    // The left eye's window moves by +shift and the right eye's by -shift, so the outer edges
    // mirror each other.
    EXPECT_DOUBLE_EQ(m->leftEye.left, shift - half);
    EXPECT_DOUBLE_EQ(m->rightEye.right, half - shift);
    EXPECT_FLOAT_EQ(m->leftEye.shift, -m->rightEye.shift);

    // On the indicator: a click beside the short text misses the button.
    QTest::mouseClick(form()->rb_ortho, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_TRUE(m->orthographic);
    EXPECT_EQ(form()->label_eye_x->text(), QString("Eye X-diff"));
}

TEST_F(StereoPanelTest, InvertSwapsTheEyesOfTheActiveModel)
{
    ModelClass *m = add(quadGrid(2));
    toggleStereo();
    QTest::mouseClick(form()->checkBox_invertChanel, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_TRUE(m->swapEyes);
    QTest::mouseClick(form()->checkBox_invertChanel, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_FALSE(m->swapEyes);
}

// ---- isosurfaces ----------------------------------------------------------------------

class IsoPanelTest : public FunctionPanelsFixture
{
protected:
    // Opens the panel on first use. Tests add their model, and choose the active one, before the
    // first call, so that the panel opens on that state.
    IsoControl *panel()
    {
        if (!window->ui.isoControl)
            window->addIsoControl();
        return window->ui.isoControl;
    }
    // Unlike the stereo form(), this one opens the panel if need be.
    IsoControlUi *form() { return panel()->ui; }

    // Only fills in the form; the caller starts the build with ChangeView() or the Return key.
    void listValues(const QString &text)
    {
        form()->checkBox_uniformity->setChecked(false);
        form()->lineEdit_count->setText(text);
    }

    static QStringList meshNames(const ModelClass *m)
    {
        QStringList names;
        for (const MeshClass *mesh : m->meshes)
            names << mesh->name;
        return names;
    }

    // Every vertex of every surface of m lies at the x of its value.
    static void expectPlanes(const ModelClass *m, const std::vector<double> &xs)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The equal sizes also keep
        // the index into xs in range below.
        ASSERT_EQ(m->meshes.size(), int(xs.size()));
        for (int s = 0; s < m->meshes.size(); ++s) {
            const MeshClass *mesh = m->meshes.at(s);
            // Without this an empty surface would pass, as the vertex loop would have nothing to
            // compare.
            ASSERT_GT(mesh->CountOfVertices, 0);
            for (int v = 0; v < mesh->CountOfVertices; ++v)
                ASSERT_NEAR(mesh->xyz[v].x, xs[std::size_t(s)], 1e-6) << s << ":" << v;
        }
    }
};

// One form setting and the values expected from it, in order. uniform decides whether count or
// text counts; the other is ignored.
struct IsoCase {
    bool uniform;
    int count;
    const char *text;
    std::vector<float> values;
};

class IsoValuesTest : public IsoPanelTest, public ::testing::WithParamInterface<IsoCase>
{
};

// Both sources are filled in every case, so a value leaking from the unused one shows: a uniform
// count of 1 beside the text "9" must give 4, not 9.
TEST_P(IsoValuesTest, ValuesComeFromTheCountOrTheList)
{
    const IsoCase c = GetParam();
    ModelClass *m = add(xGrid(9));
    form()->checkBox_uniformity->setChecked(c.uniform);
    form()->spinBox_count->setValue(c.count);
    form()->lineEdit_count->setText(c.text);
    EXPECT_EQ(panel()->isoValues(m), c.values);
}

// Uniform values split 0 to 8 into count + 1 equal parts and leave out both ends: 3 gives steps of
// 8 / 4, hence 2, 4, 6, and 1 gives 4. In a typed list empty pieces are dropped, while a piece
// that is no number reads as 0.
INSTANTIATE_TEST_SUITE_P(Values, IsoValuesTest,
                         ::testing::Values(IsoCase{true, 3, "", {2, 4, 6}},
                                           IsoCase{true, 1, "9", {4}},
                                           IsoCase{false, 3, "1;;2;", {1, 2}},
                                           IsoCase{false, 3, "x;2.5", {0, 2.5f}},
                                           IsoCase{false, 3, ";;", {}}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.uniform ? "uniform" : "typed", c.count, c.text);
    });

TEST_F(IsoPanelTest, UniformValuesBuildOneSurfacePerValue)
{
    ModelClass *source = add(xGrid(9));
    // Keeps setValue() from signalling the new count, so that ChangeView() is the one call that
    // builds.
    QSignalBlocker quiet(form()->spinBox_count);
    form()->spinBox_count->setValue(3);
    panel()->ChangeView();
    ModelListClass &list = view()->models;
    // The scene at index 0, the source and the result.
    ASSERT_EQ(list.count(), 3);
    ModelClass *result = list.current();
    EXPECT_EQ(result->parentModel, source);
    EXPECT_TRUE(result->isosurfaceModel);
    EXPECT_EQ(meshNames(result), QStringList({"Iso(x=2)", "Iso(x=4)", "Iso(x=6)"}));
    expectPlanes(result, {2, 4, 6});
    // Five display lists are reserved per zone: with 3 zones the next free base lies 15 past the
    // result's own.
    EXPECT_EQ(view()->nextListBase, int(result->displayListBase) + 5 * result->zoneCount());
}

TEST_F(IsoPanelTest, ListedValuesBuildTheirSurfacesOnReturn)
{
    add(xGrid(9));
    listValues("1;;2;");
    QTest::keyClick(form()->lineEdit_count, Qt::Key_Return);
    ASSERT_EQ(view()->models.count(), 3);
    ModelClass *result = view()->models.current();
    EXPECT_EQ(meshNames(result), QStringList({"Iso(x=1)", "Iso(x=2)"}));
    expectPlanes(result, {1, 2});
}

TEST_F(IsoPanelTest, NoSurfaceWarnsAndAddsNothing)
{
    add(xGrid(4));
    listValues("100");
    // Has to exist before ChangeView(), whose message box would otherwise wait for a click.
    BoxAnswerer boxes(QMessageBox::Ok);
    panel()->ChangeView();
    EXPECT_EQ(view()->models.count(), 2);
    EXPECT_EQ(boxes.seen, QStringList({"Warning|There is no points"}));
}

// With the scene active every model there before gets its surfaces, the new
// ones are not taken as sources, and the scene stays active.
TEST_F(IsoPanelTest, SceneBuildsSurfacesOfEveryModelOnce)
{
    ModelClass *a = add(xGrid(5));
    ModelClass *b = add(xGrid(7));
    // Index 0 is the scene. It is made active before listValues() opens the panel.
    view()->models.setCurrent(0);
    listValues("1.5");
    BoxAnswerer boxes(QMessageBox::Ok);
    panel()->ChangeView();
    ModelListClass &list = view()->models;
    // Scene, two sources and one result for each; a result taken as a source would raise the
    // count.
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.currentIndex, 0);
    EXPECT_EQ(a->children.size(), 1);
    EXPECT_EQ(b->children.size(), 1);
    EXPECT_TRUE(boxes.seen.isEmpty());
}

// isVisibleTo(p) asks whether a field would show once the panel does, so the outcome doesn't
// depend on the window being on screen.
TEST_F(IsoPanelTest, ModeShowsCountOrList)
{
    add(xGrid(4));
    IsoControl *p = panel();
    EXPECT_TRUE(form()->spinBox_count->isVisibleTo(p));
    EXPECT_FALSE(form()->lineEdit_count->isVisibleTo(p));
    form()->checkBox_uniformity->setChecked(false);
    EXPECT_FALSE(form()->spinBox_count->isVisibleTo(p));
    EXPECT_TRUE(form()->lineEdit_count->isVisibleTo(p));
    EXPECT_TRUE(form()->label_count2->isVisibleTo(p));
}

TEST_F(IsoPanelTest, ModelWithoutVertexFunctionsDisablesTheFields)
{
    add(quadGrid(2));
    EXPECT_FALSE(form()->spinBox_count->isEnabled());
    EXPECT_FALSE(form()->lineEdit_count->isEnabled());
}

// ---- the picked point ------------------------------------------------------------------

// Edits typed into the three fields (null: left as shown) and the vertex
// that results from (0.1234567891, 2.718281828459045, -7.000000001).
struct PointCase {
    // A null pointer leaves the field alone, which differs from typing an empty text.
    const char *x, *y, *z;
    double ex, ey, ez;
};

class PointPanelTest : public FunctionPanelsFixture, public ::testing::WithParamInterface<PointCase>
{
};

// The fields show six significant digits, so saving the shown text would turn 2.718281828459045
// into 2.71828 and -7.000000001 into -7. The exact comparisons at the end catch that.
TEST_P(PointPanelTest, SaveMovesTheVertexAndKeepsUntouchedCoordinatesExact)
{
    const PointCase c = GetParam();
    ModelClass *m = add(quadGrid(2));
    // A reference into the mesh's own array, so the checks after the click read the saved vertex.
    _DREAL3 &p = m->meshes.at(0)->xyz[4];
    p = {0.1234567891, 2.718281828459045, -7.000000001};
    // Sets the pick by hand; zone 0 and element 4 must name the same vertex as p. All this
    // precedes pointEditClick(), which opens the panel on it.
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 4;
    view()->pointEditClick();
    settle();
    PointControl *panel = window->ui.pointControl;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ui->lnEd_X->text(), QString("0.123457"));
    EXPECT_EQ(panel->ui->lnEd_Y->text(), QString("2.71828"));
    EXPECT_EQ(panel->ui->lnEd_Z->text(), QString("-7"));
    QLineEdit *edits[3] = {panel->ui->lnEd_X, panel->ui->lnEd_Y, panel->ui->lnEd_Z};
    const char *texts[3] = {c.x, c.y, c.z};
    for (int a = 0; a < 3; ++a)
        if (texts[a])
            edits[a]->setText(texts[a]);
    QTest::mouseClick(panel->ui->pushButton, Qt::LeftButton);
    EXPECT_EQ(p.x, c.ex);
    EXPECT_EQ(p.y, c.ey);
    EXPECT_EQ(p.z, c.ez);
}

// Covers no edit, one edit, two edits with an exponent, and a text that is no number, which saves
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Edits, PointPanelTest,
    ::testing::Values(PointCase{nullptr, nullptr, nullptr, 0.1234567891, 2.718281828459045, -7.000000001},
                      PointCase{nullptr, "5", nullptr, 0.1234567891, 5.0, -7.000000001},
                      PointCase{"0.25", nullptr, "1e3", 0.25, 2.718281828459045, 1000.0},
                      PointCase{nullptr, nullptr, "abc", 0.1234567891, 2.718281828459045, 0.0}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.x ? c.x : "unset", c.y ? c.y : "unset", c.z ? c.z : "unset");
    });

// Takes no parameter, hence the plain fixture. The button is never clicked: Return in the field
// must do the saving.
TEST_F(FunctionPanelsFixture, ReturnInAPointFieldSavesToo)
{
    ModelClass *m = add(quadGrid(2));
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 0;
    view()->pointEditClick();
    PointControl *panel = window->ui.pointControl;
    ASSERT_NE(panel, nullptr);
    panel->ui->lnEd_Z->setText("3");
    QTest::keyClick(panel->ui->lnEd_Z, Qt::Key_Return);
    EXPECT_EQ(m->meshes.at(0)->xyz[0].z, 3.0);
}

}  // namespace
}  // namespace orvix::test
