// The intersection and opacity panels on a running window: the plane texts,
// the cut of meshes in place and of grids into a child model, the pick as the
// plane's point, and the opacity slider.

#include "functionpanels_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "common/casename.h"
#include "model/meshclass.h"
#include "model/transform.h"
#include "panels/intersectcontrol.h"
#include "panels/opacitycontrol.h"

namespace orvix::test {
namespace {

class IntersectPanelTest : public PanelsFixture
{
protected:
    IntersectControl *panel()
    {
        if (!window->ui.intersectControl)
            window->addIntersectControl();
        return window->ui.intersectControl;
    }

    void setPlane(const QString &point, const QString &normal)
    {
        panel()->ui->lineEdit_point->setText(point);
        panel()->ui->lineEdit_normal->setText(normal);
    }

    static int visibleQuads(const ModelClass *m)
    {
        const MeshClass *mesh = m->meshes.at(0);
        int shown = 0;
        for (int c = 0; c < mesh->cellCount[4]; ++c)
            shown += mesh->isVisible(4, c) ? 1 : 0;
        return shown;
    }
};

struct ParseCase {
    const char *text;
    bool taken;
    _DREAL3 expected;
};

TEST_F(IntersectPanelTest, PointTextNeedsExactlyThreeParts)
{
    const ParseCase cases[] = {
        {"2;3", false, {7, 8, 9}},
        {"2;;3;4", true, {2, 3, 4}},
        {";1;2;3;", true, {1, 2, 3}},
        {"1;2;3;4", false, {7, 8, 9}},
        {"", false, {7, 8, 9}},
        {"x;-1.5;2e1", true, {0, -1.5, 20}},
        {"0.25; 0.5 ;1", true, {0.25, 0.5, 1}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        setPlane(c.text, c.text);
        _DREAL3 p = {7, 8, 9};
        _DREAL3 n = {7, 8, 9};
        panel()->get_point(p);
        panel()->get_normal(n);
        for (const _DREAL3 &v : {p, n}) {
            EXPECT_DOUBLE_EQ(v.x, c.expected.x);
            EXPECT_DOUBLE_EQ(v.y, c.expected.y);
            EXPECT_DOUBLE_EQ(v.z, c.expected.z);
        }
    }
}

TEST_F(IntersectPanelTest, PointAndNormalAreShownWithTheirOwnDecimals)
{
    panel()->set_normal({0.12345, 1, 0.5});
    EXPECT_EQ(panel()->ui->lineEdit_normal->text(), "0.123;1.000;0.50");
    panel()->set_point({-1.5, 0, 2.256});
    EXPECT_EQ(panel()->ui->lineEdit_point->text(), "-1.50;0.00;2.26");
}

TEST_F(IntersectPanelTest, OpeningShowsTheActivePlaneAndOffersSmoothCutsOnlyForGrids)
{
    ModelClass *mesh = addGrid(4);
    mesh->clipPlane->point = {1.25, 2, 0};
    mesh->clipPlane->normal = {0, 1, 0};
    IntersectControl *p = panel();
    EXPECT_EQ(p->ui->lineEdit_point->text(), "1.25;2.00;0.00");
    EXPECT_EQ(p->ui->lineEdit_normal->text(), "0.00;1.00;0.00");
    EXPECT_FALSE(p->ui->checkBox_smooth->isEnabled());

    addToView(view(), latticeGrid(3));
    p->initialize();
    EXPECT_TRUE(p->ui->checkBox_smooth->isEnabled());
    p->ui->checkBox_smooth->setChecked(true);
    view()->models.setCurrentModel(mesh);
    p->initialize();
    EXPECT_FALSE(p->ui->checkBox_smooth->isEnabled());
    EXPECT_FALSE(p->ui->checkBox_smooth->isChecked());
}

TEST_F(IntersectPanelTest, ApplyOnAMeshHidesCellsInPlaceAndAddsNoModel)
{
    ModelClass *m = addGrid(4);
    const int count = view()->models.count();
    setPlane("2.5;0;0", "1;0;0");
    panel()->ui->pushButton_OK->click();
    EXPECT_EQ(view()->models.count(), count);
    EXPECT_EQ(view()->models.current(), m);
    EXPECT_EQ(m->viewState.cutState, 2);
    const int kept = visibleQuads(m);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 16);
    // The other side of the plane is what inverting the normal keeps.
    panel()->ui->checkBox_invert->setChecked(true);
    panel()->ChangeView();
    EXPECT_EQ(visibleQuads(m), 16 - kept - 4);
}

TEST_F(IntersectPanelTest, ApplyOnAGridAddsAnActiveChildOfTheGrid)
{
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "cubes");
        ModelClass *source = latticeGrid(4);
        ASSERT_EQ(addToView(view(), source), 0);
        view()->settings.drawAllPoints = true;
        const int count = view()->models.count();
        const int base = view()->nextListBase;
        IntersectControl *p = panel();
        p->initialize();
        p->ui->checkBox_smooth->setChecked(smooth);
        p->ui->checkBox_clipping_r->setChecked(true);
        setPlane("1.5;1.5;1.5", "1;0;0");
        p->ChangeView();
        ASSERT_EQ(view()->models.count(), count + 1);
        ModelClass *cut = view()->models.current();
        EXPECT_EQ(view()->models.currentIndex, count);
        EXPECT_EQ(cut->parentModel, source);
        EXPECT_TRUE(source->children.contains(cut));
        EXPECT_FALSE(source->visible);
        EXPECT_TRUE(cut->drawAllPoints);
        EXPECT_EQ(cut->transform, source->transform);
        EXPECT_FALSE(p->ui->checkBox_clipping_r->isChecked());
        EXPECT_EQ(view()->nextListBase, base + 5 * cut->zoneCount());
        EXPECT_GT(cut->zoneCount(), 0);
        // The panel now shows the new active model, which has no grids.
        EXPECT_FALSE(p->ui->checkBox_smooth->isEnabled());
    }
}

TEST_F(IntersectPanelTest, AnEmptyGridCutWarnsAndLeavesTheListAlone)
{
    addToView(view(), latticeGrid(3));
    const int count = view()->models.count();
    const int base = view()->nextListBase;
    // Without the inverted normal the side below the plane is kept.
    setPlane("-100;0;0", "1;0;0");
    BoxAnswerer answer(QMessageBox::Ok);
    panel()->ChangeView();
    EXPECT_EQ(answer.seen, QStringList{"Warning|There is no points"});
    EXPECT_EQ(view()->models.count(), count);
    EXPECT_EQ(view()->nextListBase, base);
    EXPECT_NE(window->ui.statusbar->currentMessage(), "Building model...");
}

TEST_F(IntersectPanelTest, DrawingThePlaneTakesTheTypedValues)
{
    ModelClass *m = addGrid(4);
    m->pickMode = 1;
    IntersectControl *p = panel();
    p->ui->checkBox_clipping_r->setChecked(true);
    setPlane("1.5;2;0", "0;1;0");
    p->ChangeSurf();
    EXPECT_DOUBLE_EQ(m->clipPlane->point.x, 1.5);
    EXPECT_DOUBLE_EQ(m->clipPlane->point.y, 2);
    EXPECT_DOUBLE_EQ(m->clipPlane->normal.y, 1);
    EXPECT_EQ(m->pickMode, -1);
    EXPECT_GT(m->clipPlane->count, 0);
}

// The texts show two or three decimals; a drag writes them and then asks
// for the plane to be redrawn, which must not round its steps away.
TEST_F(IntersectPanelTest, TextsThePanelWroteKeepThePlaneExact)
{
    ModelClass *m = addGrid(4);
    IntersectControl *p = panel();
    p->ui->checkBox_clipping_r->setChecked(true);
    const _DREAL3 point = {1.0041, 0.5, 0};
    const _DREAL3 normal = {0.6, 0.8, 0};
    m->clipPlane->point = point;
    m->clipPlane->normal = normal;
    p->set_point(point);
    p->set_normal(normal);
    p->ChangeSurf();
    EXPECT_DOUBLE_EQ(m->clipPlane->point.x, point.x);
    p->initialize();
    p->ChangeSurf();
    EXPECT_DOUBLE_EQ(m->clipPlane->point.x, point.x);
    EXPECT_DOUBLE_EQ(m->clipPlane->normal.x, normal.x);
}

struct PickCase {
    const char *name;
    int mode, kind, zone, element;
    const char *expected;
};

TEST_F(IntersectPanelTest, LoadFromSelectionTakesOnlyAPickThatStillFits)
{
    ModelClass *mesh = addGrid(2);  // vertex 4 is (1, 1, 0)
    ModelClass *grid = latticeGrid(2);
    addToView(view(), grid);  // node 7 is (1, 1, 1)
    const PickCase cases[] = {
        {"mesh vertex", 1, 1, 0, 4, "1.00;1.00;0.00"},
        {"grid node", 1, 2, 0, 7, "1.00;1.00;1.00"},
        {"no pick", -1, -1, -1, -1, "9;9;9"},
        {"cell pick", 2, 1, 0, 4, "9;9;9"},
        {"vertex past the zone", 1, 1, 0, 9, "9;9;9"},
        {"negative vertex", 1, 1, 0, -2, "9;9;9"},
        {"zone past the model", 1, 1, 1, 0, "9;9;9"},
        {"grid zone past the model", 1, 2, 3, 0, "9;9;9"},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass *m = c.kind == 2 ? grid : mesh;
        view()->models.setCurrentModel(m);
        m->pickMode = c.mode;
        m->pickZoneKind = c.kind;
        m->pickZone = c.zone;
        m->pickElement = c.element;
        setPlane("9;9;9", "0;0;1");
        panel()->ui->reloadSelectButton->click();
        EXPECT_EQ(panel()->ui->lineEdit_point->text(), c.expected);
        EXPECT_EQ(panel()->ui->lineEdit_normal->text(), "0;0;1");
    }
}

// ---- what the cut keeps ---------------------------------------------------------

// The x extent of the cells of one kind left visible in a mesh, and their
// number.
struct Kept {
    int cells = 0;
    double lo = 1e300, hi = -1e300;
};

Kept keptCells(const MeshClass *mesh, int code, int corners)
{
    Kept k;
    for (int c = 0; c < mesh->cellCount[code]; ++c) {
        if (!mesh->isVisible(code, c))
            continue;
        ++k.cells;
        for (int v = 0; v < corners; ++v) {
            const double x = mesh->xyz[mesh->cellVertices[code][corners * c + v]].x;
            k.lo = std::min(k.lo, x);
            k.hi = std::max(k.hi, x);
        }
    }
    return k;
}

struct KeepCase {
    const char *name;
    bool include, invert;
    int meshCells;     // of 4 x 4 unit quadrilaterals cut at x = 2.5
    double meshLo, meshHi;
    int gridCells;     // of 3 x 3 x 3 unit hexahedra cut at x = 1.5
    double gridLo, gridHi;
};

// "Include intersected primitives" keeps the cells the plane passes
// through; "Invert normal" keeps the other side.  Both reach the cut of a
// mesh in place and the hexahedral cut of a grid.  A mesh keeps the side
// the normal points to, a grid the side behind it, unless inverted.
TEST_F(IntersectPanelTest, IncludeAndInvertChooseTheCellsKept)
{
    const KeepCase cases[] = {
        {"plain", false, false, 4, 3, 4, 9, 0, 1},
        {"with the cut cells", true, false, 8, 2, 4, 18, 0, 2},
        {"inverted", false, true, 8, 0, 2, 9, 2, 3},
        {"inverted with the cut cells", true, true, 12, 0, 3, 18, 1, 3},
    };
    for (const KeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass *mesh = addGrid(4);
        panel()->initialize();
        panel()->ui->checkBox_include->setChecked(c.include);
        panel()->ui->checkBox_invert->setChecked(c.invert);
        setPlane("2.5;0;0", "1;0;0");
        panel()->ui->pushButton_OK->click();
        const Kept inPlace = keptCells(mesh->meshes.at(0), 4, 4);
        EXPECT_EQ(inPlace.cells, c.meshCells);
        EXPECT_DOUBLE_EQ(inPlace.lo, c.meshLo);
        EXPECT_DOUBLE_EQ(inPlace.hi, c.meshHi);

        ModelClass *grid = latticeGrid(4);
        ASSERT_EQ(addToView(view(), grid), 0);
        panel()->initialize();
        setPlane("1.5;1.5;1.5", "1;0;0");
        panel()->ui->pushButton_OK->click();
        ModelClass *cut = view()->models.current();
        ASSERT_NE(cut, grid);
        ASSERT_EQ(cut->meshes.size(), 1);
        const Kept derived = keptCells(cut->meshes.at(0), 108, 8);
        EXPECT_EQ(derived.cells, c.gridCells);
        EXPECT_DOUBLE_EQ(derived.lo, c.gridLo);
        EXPECT_DOUBLE_EQ(derived.hi, c.gridHi);
    }
}

// With the view's "only the intersection plane" setting the smooth cut
// holds the section alone: every vertex lies in the plane and the section
// spans the grid.  Without it the kept side's faces come along.
TEST_F(IntersectPanelTest, SmoothCutHoldsOnlyTheSectionWhenTheSettingAsks)
{
    for (bool only : {true, false}) {
        SCOPED_TRACE(only ? "section only" : "section and kept side");
        view()->settings.onlyIntersectPlane = only;
        ASSERT_EQ(addToView(view(), latticeGrid(4)), 0);
        IntersectControl *p = panel();
        p->initialize();
        p->ui->checkBox_smooth->setChecked(true);
        setPlane("1.5;1.5;1.5", "1;0;0");
        p->ui->pushButton_OK->click();
        const ModelClass *cut = view()->models.current();
        ASSERT_EQ(cut->meshes.size(), 1);
        const MeshClass *mesh = cut->meshes.at(0);
        ASSERT_GT(mesh->CountOfVertices, 0);
        double lo = 1e300, hi = -1e300, yLo = 1e300, yHi = -1e300;
        for (int v = 0; v < mesh->CountOfVertices; ++v) {
            lo = std::min(lo, mesh->xyz[v].x);
            hi = std::max(hi, mesh->xyz[v].x);
            yLo = std::min(yLo, mesh->xyz[v].y);
            yHi = std::max(yHi, mesh->xyz[v].y);
        }
        EXPECT_DOUBLE_EQ(hi, 1.5);
        EXPECT_DOUBLE_EQ(lo, only ? 1.5 : 0.0);
        EXPECT_DOUBLE_EQ(yLo, 0.0);
        EXPECT_DOUBLE_EQ(yHi, 3.0);
    }
}

// With colour lines shown, a cut rebuilds them from what is left: on a
// mesh no line may remain over the cells taken away, and a grid's new model
// gets lines of its own, all over the cells it kept.  The function is x.
struct LinesCase {
    const char *name;
    std::function<ModelClass *()> build;
    double keptLo, keptHi;  // x extent of the cells kept by a cut at x = 2.5
};

void PrintTo(const LinesCase &c, std::ostream *os)
{
    *os << c.name;
}

class CutLinesTest : public IntersectPanelTest, public ::testing::WithParamInterface<LinesCase>
{
};

TEST_P(CutLinesTest, CutWithColourLinesShownRebuildsThemOnTheKeptCells)
{
    const LinesCase c = GetParam();
    ModelClass *source = c.build();
    ASSERT_EQ(addToView(view(), source), 0);
    view()->changeViewFaces(faceFunction);
    window->ui.actionViewColorLines->trigger();
    ASSERT_TRUE(window->ui.actionViewColorLines->isChecked());
    ASSERT_TRUE(source->showColorLines());
    setPlane("2.5;0.5;0.5", "1;0;0");
    panel()->ui->pushButton_OK->click();
    const ModelClass *shown = view()->models.current();
    ASSERT_TRUE(shown->showColorLines());
    int vertices = 0;
    double lo = 1e300, hi = -1e300;
    for (const MeshClass *mesh : shown->meshes)
        for (int v = 0; v < mesh->colorLineVertexCount; ++v, ++vertices) {
            lo = std::min(lo, double(mesh->colorLines[3 * v]));
            hi = std::max(hi, double(mesh->colorLines[3 * v]));
        }
    ASSERT_GT(vertices, 0);
    EXPECT_GE(lo, c.keptLo - 1e-6);
    EXPECT_LE(hi, c.keptHi + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sources, CutLinesTest,
                         ::testing::Values(LinesCase{"mesh", [] { return quadGrid(4, true); }, 3, 4},
                                           LinesCase{"grid", [] { return xGrid(5); }, 0, 2}),
                         orvix::test::NameBy<&LinesCase::name>());

// ---- opacity ----------------------------------------------------------------

TEST_F(IntersectPanelTest, OpacityPanelStartsFromTheActiveModel)
{
    struct {
        double opacity;
        int shown;
    } const cases[] = {{1.0, 128}, {0.5, 127}, {0.2, 51}};
    ModelClass *m = addGrid(2);
    window->ui.actionViewTransparent->setChecked(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opacity);
        m->setTransparency(true, c.opacity);
        window->addOpacityControl();
        OpacityControl *p = window->ui.opacityControl;
        EXPECT_EQ(p->ui->horizontalSlider->value(), c.shown);
        EXPECT_DOUBLE_EQ(m->viewState.opacity, c.shown / 255.0);
        EXPECT_EQ(view()->colorScale.alpha, c.shown);
    }
}

TEST_F(IntersectPanelTest, OpacitySliderAndModelFollowEachOther)
{
    ModelClass *m = addGrid(2);
    window->ui.actionViewTransparent->setChecked(true);
    window->addOpacityControl();
    QSlider *slider = window->ui.opacityControl->ui->horizontalSlider;
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 255);
    for (int value : {0, 37, 200, 254}) {
        slider->setValue(value);
        EXPECT_DOUBLE_EQ(m->viewState.opacity, value / 255.0);
        EXPECT_TRUE(m->viewState.transparent);
        m->setTransparency(true, 0.25);
        window->ui.opacityControl->refresh();
        EXPECT_EQ(slider->value(), 63);
    }
}

}  // namespace
}  // namespace orvix::test
