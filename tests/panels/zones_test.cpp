// The zone and primitive panels: which zones and cell types are drawn.
#include "panels/zones_fixture.h"

#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include "panels/primitivescontrol.h"
#include "panels/zonescontrol.h"

using namespace orvix::test;

namespace {

class ZonesPanel : public ZonePanelsFixture
{
protected:
    // Walks the rows from top to bottom, so the result is in list order however the rows came to
    // be selected and can be compared with an ordered list.
    static QStringList selectedRows(const QListWidget *list)
    {
        QStringList out;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected())
                out << list->item(row)->text();
        return out;
    }
};

TEST_F(ZonesPanel, UnnamedZonesAreListedByIdAndAllDrawn)
{
    ModelClass *m = add(modelOf({squareOf(QString(), 0), squareOf(QString(), 1, 2)}));
    auto *zones = panel<ZonesControl>();
    EXPECT_EQ(zones->labels, QStringList({"0", "1"}));
    EXPECT_EQ(selectedRows(zones->ui->listWidget), QStringList({"0", "1"}));
    // Nothing has been applied yet, so the zone list of the model must hold both ids as soon as
    // the panel is open.
    EXPECT_EQ(m->zoneIds, QList<int>({0, 1}));
}

TEST_F(ZonesPanel, GridsComeBeforeMeshesAndNamesBeforeIds)
{
    add(modelOf({squareOf(QString(), 7), squareOf("skin", 8, 2)}, {latticeOf(2, 2, 2, 5, "block", 3)}));
    auto *zones = panel<ZonesControl>();
    // The grid leads although it is the second argument. A name hides the id, so 8 appears as
    // "skin", while the unnamed mesh falls back to "7".
    EXPECT_EQ(zones->labels, QStringList({"block", "7", "skin"}));
    // The ids run parallel to the labels: row 0 is "block" with id 3, row 2 is "skin" with id 8.
    EXPECT_EQ(zones->ids, QList<int>({3, 7, 8}));
}

// Two zones of one name: the row, not the first equal label, names the zone.
TEST_F(ZonesPanel, DuplicateNamesPickTheChosenZone)
{
    ModelClass *m = add(modelOf({squareOf("part", 4), squareOf("part", 9, 2)}));
    auto *zones = panel<ZonesControl>();
    zones->DeSelectAll();
    // Both rows read "part". Row 1 must give id 9; a lookup by text would stop at row 0 and give
    // 4.
    zones->ui->listWidget->item(1)->setSelected(true);
    zones->ui->pushButton_apply->click();
    EXPECT_EQ(m->zoneIds, QList<int>({9}));
}

TEST_F(ZonesPanel, ApplyDropsTheSelectionAndTheSlices)
{
    ModelClass *m = add(modelOf({squareOf(QString(), 0), squareOf(QString(), 1, 2)}));
    auto *zones = panel<ZonesControl>();
    // The pick and the slice are planted by hand, so the -1 values checked below can only come
    // from ChangeView.
    m->pickMode = 2;
    m->pickZoneKind = 1;
    m->pickZone = 1;
    m->pickElement = 0;
    m->sliceI = 2;
    zones->DeSelectAll();
    zones->ui->listWidget->item(0)->setSelected(true);
    zones->ChangeView();
    EXPECT_EQ(m->pickMode, -1);
    EXPECT_EQ(m->sliceI, -1);
    EXPECT_TRUE(m->rebuildColoring);
    EXPECT_EQ(m->zoneIds, QList<int>({0}));
}

TEST_F(ZonesPanel, TheSceneAloneIsLeftAlone)
{
    auto *zones = panel<ZonesControl>();
    EXPECT_EQ(zones->ui->listWidget->count(), 0);
    EXPECT_TRUE(view()->models.scene()->zoneIds.isEmpty());
}

using PrimitivesPanel = ZonePanelsFixture;

TEST_F(PrimitivesPanel, ListsPolygonCodesThenSolidsAllSelected)
{
    add(modelOf({meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()})}));
    auto *types = panel<PrimitivesControl>();
    // Polygon codes are listed as numbers and solids by name; entry 2 of typeNames is the text
    // expected for the hexahedron, code 108.
    const QStringList expected = {"3", types->typeNames[2]};
    EXPECT_EQ(texts(types->ui->listWidget->findItems("*", Qt::MatchWildcard)), expected);
    EXPECT_EQ(texts(types->ui->listWidget->selectedItems()).size(), 2);
    EXPECT_TRUE(types->typeFlags[3] && types->typeFlags[108]);
    EXPECT_TRUE(types->ui->pushButton_apply->isEnabled());
}

TEST_F(PrimitivesPanel, ApplyingOnlyTrianglesHidesTheHexahedra)
{
    ModelClass *m = add(modelOf({meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()})}));
    MeshClass *mesh = m->meshes.at(0);
    // One hexahedron gives six quadrilateral faces. Without this starting count, the zero expected
    // later would prove nothing.
    ASSERT_EQ(mesh->faceCount[4], 6);
    auto *types = panel<PrimitivesControl>();
    types->DeSelectAll();
    types->ui->listWidget->item(0)->setSelected(true);
    types->ui->pushButton_apply->click();
    EXPECT_TRUE(mesh->showType[3]);
    EXPECT_FALSE(mesh->showType[108]);
    EXPECT_EQ(mesh->faceCount[4], 0);
    EXPECT_EQ(mesh->faceCount[3], 4);
    // Four triangles of three vertices are left, 4 * 3 = 12, so the hexahedron no longer adds any
    // vertices to the drawn surface.
    EXPECT_EQ(mesh->triangleVertexCount, 12);

    // SelectAll changes the list and ChangeView carries it to the mesh. The hidden type must still
    // have its row, or it could not be brought back.
    types->SelectAll();
    types->ChangeView();
    EXPECT_EQ(mesh->faceCount[4], 6);
}

// Codes 1, 2 and 100 have no face table, so they are never offered.
TEST_F(PrimitivesPanel, CodesWithoutFacesAreNotListed)
{
    std::vector<int> hundred(100);
    std::vector<_DREAL3> ring;
    for (int v = 0; v < 100; ++v) {
        hundred[v] = v;
        // A step of 0.0628 takes 100 points just short of a full circle: the last lies at about
        // 6.22 of 6.28 radians, so it does not fall on the first.
        ring.push_back({std::cos(v * 0.0628), std::sin(v * 0.0628), 0});
    }
    ring.push_back({3, 0, 0});
    ring.push_back({4, 0, 0});
    ring.push_back({3, 1, 0});
    // The polygon uses points 0 to 99. The triangle and the two-point cell share points 100 and
    // 101, which lie outside the ring.
    add(modelOf({meshOf(ring, {{100, hundred}, {3, {100, 101, 102}}, {2, {100, 101}}})}));
    auto *types = panel<PrimitivesControl>();
    EXPECT_EQ(types->ui->listWidget->count(), 1);
    EXPECT_EQ(types->ui->listWidget->item(0)->text(), "3");
}

TEST_F(PrimitivesPanel, ApplyIsOfferedOnlyWithSomethingChosen)
{
    add(modelOf({meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()})}));
    auto *types = panel<PrimitivesControl>();
    types->DeSelectAll();
    EXPECT_FALSE(types->ui->pushButton_apply->isEnabled());
    // One selected row is enough, and no panel method is called in between: the button has to
    // follow the list by itself.
    types->ui->listWidget->item(1)->setSelected(true);
    EXPECT_TRUE(types->ui->pushButton_apply->isEnabled());
}

TEST_F(PrimitivesPanel, AModelWithoutMeshesOrTheSceneListsNothing)
{
    auto *types = panel<PrimitivesControl>();
    EXPECT_EQ(types->ui->listWidget->count(), 0);
    add(modelOf({}, {latticeOf(2, 2, 2)}));
    // The panel was opened on the scene alone, so initFields has to read the new active model,
    // which has a grid but no mesh cells.
    types->initFields();
    EXPECT_EQ(types->ui->listWidget->count(), 0);
    for (int c = 0; c < 110; ++c)
        EXPECT_FALSE(types->typeFlags[c]) << c;
}

}  // namespace
