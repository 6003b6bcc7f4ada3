// The forms of the objects, materials, intersection and opacity panels:
// sizes, policies, dock areas, titles, the named child widgets with their
// texts, the starting states the slots rely on, and no slot left without
// its signal.

#include "panels_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include <ostream>
#include <utility>

#include "common/casename.h"
#include "panels/intersectcontrol.h"
#include "panels/materialscontrol.h"
#include "panels/objectscontrol.h"
#include "panels/opacitycontrol.h"

namespace orvix::test {
namespace {

using Child = std::pair<const char *, const char *>;  // object name, text ("" when it has none)

// One row drives one parameterised test. The panel string serves both as the object name looked up
// in the window and as the label in failure output. The lambdas given for open capture nothing,
// which is what lets them convert to a plain function pointer.
struct DockFormCase {
    const char *panel;
    void (*open)(Orvix *);
    // Equal sizes mark a fixed panel, whose size may exceed the form's; differing sizes are
    // compared exactly.
    QSize minimum, maximum;
    QSizePolicy::Policy horizontal, vertical;
    Qt::DockWidgetAreas areas;
    const char *title;
    QList<Child> children;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DockFormCase. Without it a failing row is printed as raw bytes.
void PrintTo(const DockFormCase &c, std::ostream *os)
{
    *os << c.panel;
}

// Tries each widget kind in turn, since QWidget has no common text accessor. Lists, trees and
// sliders fall through to a null QString, which compares equal to an empty one.
QString shownText(const QWidget *w)
{
    // QAbstractButton covers the push buttons and the check boxes alike.
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return QString();
}

class DockFormTest : public PanelsFixture, public ::testing::WithParamInterface<DockFormCase>
{
};

TEST_P(DockFormTest, FormHasItsSizeAreasTitleAndNamedWidgets)
{
    const DockFormCase c = GetParam();
    // The Intersection row depends on this size: 1.00;1.00;0.00 is the centre of this very grid,
    // so another size needs another expected text.
    addGrid(2);
    window->ui.actionViewTransparent->setChecked(true);
    {
        // The block limits the collector's life to the opening of the panel, so the lookups
        // further down run without it.
        const BindingComplaints complaints;
        c.open(window);
        EXPECT_TRUE(complaints.texts().isEmpty()) << complaints.texts().join("\n").toStdString();
    }

    auto *panel = window->findChild<QDockWidget *>(c.panel);
    ASSERT_NE(panel, nullptr) << c.panel;
    // The Materials (160 x 155) and Intersection (160 x 225) rows come here; Objects and Opacity
    // take the exact comparison, Opacity because its widths differ although its height is 44 in
    // both sizes.
    if (c.minimum == c.maximum) {
        // A fixed panel keeps its form's size, or widens to the texts of the
        // font in use; it never shrinks below the form.
        EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
        EXPECT_GE(panel->minimumWidth(), c.minimum.width());
        EXPECT_GE(panel->minimumHeight(), c.minimum.height());
    } else {
        EXPECT_EQ(panel->minimumSize(), c.minimum);
        EXPECT_EQ(panel->maximumSize(), c.maximum);
    }
    EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), c.horizontal);
    EXPECT_EQ(panel->sizePolicy().verticalPolicy(), c.vertical);
    EXPECT_EQ(panel->allowedAreas(), c.areas);
    EXPECT_EQ(panel->windowTitle(), QString(c.title));
    QWidget *contents = panel->findChild<QWidget *>("dockWidgetContents");
    ASSERT_NE(contents, nullptr);
    // Being found by name only proves it is a descendant; this proves the dock really shows it as
    // its content.
    EXPECT_EQ(panel->widget(), contents);
    for (const Child &child : c.children) {
        // The loop's checks share the same source lines, so the trace is what tells which child
        // failed.
        SCOPED_TRACE(child.first);
        const QWidget *w = contents->findChild<QWidget *>(child.first);
        // A missing child ends the whole test here, leaving later children of the row unchecked,
        // because the next line dereferences the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shownText(w), QString(child.second));
    }
}

const Qt::DockWidgetAreas sides = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;

// Test names are built from the panel member, so a new row needs a panel string of its own:
// googletest refuses duplicate parameter names.
INSTANTIATE_TEST_SUITE_P(
    Forms, DockFormTest,
    ::testing::Values(
        DockFormCase{"ObjectsControl", [](Orvix *w) { w->addObjectsControl(); }, QSize(225, 210), QSize(88888, 230),
                     QSizePolicy::Fixed, QSizePolicy::Preferred, Qt::AllDockWidgetAreas, "Objects",
                     {{"treeWidget_objects", ""}}},
        DockFormCase{"MaterialsControl", [](Orvix *w) { w->addMaterialsControl(); }, QSize(160, 155), QSize(160, 155),
                     QSizePolicy::Fixed, QSizePolicy::Fixed, Qt::AllDockWidgetAreas, "Materials",
                     {{"listWidget_material", ""},
                      {"pushButton_apply", "Apply"},
                      {"pushButton_selectAll", "SelectAll"},
                      {"pushButton_deselectAll", "DeselectAll"},
                      {"pushButton_change", "Change"}}},
        // The edits show the active model's plane once the panel opens:
        // the grid's bounding box centre with the x axis as normal.
        DockFormCase{"IntersectControl", [](Orvix *w) { w->addIntersectControl(); }, QSize(160, 225), QSize(160, 225),
                     QSizePolicy::Fixed, QSizePolicy::Fixed, sides, "Intersection",
                     {{"lineEdit_point", "1.00;1.00;0.00"},
                      {"label_point", "Point:"},
                      {"lineEdit_normal", "1.00;0.00;0.00"},
                      {"label_normal", "Normal:"},
                      {"reloadSelectButton", "LoadFromSel"},
                      {"checkBox_smooth", "Smooth Intersection"},
                      {"pushButton_OK", "Apply"},
                      {"checkBox_clipping_r", "Draw clipping rectangle"},
                      {"checkBox_include", "Include intersected primitives"},
                      {"checkBox_invert", "Invert normal"}}},
        DockFormCase{"OpacityControl", [](Orvix *w) { w->addOpacityControl(); }, QSize(160, 44), QSize(99999, 44),
                     QSizePolicy::Preferred, QSizePolicy::Fixed, sides, "Opacity",
                     {{"horizontalSlider", ""}}}),
    orvix::test::NameBy<&DockFormCase::panel>());

// What the slots rely on before any of them has run.
TEST_F(PanelsFixture, DockPanelsStartInTheStatesTheirSlotsExpect)
{
    // The objects panel is read further down but not opened here, so it must already exist once
    // the steps before that have run.
    addGrid(2);
    window->ui.actionViewTransparent->setChecked(true);
    window->addIntersectControl();
    window->addOpacityControl();
    window->addMaterialsControl();

    IntersectControlUi *cut = window->ui.intersectControl->ui;
    // Disabled and checkable are independent in Qt: the box starts greyed out yet can hold a check
    // once enabled.
    EXPECT_FALSE(cut->checkBox_smooth->isEnabled());
    EXPECT_TRUE(cut->checkBox_smooth->isCheckable());
    for (QCheckBox *box : {cut->checkBox_smooth, cut->checkBox_clipping_r, cut->checkBox_include,
                           cut->checkBox_invert})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(cut->lineEdit_normal->isEnabled());

    QSlider *slider = window->ui.opacityControl->ui->horizontalSlider;
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 255);
    // Maximum lets a layout shrink the slider below its size hint but not grow it past that; the
    // 50 x 10 minimum bounds the shrinking.
    EXPECT_EQ(slider->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(slider->minimumSize(), QSize(50, 10));
    EXPECT_TRUE(window->ui.opacityControl->features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(window->ui.opacityControl->features().testFlag(QDockWidget::DockWidgetFloatable));

    QListWidget *materials = window->ui.materialsControl->ui->listWidget_material;
    // Extended selection allows several rows at once through Ctrl and Shift, so code reading the
    // selection cannot assume a single item.
    EXPECT_EQ(materials->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(materials->layoutMode(), QListView::SinglePass);

    QTreeWidget *tree = window->ui.objectsControl->ui->treeWidget_objects;
    EXPECT_EQ(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(tree->columnCount(), 3);
    EXPECT_EQ(tree->headerItem()->text(0), QString("Name"));
    EXPECT_EQ(tree->headerItem()->text(1), QString());
    // A stretched last section would override its own resize mode, so column 2 can be Fixed only
    // while this is off.
    EXPECT_FALSE(tree->header()->stretchLastSection());
    EXPECT_EQ(tree->header()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(tree->header()->sectionResizeMode(2), QHeaderView::Fixed);
    EXPECT_FALSE(tree->expandsOnDoubleClick());
    // With this policy Qt builds the right-click menu from the widget's own actions, so the list
    // gathered next is also that menu's content and order.
    EXPECT_EQ(tree->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList onTree;
    for (const QAction *a : tree->actions())
        onTree << a->text();
    EXPECT_EQ(onTree, (QStringList{"Show/Hide", "Change color", "Change name"}));
    QStringList inMenu;
    const QMenu *menu = window->ui.objectsControl->contextMenu;
    // Direct children come in the order they were added to the menu object, so this compares
    // creation order. A QMenu also owns the action that represents it in a parent menu, which is
    // skipped as it is no entry.
    for (const QAction *a : menu->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (a != menu->menuAction())
            inMenu << a->text();
    EXPECT_EQ(inMenu,
              (QStringList{"Set active", "Show/Hide", "Change color", "Delete", "Join models", "Change name"}));
}

}  // namespace
}  // namespace orvix::test
