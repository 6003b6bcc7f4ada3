// The slice panel: I, J and K planes of the grids, one grid or all, and
// their grid lines.
#include "panels/zones_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "panels/ijkcontrol.h"

using namespace orvix::test;

namespace {

class SlicePanel : public ZonePanelsFixture
{
protected:
    // n counts nodes, not cells: the default of 3 gives two cells along each axis, and planes 0 to
    // 2.
    ModelClass *cube(int n = 3) { return add(modelOf({}, {latticeOf(n, n, n)})); }

    // A value of -1 means no plane on that axis. The panel acts on value changes, so the model can
    // pass through mixtures of old and new planes before the third box is set.
    void setSlices(IJKControl *p, int i, int j, int k)
    {
        p->ui->spinBox_I->setValue(i);
        p->ui->spinBox_J->setValue(j);
        p->ui->spinBox_K->setValue(k);
    }
};

struct SwitchCase {
    int i, j, k;
    bool off;
};

TEST_F(SlicePanel, TheButtonsFollowTheSpinBoxes)
{
    cube();
    auto *p = panel<IJKControl>();
    // The rows alternate between some plane and none, so the buttons have to flip each time. The
    // third and fifth rows show that plane 0 counts as a slice.
    const SwitchCase cases[] = {{1, -1, -1, false}, {-1, -1, -1, true}, {-1, 0, 2, false}, {-1, -1, -1, true},
                                {-1, -1, 0, false}};
    for (const SwitchCase &c : cases) {
        setSlices(p, c.i, c.j, c.k);
        p->ChangeIJK();
        EXPECT_EQ(p->ui->pushButton_off->isChecked(), c.off) << c.i << c.j << c.k;
        EXPECT_EQ(p->ui->pushButton_on->isChecked(), !c.off) << c.i << c.j << c.k;
    }
}

TEST_F(SlicePanel, NoSliceRebuildsTheWholeSurface)
{
    ModelClass *m = cube();
    GridClass *g = m->grids.at(0);
    // Six faces of four quadrilaterals.
    const int surface = 6 * 4 * 6;
    // A quadrilateral is drawn as two triangles, six vertices, so the surface holds 6 * 4 * 6 =
    // 144 before any slice is set.
    ASSERT_EQ(g->triangleVertexCount, surface);
    auto *p = panel<IJKControl>();
    setSlices(p, 1, -1, -1);
    EXPECT_EQ(m->sliceI, 1);
    // Plane i = 1 crosses 2 x 2 cells, which makes four quadrilaterals and 24 vertices in place of
    // the 144 of the surface.
    EXPECT_EQ(g->triangleVertexCount, 2 * 2 * 6);
    EXPECT_EQ(m->viewState.ijkState[0], 1);

    setSlices(p, -1, -1, -1);
    // No button was pressed here: clearing the last plane has to switch the panel off by itself.
    EXPECT_TRUE(p->ui->pushButton_off->isChecked());
    EXPECT_EQ(m->sliceI, -1);
    EXPECT_EQ(g->triangleVertexCount, surface);
}

// Switched off, the spin boxes keep their planes but the model shows and
// records its surface; a slice recorded then would colour the surface
// triangles by slice coordinates.
TEST_F(SlicePanel, OffShowsTheSurfaceWhateverTheSpinBoxesHold)
{
    ModelClass *m = cube();
    GridClass *g = m->grids.at(0);
    const int surface = g->triangleVertexCount;
    auto *p = panel<IJKControl>();
    p->ui->checkBox_edges->setChecked(true);
    setSlices(p, 1, 1, -1);
    ASSERT_EQ(m->edgeMode(), int(edgeSlice));
    p->ui->pushButton_off->click();
    EXPECT_FALSE(p->ui->pushButton_on->isChecked());
    EXPECT_EQ(p->ui->spinBox_I->value(), 1);
    EXPECT_EQ(m->sliceI, -1);
    EXPECT_EQ(m->sliceJ, -1);
    EXPECT_EQ(g->triangleVertexCount, surface);
    EXPECT_NE(m->edgeMode(), int(edgeSlice));

    // The planes come back from the spin boxes, which is why switching off must not clear them.
    p->ui->pushButton_on->click();
    EXPECT_FALSE(p->ui->pushButton_off->isChecked());
    EXPECT_EQ(m->sliceI, 1);
    EXPECT_EQ(m->sliceJ, 1);
}

TEST_F(SlicePanel, LimitsComeFromTheModelOrTheChosenGrid)
{
    add(modelOf({}, {latticeOf(3, 3, 3), latticeOf(5, 2, 4, 4)}));
    auto *p = panel<IJKControl>();
    EXPECT_EQ(p->ui->label_I->text(), "I [0:4]");
    EXPECT_EQ(p->ui->label_J->text(), "J [0:2]");
    EXPECT_EQ(p->ui->label_K->text(), "K [0:3]");
    EXPECT_EQ(p->ui->spinBox_I->maximum(), 4);
    // The largest plane of the second grid is set on purpose; choosing the first grid below must
    // pull it down from 4 to 2.
    p->ui->spinBox_I->setValue(4);

    p->ui->spinBox_zone->setValue(0);
    EXPECT_EQ(p->ui->label_I->text(), "I [0:2]");
    EXPECT_EQ(p->ui->spinBox_I->maximum(), 2);
    EXPECT_EQ(p->ui->spinBox_I->value(), 2);
    EXPECT_EQ(p->ui->spinBox_K->maximum(), 2);

    // There is no third grid to choose.
    p->ui->spinBox_zone->setValue(5);
    EXPECT_EQ(p->ui->spinBox_zone->value(), 1);
    // Grid 1 has two nodes along J, so its last plane is 1. This shows that the limits followed
    // the corrected grid number, not the 5 asked for.
    EXPECT_EQ(p->ui->spinBox_J->maximum(), 1);
}

TEST_F(SlicePanel, OneChosenGridShowsItsSlicesAlone)
{
    ModelClass *m = add(modelOf({}, {latticeOf(3, 3, 3), latticeOf(3, 3, 3, 3), latticeOf(3, 3, 3, 6)}));
    auto *p = panel<IJKControl>();
    p->ui->spinBox_zone->setValue(1);
    setSlices(p, -1, -1, 1);
    EXPECT_EQ(m->grids.at(0)->triangleVertexCount, 0);
    EXPECT_EQ(m->grids.at(2)->triangleVertexCount, 0);
    EXPECT_EQ(m->grids.at(1)->triangleVertexCount, 2 * 2 * 6);
    // glIsList asks the current OpenGL context, so the view's context has to be made current
    // before the lists are checked.
    view()->makeCurrent();
    // The grids left out must have no display list at all, as a list kept from before would still
    // hold their surface.
    EXPECT_FALSE(glIsList(m->grids.at(0)->displayListBase + 2));
    EXPECT_FALSE(glIsList(m->grids.at(2)->displayListBase + 2));
    EXPECT_TRUE(glIsList(m->grids.at(1)->displayListBase + 2));
    EXPECT_EQ(m->viewState.ijkState[3], 1);
}

TEST_F(SlicePanel, GridLinesAddTheSliceLinesToTheOwnEdges)
{
    ModelClass *m = cube();
    GridClass *g = m->grids.at(0);
    window->ui.actionViewContourEdges->setChecked(true);
    view()->changeModelViewEdges(m, edgeContour);
    // The contour edges are counted before the panel opens, so the slice lines can be measured as
    // an addition to them.
    const int own = g->edgeVertexCount;
    ASSERT_GT(own, 0);
    auto *p = panel<IJKControl>();
    p->ui->checkBox_edges->setChecked(true);
    setSlices(p, 1, -1, -1);
    // Plane i = 1 of a 3-node cube: three lines along j and three along k,
    // two segments each.
    EXPECT_EQ(m->edgeMode(), int(edgeSlice));
    // Six lines of two segments are 12 segments, and each segment takes two vertices, so 24 are
    // added.
    EXPECT_EQ(g->edgeVertexCount, own + 2 * 12);

    p->ui->checkBox_edges->click();
    EXPECT_EQ(m->edgeMode(), int(edgeContour));
    EXPECT_EQ(g->edgeVertexCount, own);
}

struct EdgeActionCase {
    bool contour, surface;
    int mode;
};

TEST_F(SlicePanel, LeavingGridLinesRestoresTheEdgesOfTheActions)
{
    ModelClass *m = cube();
    auto *p = panel<IJKControl>();
    setSlices(p, 1, -1, -1);
    const EdgeActionCase cases[] = {{true, false, edgeContour}, {false, true, edgeSurface}, {false, false, edgeNone}};
    for (const EdgeActionCase &c : cases) {
        window->ui.actionViewContourEdges->setChecked(c.contour);
        window->ui.actionViewSurfaceEdges->setChecked(c.surface);
        // Slice lines are forced on again in each round, so the mode found afterwards comes from
        // DrawEdges and the two actions, not from the round before.
        m->setEdgeMode(edgeSlice);
        p->ui->checkBox_edges->setChecked(false);
        p->DrawEdges();
        EXPECT_EQ(m->edgeMode(), c.mode) << c.contour << c.surface;
        // Leaving the grid lines is a change of edges alone: the plane stays and no new colouring
        // is asked for.
        EXPECT_EQ(m->sliceI, 1);
        EXPECT_FALSE(m->rebuildColoring);
    }
}

TEST_F(SlicePanel, SlicesBeyondASmallerGridLeaveItWithout)
{
    ModelClass *m = add(modelOf({}, {latticeOf(2, 2, 2), latticeOf(5, 5, 5, 3)}));
    auto *p = panel<IJKControl>();
    p->ui->checkBox_edges->setChecked(true);
    setSlices(p, 3, -1, -1);
    // Two nodes give planes 0 and 1, so plane 3 misses this grid and it must draw nothing, neither
    // its surface nor its nearest plane. The larger grid shows 4 x 4 cells, 96 vertices.
    EXPECT_EQ(m->grids.at(0)->triangleVertexCount, 0);
    EXPECT_EQ(m->grids.at(1)->triangleVertexCount, 4 * 4 * 6);
}

// The other display commands hand the panel's planes to a model through it.
TEST_F(SlicePanel, SlicesAreHandedOverOnlyWhenOneIsAPlane)
{
    ModelClass *m = cube();
    auto *p = panel<IJKControl>();
    // Cleared by hand so that a value found later can only have been written by giveSlices.
    m->sliceI = m->sliceJ = m->sliceK = -1;
    EXPECT_FALSE(p->giveSlices(m));
    EXPECT_EQ(m->sliceI, -1);
    setSlices(p, -1, 2, -1);
    // Setting the boxes has already written plane 2 to the model, so it is wiped to make
    // giveSlices write it again.
    m->sliceJ = -1;
    EXPECT_TRUE(p->giveSlices(m));
    EXPECT_EQ(m->sliceJ, 2);
    EXPECT_EQ(m->sliceI, -1);
}

TEST_F(SlicePanel, OnlyTheSceneChangesNothing)
{
    auto *p = panel<IJKControl>();
    setSlices(p, -1, -1, -1);
    p->ui->checkBox_edges->setChecked(true);
    p->DrawEdges();
    // The scene itself is the one entry counted here.
    EXPECT_EQ(view()->models.count(), 1);
    EXPECT_TRUE(p->ui->pushButton_off->isChecked());
}

}  // namespace
