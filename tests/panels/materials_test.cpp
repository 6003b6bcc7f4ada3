// The materials panel in a real window: which materials are drawn, and the
// renumbering prompts with their error.

#include "view/viewcommands_fixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "app/orvix.h"
#include "model/meshclass.h"
#include "model/modellist.h"
#include "panels/materialscontrol.h"

namespace orvix::test {
namespace {

// Enters a number; the prompt's range is recorded on the way.
std::function<void(QWidget *)> enter(int value, int *maximum = nullptr)
{
    return [value, maximum](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->intMinimum(), 0);
        if (maximum)
            *maximum = d->intMaximum();
        d->setIntValue(value);
        d->accept();
    };
}

std::function<void(QWidget *)> cancel()
{
    return [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); };
}

// The dialogs of these tests are answered by the tests' own scripts, which
// take over from the fixture's closer while they live.
class MaterialsPanel : public ViewCommandsFixture
{
protected:
    QStringList boxTexts;

    // A 3 x 3 grid whose cells carry materials 5, 7 and 9 by row (or first,
    // first + 2 and first + 4).
    ModelClass *addMaterialGrid(int first = 5)
    {
        ModelClass *m = quadGrid(3);
        MeshClass *mesh = m->meshes.first();
        mesh->cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
        mesh->cellMaterials[4] = static_cast<int *>(std::malloc(sizeof(int) * 9));
        for (int c = 0; c < 9; ++c)
            mesh->cellMaterials[4][c] = first + 2 * (c / 3);
        EXPECT_EQ(addToView(view(), m), 0);
        m->collectMaterials();
        return m;
    }

    MaterialsControl *openPanel()
    {
        window->addMaterialsControl();
        return window->ui.materialsControl;
    }

    static QStringList rows(MaterialsControl *p, bool selectedOnly)
    {
        QStringList out;
        QListWidget *list = p->ui->listWidget_material;
        for (int i = 0; i < list->count(); ++i)
            if (!selectedOnly || list->item(i)->isSelected())
                out << list->item(i)->text();
        return out;
    }

    std::function<void(QWidget *)> readBox()
    {
        return [this](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            boxTexts << box->windowTitle() + "|" + box->text();
            box->accept();
        };
    }
};

TEST_F(MaterialsPanel, OpensWithEveryMaterialListedSelectedAndShown)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    EXPECT_EQ(rows(p, false), QStringList({"5", "7", "9"}));
    EXPECT_EQ(rows(p, true), QStringList({"5", "7", "9"}));
    EXPECT_EQ(m->shownMaterials, QList<int>({5, 7, 9}));
    EXPECT_TRUE(p->ui->pushButton_apply->isEnabled());
}

TEST_F(MaterialsPanel, ApplyDrawsOnlyTheSelectedMaterials)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    p->DeSelectAll();
    EXPECT_FALSE(p->ui->pushButton_apply->isEnabled());
    p->ui->listWidget_material->item(1)->setSelected(true);
    EXPECT_TRUE(p->ui->pushButton_apply->isEnabled());
    p->ui->pushButton_apply->click();
    EXPECT_EQ(m->shownMaterials, QList<int>({7}));
    view()->updateGL();

    p->SelectAll();
    p->ChangeView();
    EXPECT_EQ(m->shownMaterials, QList<int>({5, 7, 9}));
}

TEST_F(MaterialsPanel, ApplyWithOnlyTheSceneChangesNothing)
{
    MaterialsControl *p = openPanel();
    EXPECT_EQ(p->ui->listWidget_material->count(), 0);
    p->ChangeView();
    EXPECT_TRUE(view()->models.scene()->shownMaterials.isEmpty());
}

// With models loaded but the scene active the panel has nothing to list or
// apply, and the models keep what they showed.
TEST_F(MaterialsPanel, ActiveSceneAmongModelsListsNothing)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    view()->models.setCurrent(0);
    p->initFields();
    EXPECT_EQ(p->ui->listWidget_material->count(), 0);
    EXPECT_EQ(m->shownMaterials, QList<int>({5, 7, 9}));
    view()->updateGL();
}

// The list is the active model's whoever made it active, so Apply draws that
// model's own materials; coming back shows the choice a model keeps.
TEST_F(MaterialsPanel, ListAndApplyFollowTheActiveModel)
{
    ModelClass *a = addMaterialGrid();
    ModelClass *b = addMaterialGrid(20);
    ModelListClass &list = view()->models;
    list.setCurrent(1);
    MaterialsControl *p = openPanel();
    p->DeSelectAll();
    p->ui->listWidget_material->item(1)->setSelected(true);
    p->ui->pushButton_apply->click();
    ASSERT_EQ(a->shownMaterials, QList<int>({7}));

    list.setCurrent(2);
    EXPECT_EQ(rows(p, false), QStringList({"20", "22", "24"}));
    EXPECT_EQ(rows(p, true), QStringList({"20", "22", "24"}));
    p->ui->pushButton_apply->click();
    EXPECT_EQ(b->shownMaterials, QList<int>({20, 22, 24}));
    EXPECT_EQ(b->meshes.first()->faceCount[4], 9);
    EXPECT_EQ(a->shownMaterials, QList<int>({7}));

    list.setCurrent(1);
    EXPECT_EQ(rows(p, false), QStringList({"5", "7", "9"}));
    EXPECT_EQ(rows(p, true), QStringList({"7"}));
    view()->updateGL();
}

TEST_F(MaterialsPanel, ChangeOfAnAbsentOldNumberShowsTheError)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    p->DeSelectAll();
    int maximum = 0;
    ModalScript answers({enter(6, &maximum), enter(8), readBox()});
    p->ui->pushButton_change->click();
    EXPECT_EQ(answers.left(), 0);
    EXPECT_EQ(boxTexts, QStringList({"Error|Old material does not exist in original model!"}));
    EXPECT_EQ(maximum, 21474444);
    EXPECT_EQ(m->materials, QList<int>({5, 7, 9}));
}

TEST_F(MaterialsPanel, ChangeOfAPresentOldNumberRenumbersItsCells)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    p->DeSelectAll();
    ModalScript answers({enter(7), enter(42)});
    p->on_pushButton_change_clicked();
    EXPECT_EQ(answers.left(), 0);
    EXPECT_TRUE(boxTexts.isEmpty());
    EXPECT_EQ(m->materials, QList<int>({5, 9, 42}));
    EXPECT_EQ(rows(p, false), QStringList({"5", "9", "42"}));
    EXPECT_EQ(m->meshes.first()->cellMaterials[4][4], 42);
}

// With rows selected only the new number is asked, and absent numbers are
// no error.
TEST_F(MaterialsPanel, ChangeOfSelectedRowsAsksOnlyTheNewNumber)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    p->DeSelectAll();
    p->ui->listWidget_material->item(0)->setSelected(true);
    p->ui->listWidget_material->item(2)->setSelected(true);
    {
        ModalScript answers({enter(1)});
        p->on_pushButton_change_clicked();
        EXPECT_EQ(answers.left(), 0);
    }
    EXPECT_EQ(m->materials, QList<int>({1, 7}));
    EXPECT_EQ(rows(p, true), QStringList({"1", "7"}));

    m->materials.append(11);  // listed, though no cell carries it
    p->initWithoutDraw();
    p->DeSelectAll();
    p->ui->listWidget_material->item(2)->setSelected(true);
    {
        ModalScript answers({enter(3)});
        p->on_pushButton_change_clicked();
        EXPECT_EQ(answers.left(), 0);
    }
    EXPECT_TRUE(boxTexts.isEmpty());
    EXPECT_EQ(m->materials, QList<int>({1, 7}));
}

// A cancel at any prompt ends the command with nothing changed.
TEST_F(MaterialsPanel, CancelledPromptsChangeNothing)
{
    ModelClass *m = addMaterialGrid();
    MaterialsControl *p = openPanel();
    const QList<QList<std::function<void(QWidget *)>>> scripts = {{cancel()}, {enter(5), cancel()}};
    for (const auto &script : scripts) {
        p->DeSelectAll();
        ModalScript answers(script);
        p->on_pushButton_change_clicked();
        EXPECT_EQ(answers.left(), 0);
        EXPECT_EQ(m->materials, QList<int>({5, 7, 9}));
        EXPECT_TRUE(boxTexts.isEmpty());
    }
}

}  // namespace
}  // namespace orvix::test
