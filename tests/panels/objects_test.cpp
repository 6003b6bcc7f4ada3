// The objects panel in a real window: the tree follows the model tree, and
// deleting, toggling and joining act on the selected rows without leaving a
// freed model anywhere.

#include "view/viewcommands_fixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>
#include <functional>

#include "app/orvix.h"
#include "common/casename.h"
#include "model/modellist.h"
#include "panels/objectscontrol.h"

namespace orvix::test {
namespace {

std::function<void(QWidget *)> typeText(const QString &text)
{
    return [text](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue(text);
        d->accept();
    };
}

// The dialogs of these tests are answered by the tests' own scripts, which
// take over from the fixture's closer while they live.
class ObjectsPanel : public ViewCommandsFixture
{
protected:
    ObjectsControl *panel() const { return window->ui.objectsControl; }
    QTreeWidget *tree() const { return panel()->ui->treeWidget_objects; }
    ModelListClass &list() const { return view()->models; }

    // A grid shown below parent: the way derived models hang in the tree.
    ModelClass *addChildOf(ModelClass *parent)
    {
        ModelClass *m = addGrid(2);
        m->setParentModel(parent);
        list().setCurrent(list().indexOf(m));
        return m;
    }

    // The models of the selected rows, in tree order.
    QList<ModelClass *> selectedRows() const
    {
        QList<ModelClass *> out;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->isSelected())
                out << ObjectsControl::modelOf(*it);
        return out;
    }

    void select(std::initializer_list<ModelClass *> models)
    {
        tree()->clearSelection();
        for (ModelClass *m : models)
            m->treeItem->setSelected(true);
    }

    // Every model of the list has a row of this tree, every row stands for a
    // model of the list, and the drawing goes through.
    void expectListAndTreeAgree()
    {
        int rows = 0;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            ++rows;
            EXPECT_GE(list().indexOf(ObjectsControl::modelOf(*it)), 0);
        }
        EXPECT_EQ(rows, list().count());
        for (ModelClass *m : list().models) {
            ASSERT_NE(m->treeItem, nullptr);
            EXPECT_EQ(m->treeItem->treeWidget(), tree());
            EXPECT_EQ(ObjectsControl::modelOf(m->treeItem), m);
        }
        view()->updateGL();
    }
};

TEST_F(ObjectsPanel, TreeMirrorsParentsAndChildrenAndMarksTheActiveModel)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    ModelClass *child = addChildOf(a);
    ModelClass *grandchild = addChildOf(child);
    ASSERT_EQ(list().currentIndex, list().indexOf(grandchild));

    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *sceneRow = tree()->topLevelItem(0);
    EXPECT_EQ(ObjectsControl::modelOf(sceneRow), list().scene());
    ASSERT_EQ(sceneRow->childCount(), 2);
    EXPECT_EQ(sceneRow->child(0), a->treeItem);
    EXPECT_EQ(sceneRow->child(1), b->treeItem);
    ASSERT_EQ(a->treeItem->childCount(), 1);
    EXPECT_EQ(a->treeItem->child(0), child->treeItem);
    ASSERT_EQ(child->treeItem->childCount(), 1);
    EXPECT_EQ(child->treeItem->child(0), grandchild->treeItem);

    // Only the active row is bold, and it can be seen: its ancestors are open.
    for (ModelClass *m : list().models)
        EXPECT_EQ(m->treeItem->font(0).bold(), m == grandchild) << m->displayName().toStdString();
    EXPECT_TRUE(grandchild->treeItem->isSelected());
    EXPECT_TRUE(child->treeItem->isExpanded());
    EXPECT_TRUE(a->treeItem->isExpanded());
    EXPECT_TRUE(sceneRow->isExpanded());

    for (int i = 0; i < list().count(); ++i)
        EXPECT_EQ(list().at(i)->treeItem->data(1, Qt::UserRole).toInt(), i);
    expectListAndTreeAgree();
}

TEST_F(ObjectsPanel, EyeAndSwatchColumnsAreTwentyTwoPixelsWide)
{
    addGrid();
    for (int column : {1, 2})
        EXPECT_EQ(tree()->columnWidth(column), 22) << column;
}

// The commands act on the selected rows: a model made active elsewhere must
// be the only one selected, while rows picked in the tree stay picked.
TEST_F(ObjectsPanel, SelectionFollowsTheActiveModelChosenElsewhere)
{
    QFile hx(home + "/scene.hx");
    ASSERT_TRUE(hx.open(QIODevice::WriteOnly));
    for (const char *name : {"skin.surf", "aorta.surf", "bone.surf"}) {
        writeTriangle(home + "/" + name);
        hx.write(QByteArray("[ load $SCENEFOLDER/") + name + " ] show\n");
    }
    hx.close();
    window->openModelFile(hx.fileName());
    ASSERT_EQ(list().count(), 4);
    ModelClass *skin = list().at(1), *aorta = list().at(2), *bone = list().at(3);
    EXPECT_EQ(list().current(), skin);
    EXPECT_EQ(selectedRows(), QList<ModelClass *>{skin});

    list().setCurrent(2);
    EXPECT_EQ(selectedRows(), QList<ModelClass *>{aorta});
    panel()->contextMenuShowhideElement();
    EXPECT_TRUE(skin->visible);
    EXPECT_FALSE(aorta->visible);
    EXPECT_TRUE(bone->visible);

    select({skin, bone});
    panel()->itemClicked(bone->treeItem, 0);
    EXPECT_EQ(list().current(), bone);
    EXPECT_EQ(selectedRows(), (QList<ModelClass *>{skin, bone}));
}

// Rows follow when a model moves to another parent, and every swatch stays
// the widget of its row after the rows were taken out and put back.
TEST_F(ObjectsPanel, SwatchesSurviveRowsMovingBetweenParents)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    ModelClass *c = addChildOf(a);
    a->setColor(255, 0, 0);
    c->setParentModel(b);
    b->setParentModel(a);
    panel()->updateFields();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    panel()->updateFields();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(b->treeItem->parent(), a->treeItem);
    EXPECT_EQ(c->treeItem->parent(), b->treeItem);
    for (ModelClass *m : list().models) {
        ASSERT_NE(m->colorLabel, nullptr);
        EXPECT_EQ(tree()->itemWidget(m->treeItem, 2), m->colorLabel);
    }
    EXPECT_TRUE(a->colorLabel->styleSheet().contains("#ff0000")) << a->colorLabel->styleSheet().toStdString();
    expectListAndTreeAgree();
}

// Which rows are selected when "Delete" runs; every case removes a model
// with its child and grandchild.
struct DeleteCase {
    const char *name;
    std::vector<int> selected;  // 0 the parent, 1 its child, 2 the grandchild
};

class ObjectsDelete : public ObjectsPanel, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(ObjectsDelete, LeavesNoDeletedModelListedOrDrawn)
{
    ModelClass *keep = addGrid();
    ModelClass *parent = addGrid();
    ModelClass *child = addChildOf(parent);
    ModelClass *grandchild = addChildOf(child);
    ModelClass *family[] = {parent, child, grandchild};
    QList<QPointer<ModelClass>> gone;
    for (ModelClass *m : family)
        gone.append(m);

    tree()->clearSelection();
    for (int k : GetParam().selected)
        family[k]->treeItem->setSelected(true);
    panel()->contextMenuDeleteElement();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(list().count(), 2);
    EXPECT_EQ(list().at(1), keep);
    for (const QPointer<ModelClass> &m : gone)
        EXPECT_TRUE(m.isNull());
    EXPECT_TRUE(keep->children.isEmpty());
    EXPECT_GE(list().currentIndex, 0);
    EXPECT_LT(list().currentIndex, list().count());
    expectListAndTreeAgree();
}

INSTANTIATE_TEST_SUITE_P(Selections, ObjectsDelete,
                         ::testing::Values(DeleteCase{"ParentOnly", {0}}, DeleteCase{"ParentThenChild", {0, 1}},
                                           DeleteCase{"ChildThenParent", {1, 0}},
                                           DeleteCase{"AllThree", {2, 0, 1}}),
                         orvix::test::NameBy<&DeleteCase::name>());

TEST_F(ObjectsPanel, DeleteWithOnlyTheSceneSelectedKeepsEverything)
{
    ModelClass *a = addGrid();
    addGrid();
    list().setCurrent(list().indexOf(a));
    select({list().scene()});
    panel()->contextMenuDeleteElement();
    EXPECT_EQ(list().count(), 3);
    EXPECT_EQ(list().current(), a);

    tree()->clearSelection();
    panel()->contextMenuDeleteElement();
    EXPECT_EQ(list().count(), 3);
}

// The view's delete command goes through the panel.
TEST_F(ObjectsPanel, ViewDeleteCommandRemovesTheSelectedRows)
{
    addGrid();
    ModelClass *b = addGrid();
    addChildOf(b);
    select({b});
    view()->removeMesh();
    EXPECT_EQ(list().count(), 2);
    expectListAndTreeAgree();
}

TEST_F(ObjectsPanel, SceneShowHideMakesEveryModelFollow)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    ModelClass *c = addChildOf(a);
    b->setVisible(false);
    QCoreApplication::processEvents();

    select({list().scene()});
    panel()->contextMenuShowhideElement();
    EXPECT_FALSE(list().scene()->visible);
    for (ModelClass *m : {a, b, c})
        EXPECT_FALSE(m->visible) << m->displayName().toStdString();

    select({list().scene()});
    panel()->contextMenuShowhideElement();
    EXPECT_TRUE(list().scene()->visible);
    for (ModelClass *m : {a, b, c})
        EXPECT_TRUE(m->visible) << m->displayName().toStdString();
    expectListAndTreeAgree();
}

TEST_F(ObjectsPanel, ShowHideTogglesEachSelectedModelOnce)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    ModelClass *c = addGrid();
    b->setVisible(false);
    select({a, b});
    panel()->contextMenuShowhideElement();
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(b->visible);
    EXPECT_TRUE(c->visible);
    EXPECT_TRUE(list().scene()->visible);
}

// Clicks on the scene row never act, whatever the column.
TEST_F(ObjectsPanel, ClicksOnTheSceneRowDoNothing)
{
    ModelClass *a = addGrid();
    prompts.colour = QColor(10, 20, 30);
    for (int column : {0, 1, 2, 3}) {
        SCOPED_TRACE(column);
        select({list().scene()});
        panel()->itemClicked(list().scene()->treeItem, column);
        EXPECT_EQ(list().current(), a);
        EXPECT_TRUE(list().scene()->visible);
        EXPECT_TRUE(a->visible);
        EXPECT_EQ(list().scene()->modelColor[0], -1);
    }
    panel()->itemClicked(nullptr, 0);
}

TEST_F(ObjectsPanel, ClicksOnAModelRowActByColumn)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    ASSERT_EQ(list().current(), b);

    panel()->itemClicked(a->treeItem, 0);
    EXPECT_EQ(list().current(), a);
    EXPECT_TRUE(a->treeItem->font(0).bold());
    EXPECT_FALSE(b->treeItem->font(0).bold());

    select({b});
    panel()->itemClicked(b->treeItem, 1);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(a->visible);

    prompts.colour = QColor(0x12, 0x34, 0x56);
    panel()->itemClicked(b->treeItem, 2);
    EXPECT_EQ(b->modelColor[0], 0x12);
    EXPECT_EQ(b->modelColor[2], 0x56);
    ASSERT_NE(b->colorLabel, nullptr);
    EXPECT_TRUE(b->colorLabel->styleSheet().contains("#123456"));

    // A cancelled colour dialog changes nothing.
    prompts.colour = QColor();
    panel()->itemClicked(b->treeItem, 2);
    EXPECT_EQ(b->modelColor[1], 0x34);
}

TEST_F(ObjectsPanel, JoinWithTheSceneOrNothingSelectedDoesNothing)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    for (bool withScene : {true, false}) {
        SCOPED_TRACE(withScene);
        if (withScene)
            select({a, list().scene(), b});
        else
            tree()->clearSelection();
        panel()->contextMenuJoinSelected();
        EXPECT_EQ(list().count(), 3);
        EXPECT_TRUE(a->visible);
        EXPECT_TRUE(b->visible);
        EXPECT_TRUE(list().scene()->visible);
    }
}

TEST_F(ObjectsPanel, JoinHidesTheSourcesAndAddsOneModel)
{
    ModelClass *a = addGrid(2);
    ModelClass *b = addGrid(3);
    select({a, b});
    panel()->contextMenuJoinSelected();
    ASSERT_EQ(list().count(), 4);
    ModelClass *joint = list().at(3);
    EXPECT_EQ(joint->name, "Joint model");
    EXPECT_EQ(list().current(), joint);
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(joint->visible);
    EXPECT_TRUE(std::isfinite(joint->transform->scale));
    EXPECT_GT(joint->transform->scale, 0);
    expectListAndTreeAgree();
}

// Models whose points all coincide have no extent to fit into the view.
TEST_F(ObjectsPanel, JoinOfModelsWithoutExtentKeepsAFiniteScale)
{
    QList<ModelClass *> flat;
    for (int k = 0; k < 2; ++k) {
        ModelClass *m = quadGrid(1);
        MeshClass *mesh = m->meshes.first();
        for (int v = 0; v < mesh->CountOfVertices; ++v)
            mesh->xyz[v] = {0.5, 0.5, 0.5};
        ASSERT_EQ(addToView(view(), m), 0);
        flat.append(m);
    }
    select({flat[0], flat[1]});
    panel()->contextMenuJoinSelected();
    ASSERT_EQ(list().count(), 4);
    const float s = list().at(3)->transform->scale;
    EXPECT_TRUE(std::isfinite(s)) << s;
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(std::isfinite(list().at(3)->transform->matrix[k])) << k;
    view()->updateGL();
}

TEST_F(ObjectsPanel, RenameAppliesToTheActiveModelAndIgnoresEmptyText)
{
    ModelClass *a = addGrid();
    ModelClass *b = addGrid();
    select({a});
    {
        ModalScript script({typeText("renamed")});
        panel()->contextMenuChangeNameElement();
        EXPECT_EQ(script.left(), 0);
    }
    EXPECT_EQ(b->name, "renamed");
    EXPECT_EQ(b->treeItem->text(0), "renamed");
    EXPECT_EQ(a->name, "grid");
    {
        ModalScript script({typeText("")});
        panel()->contextMenuChangeNameElement();
    }
    EXPECT_EQ(b->name, "renamed");
}

// A second panel takes over the models' rows while the first one waits for
// its deferred deletion; models deleted afterwards free nothing twice.
TEST_F(ObjectsPanel, ReplacedPanelLeavesNoRowBehind)
{
    ModelClass *a = addGrid();
    addChildOf(a);
    window->addObjectsControl();
    // The list changes while both panels exist.
    list().setCurrent(list().indexOf(a));
    a->setVisible(false);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(panel(), nullptr);
    expectListAndTreeAgree();
    select({a});
    panel()->contextMenuDeleteElement();
    EXPECT_EQ(list().count(), 1);
    expectListAndTreeAgree();
}

// A toggle from elsewhere refreshes the tree later; the model may be gone by
// then.
TEST_F(ObjectsPanel, DeferredRefreshAfterAnOutsideToggleSurvivesADeletion)
{
    ModelClass *a = addGrid();
    addGrid();
    a->setVisible(false);
    select({a});
    panel()->contextMenuDeleteElement();
    QCoreApplication::processEvents();
    EXPECT_EQ(list().count(), 2);
    expectListAndTreeAgree();
}

}  // namespace
}  // namespace orvix::test
