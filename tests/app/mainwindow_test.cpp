// The main window's bars, shortcuts, panels and view placement, in a real
// window under X.
#include "app/orvix_fixture.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

#include "app/startup.h"
#include "panels/objectscontrol.h"
#include "panels/opacitycontrol.h"
#include "common/casename.h"

#include <QKeySequence>

using namespace orvix::test;

namespace {

// A bar's entries by object name; "|" for separators.
QStringList describe(QWidget *bar)
{
    // A separator is tested for first, then a submenu, which is listed by its menu's name, or by
    // its title when it has no name. Hidden entries are listed too, because visibility is not
    // looked at.
    QStringList out;
    for (QAction *a : bar->actions()) {
        if (a->isSeparator())
            out << "|";
        else if (a->menu())
            out << (a->menu()->objectName().isEmpty() ? a->menu()->title() : a->menu()->objectName());
        else if (a->objectName().isEmpty())
            out << "text:" + a->text();
        else
            out << a->objectName();
    }
    return out;
}

QStringList split(const char *names)
{
    // Names are separated by spaces, so an expected entry cannot contain one itself. Empty parts
    // are dropped, which lets the literals be joined over several lines.
    return QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts);
}

// These strings fix the order of the entries and the place of each separator, so moving an action
// in a bar means changing its string as well.
const char *const fullMenuBar = "menuFile menuView menuOperations menuOptions menuPanels menuHelp";
const char *const fullFile =
    "actionOpen actionRefresh | menuSaveAs | actionRemove | actionPrint | menuRecentFiles actionClose";
const char *const fullSaveAs =
    "| actionSaveAsMESH actionSaveAsOFF actionSaveAsVTK actionSaveAsOBJ actionSaveAsPLY actionSaveAsDAT "
    "actionSaveAsBinarySTL actionSaveAsTextSTL actionSaveAsStarCD | actionSaveAsImage";
// The ten slots for files are there from the start with their digits as texts, whether or not a
// file is known.
const char *const fullRecent =
    "| text:0 text:1 text:2 text:3 text:4 text:5 text:6 text:7 text:8 text:9 actionClearRecentFiles";
const char *const fullView =
    "actionStartPosition | actionViewPoint actionViewContourEdges actionViewSurfaceEdges | "
    "actionViewFacesNormal actionViewFacesSurface actionViewFacesHidden actionViewFacesMaterial "
    "actionViewFacesFunction actionViewIsoIntersect actionViewCubeIntersect | actionViewColorLines "
    "actionViewTransparent | actionShowAxes actionViewBoundingBox actionViewInnerEdges | actionMoveCenter "
    "actionRotateX actionRotateY actionRotateZ | actionShowIn3D actionShowFullScreen | actionRuler | "
    "actionZoomIn actionZoomOut Light";
const char *const fullOperations =
    "menuCloneModel | actionMassSelect | actionSplice actionFMZCM | actionEditPoint | actionFindBorderEdges "
    "actionFindBorderMaterialEdges | actionMoveAllToSelect actionTransformAllAsActive | "
    "action6CellFuncsTo2VertFuncs | actionCreateSurface actionTopologyMergeVertices actionGridToMesh";
// The tool bar the constructor builds. It stays until settings have been read or, if they cannot
// be read, until a model arrives.
const char *const fullTools =
    "actionOpen actionRefresh | actionStartPosition | actionViewPoint actionViewContourEdges "
    "actionViewSurfaceEdges | actionViewFacesNormal actionViewFacesSurface actionViewFacesHidden "
    "actionViewFacesMaterial actionViewFacesFunction actionViewIsoIntersect actionViewCubeIntersect | "
    "actionViewColorLines actionViewTransparent | actionShowAxes | actionMoveCenter actionRescale | "
    "actionRotateX actionRotateY actionRotateZ | actionSetPlaneXY actionSetPlaneXZ actionSetPlaneYZ | "
    "actionShowIn3D actionShowFullScreen | actionRuler | actionMassSelect actionMassSelectCheck "
    "actionMassSelectClean actionEditSelectMaterial";
// The shorter tool bar of the running program. Its quick point, edge and face switches take the
// place of the view actions in the full bar.
const char *const runningTools =
    "actionOpen | actionLitePoint actionLiteEdges actionLiteFaces | actionShowAxes actionMoveCenter "
    "actionViewTransparent | actionSetPlaneXY actionSetPlaneXZ actionSetPlaneYZ | actionRotateX actionRotateY "
    "actionRotateZ | actionChangeBackgroundColor actionShowFullScreen";

// The window knows two sets of bars, and the two helpers below each describe one of them
// completely enough to tell it from the other.
class MainWindowTest : public WindowFixture
{
protected:
    // EXPECT is used throughout, so a difference in one bar does not hide differences in the next.
    // The icon size belongs to the set: 32 here, 64 for the running bars.
    void expectFullBars()
    {
        MainWindowUi &ui = window->ui;
        EXPECT_EQ(describe(ui.menubar), split(fullMenuBar));
        EXPECT_EQ(describe(ui.menuFile), split(fullFile));
        EXPECT_EQ(describe(ui.menuSaveAs), split(fullSaveAs));
        EXPECT_EQ(describe(ui.menuRecentFiles), split(fullRecent));
        EXPECT_EQ(describe(ui.menuView), split(fullView));
        EXPECT_EQ(describe(ui.menuOperations), split(fullOperations));
        EXPECT_EQ(describe(ui.menuCloneModel),
                  split("actionCloneFullModel actionCloneSelectionIntoModel actionCloneVisibleIntoModel"));
        EXPECT_EQ(describe(ui.menuOptions), split("actionModelInfo actionPreferences"));
        EXPECT_EQ(describe(ui.menuHelp), split("actionAbout"));
        EXPECT_EQ(describe(ui.toolBar), split(fullTools));
        EXPECT_EQ(ui.toolBar->iconSize(), QSize(32, 32));
    }

    // Just two menus remain in the menu bar. The other menus still exist as objects, but they are
    // not reachable from it.
    void expectRunningBars()
    {
        MainWindowUi &ui = window->ui;
        EXPECT_EQ(describe(ui.menubar), split("menuFile menuHelp"));
        EXPECT_EQ(describe(ui.menuFile), split("actionOpen actionPrint actionClose"));
        EXPECT_EQ(describe(ui.menuHelp), split("actionAbout"));
        EXPECT_EQ(describe(ui.toolBar), split(runningTools));
        EXPECT_EQ(ui.toolBar->iconSize(), QSize(64, 64));
    }
};

TEST_F(MainWindowTest, BeforeSettingsTheWindowHasEveryActionAndTheFullBars)
{
    openWindow();
    // The search goes through all descendants, so actions that are in no bar are counted too. The
    // pattern leaves out unnamed ones such as the recent file slots and the panel toggles. Adding
    // or removing a named action changes this number.
    EXPECT_EQ(window->findChildren<QAction *>(QRegularExpression("^action")).size(), 71);
    EXPECT_EQ(window->minimumSize(), QSize(640, 480));
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_EQ(window->pos(), QPoint(50, 50));
    // Names and texts cross here: actionRemove reads "Close", while actionClose reads "Exit".
    EXPECT_EQ(window->ui.actionRemove->text(), "Close");
    EXPECT_EQ(window->ui.actionClose->text(), "Exit");
    // With no recent files the whole submenu is disabled.
    EXPECT_FALSE(window->ui.menuRecentFiles->isEnabled());
    expectFullBars();
}

// Unreadable settings keep the full bars until the first model arrives.
class UnreadableSettingsTest : public MainWindowTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(UnreadableSettingsTest, FullBarsUntilTheFirstModel)
{
    // The first case lacks the closing bracket of its section, yet the language in it is still
    // read as 0. A folder in place of the file yields no value, so the language falls back to 1.
    if (GetParam() == 0) {
        writeSettings("[Config\nlanguage=0\n");
    } else {
        QDir().mkpath(home + "/.Orvix/config.ini");  // a folder where the file should be
    }
    // As in the program, the language is read first.
    EXPECT_EQ(readStartLanguage(), GetParam() == 0 ? 0 : 1);
    openWindow();
    // A result of 1 reports unreadable settings; a missing file gives 0.
    EXPECT_EQ(window->loadSettings(true), 1);
    EXPECT_TRUE(window->ui.statusbar->currentMessage().isEmpty());
    expectFullBars();
    // The load goes straight to the view's loader, so the change of bars hangs on the model's
    // arrival and not on the window's open command.
    ASSERT_EQ(load(writeTriangle(home + "/one.surf")), 0);
    expectRunningBars();
}

INSTANTIATE_TEST_SUITE_P(FormatAndAccessErrors, UnreadableSettingsTest, ::testing::Values(0, 1),
    [](const auto &info) { return std::string(info.param == 0 ? "FormatError" : "FolderInPlace"); });

TEST_F(MainWindowTest, ReadSettingsGiveTheRunningBarsWithModelActionsOff)
{
    writeSettings();
    openWindow();
    EXPECT_EQ(window->loadSettings(true), 0);
    expectRunningBars();
    MainWindowUi &ui = window->ui;
    // Before the first model there is nothing for these actions to work on. Some of them, such as
    // actionRefresh and actionShowIn3D, are in no running bar but are disabled all the same.
    for (QAction *a : {ui.actionLitePoint, ui.actionLiteEdges, ui.actionLiteFaces, ui.actionPrint, ui.actionRefresh,
                       ui.actionShowAxes, ui.actionMoveCenter, ui.actionSetPlaneXY, ui.actionRotateZ,
                       ui.actionViewTransparent, ui.actionShowIn3D, ui.actionChangeBackgroundColor})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(ui.actionOpen->isEnabled());
    EXPECT_FALSE(ui.menuOperations->isVisible());
    ASSERT_EQ(load(writeTriangle(home + "/one.surf")), 0);
    for (QAction *a : {ui.actionLitePoint, ui.actionPrint, ui.actionSetPlaneXY, ui.actionShowIn3D})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The quick switches show the state of the loaded model: faces on, points off.
    EXPECT_TRUE(ui.actionLiteFaces->isChecked());
    EXPECT_FALSE(ui.actionLitePoint->isChecked());
}

// Which action a key reaches with each bar set.
struct ShortcutCase {
    // True means settings read and a model loaded; false means the window as its constructor left
    // it, with the full bars.
    bool running;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Object name of the single action expected to fire.
    const char *reached;  // empty: none
};

class ShortcutTest : public MainWindowTest, public ::testing::WithParamInterface<ShortcutCase>
{
};

// A shortcut works through the widgets its action has been added to, so an action taken out of the
// bars loses its key although the object lives on.
TEST_P(ShortcutTest, KeyReachesOnlyTheActionsInTheBars)
{
    const ShortcutCase c = GetParam();
    if (c.running)
        writeSettings();
    openWindow();
    // The model is needed as well as the settings: most actions in the running bars are disabled
    // until one is loaded, and a disabled action ignores its key.
    if (c.running) {
        ASSERT_EQ(window->loadSettings(false), 0);
        ASSERT_EQ(load(writeTriangle(home + "/one.surf")), 0);
    }
    QStringList fired;
    // Listening to all named actions, not just the expected one, also reveals a second action that
    // answers the same key.
    for (QAction *a : window->findChildren<QAction *>(QRegularExpression("^action")))
        QObject::connect(a, &QAction::triggered, [&fired, a] { fired << a->objectName(); });
    // Qt delivers shortcuts to the active window, so the window has to be active before the key is
    // sent.
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key(c.key), c.modifiers);
    // An empty string has the terminator as its first character, which gives an empty list: no
    // action may fire at all.
    const QStringList expected = *c.reached ? QStringList{c.reached} : QStringList{};
    EXPECT_EQ(fired, expected);
}

// Alt+F and Alt+P each belong to two actions, one in each set of bars. If both were in the bars
// together, Qt would find the key ambiguous and trigger neither. Delete and Ctrl+G reach nothing
// in the running set, as their actions are not in it.
INSTANTIATE_TEST_SUITE_P(
    BothBarSets, ShortcutTest,
    ::testing::Values(ShortcutCase{false, Qt::Key_O, Qt::ControlModifier, "actionOpen"},
                      ShortcutCase{false, Qt::Key_Delete, Qt::NoModifier, "actionRemove"},
                      ShortcutCase{false, Qt::Key_F, Qt::AltModifier, "actionViewFacesNormal"},
                      ShortcutCase{false, Qt::Key_P, Qt::AltModifier, "actionViewPoint"},
                      ShortcutCase{false, Qt::Key_G, Qt::ControlModifier, "actionGridToMesh"},
                      ShortcutCase{true, Qt::Key_O, Qt::ControlModifier, "actionOpen"},
                      ShortcutCase{true, Qt::Key_Delete, Qt::NoModifier, ""},
                      ShortcutCase{true, Qt::Key_F, Qt::AltModifier, "actionLiteFaces"},
                      ShortcutCase{true, Qt::Key_P, Qt::AltModifier, "actionLitePoint"},
                      ShortcutCase{true, Qt::Key_G, Qt::ControlModifier, ""},
                      ShortcutCase{true, Qt::Key_F12, Qt::NoModifier, "actionShowFullScreen"}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.running ? "running" : "opening", QKeySequence(int(c.modifiers) | c.key).toString(), *c.reached ? c.reached : "nothing");
    });

// A new model takes the edge and point switches from the view actions, and
// the actions then show what the model got.
struct SwitchCase {
    // Ticks put on the view actions before the load.
    bool contour, surface, points;
    // The edge mode expected in the model: 0 for none, 1 for contour edges, 2 for surface edges.
    int edgeMode;
};

class LoadSwitchTest : public MainWindowTest, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(LoadSwitchTest, ModelTakesTheSwitchesAndTheActionsFollow)
{
    const SwitchCase c = GetParam();
    openWindow();
    MainWindowUi &ui = window->ui;
    // The ticks must be in place before the file is opened, since the model takes them over during
    // the load.
    ui.actionViewContourEdges->setChecked(c.contour);
    ui.actionViewSurfaceEdges->setChecked(c.surface);
    ui.actionViewPoint->setChecked(c.points);
    // Full screen is ticked so that the check further down can show that opening a file clears it.
    ui.actionShowFullScreen->setChecked(true);
    ASSERT_TRUE(window->openModelFile(writeTriangle(home + "/a.surf")));
    ModelClass *m = view()->models.current();
    EXPECT_EQ(m->edgeMode(), c.edgeMode);
    EXPECT_EQ(m->viewState.showPoints, c.points);
    // The contour action is compared with the resulting mode, not with the tick it was given: with
    // both edge actions requested the mode is 2, and the contour action has to end up unticked.
    EXPECT_EQ(ui.actionViewContourEdges->isChecked(), c.edgeMode == 1);
    EXPECT_EQ(ui.actionViewSurfaceEdges->isChecked(), c.edgeMode == 2);
    EXPECT_EQ(ui.actionViewPoint->isChecked(), c.points);
    EXPECT_FALSE(ui.actionShowFullScreen->isChecked());
    EXPECT_EQ(window->lastFile, home + "/a.surf");
}

// The last case asks for both kinds of edges at once, and the surface edges win.
INSTANTIATE_TEST_SUITE_P(Switches, LoadSwitchTest,
                         ::testing::Values(SwitchCase{false, false, false, 0}, SwitchCase{true, false, true, 1},
                                           SwitchCase{false, true, false, 2}, SwitchCase{true, true, true, 2}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(orvix::test::flag(c.contour, "contour"), orvix::test::flag(c.surface, "surface"), orvix::test::flag(c.points, "points"), "edges", c.edgeMode);
    });

TEST_F(MainWindowTest, ClearListEmptiesTheRecentFiles)
{
    openWindow();
    window->recentFiles = QStringList{writeTriangle(home + "/a.surf"), writeTriangle(home + "/b.surf")};
    // Assigning the list does not touch the menu; this call brings the entries in line with it.
    window->updateRecentFileActions();
    // Two files make slot 1 visible. Without this check a menu that had stayed empty would pass
    // the rest of the test.
    ASSERT_TRUE(window->ui.recentFileActions[1]->isVisible());
    window->ui.actionClearRecentFiles->trigger();
    EXPECT_TRUE(window->recentFiles.isEmpty());
    EXPECT_FALSE(window->ui.recentFileActions[0]->isVisible());
    EXPECT_FALSE(window->ui.menuRecentFiles->isEnabled());
}

TEST_F(MainWindowTest, AddingAPanelTwiceLeavesOneOfItsKind)
{
    openWindow();
    window->addOpacityControl();
    // Follows the first panel, so that its deletion can be observed later.
    QPointer<OpacityControl> first = window->ui.opacityControl;
    window->addOpacityControl();
    OpacityControl *second = window->ui.opacityControl;
    ASSERT_NE(second, first.data());
    // The replaced panel is deleted later, by an event. The test does not return to the event
    // loop, so the pending deletions are carried out by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Counts the new panel's own entry, and the size check after it rules out an entry left behind
    // by the first panel.
    int toggles = 0;
    for (QAction *a : window->ui.menuPanels->actions())
        toggles += a == second->toggleViewAction();
    EXPECT_EQ(toggles, 1);
    // The objects panel from the constructor and this one.
    EXPECT_EQ(window->ui.menuPanels->actions().size(), 2);
    EXPECT_EQ(window->dockWidgetArea(second), Qt::LeftDockWidgetArea);
}

// A panel removed while one of its own slots runs must outlive that slot.
TEST_F(MainWindowTest, RemovingAPanelFromItsOwnSignalLeavesItAliveUntilControlReturns)
{
    openWindow();
    window->addOpacityControl();
    QPointer<OpacityControl> panel = window->ui.opacityControl;
    bool touchedAfterRemove = false;
    // The slot removes the panel that is sending the signal, then reads its name. A removal that
    // deleted at once would leave the rest of the slot, and Qt's signal code, working on freed
    // memory.
    QObject::connect(panel.data(), &QDockWidget::topLevelChanged, panel.data(), [&] {
        window->removeOpacityControl();
        touchedAfterRemove = !panel.isNull() && panel->objectName() == "OpacityControl";
    });
    emit panel->topLevelChanged(true);
    EXPECT_TRUE(touchedAfterRemove);
    // The window forgets the panel and its menu entry at once; just the deletion waits. The one
    // entry left belongs to the objects panel.
    EXPECT_EQ(window->ui.opacityControl, nullptr);
    EXPECT_EQ(window->ui.menuPanels->actions().size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

// How a 200-pixel dock on the left moves the view.
struct DockCase {
    // Also used as the name of the test case.
    const char *state;
    // Left edge of the central widget inside the window, in pixels.
    int expectedX;
};

class DockPlacementTest : public MainWindowTest, public ::testing::WithParamInterface<DockCase>
{
};

TEST_P(DockPlacementTest, LeftDockShiftsTheViewOnlyWhileDockedAndShown)
{
    openWindow();
    // The objects panel is a dock too and could shift the view by its own width, so it is removed
    // and its deferred deletion carried out before anything is measured.
    window->removeObjectsControl();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->resize(900, 700);
    auto *dock = new QDockWidget(window);
    // A fixed width makes the shift exactly 200, whatever size the dock would prefer.
    dock->setFixedWidth(200);
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->show();
    const QString state = GetParam().state;
    if (state == "floating")
        dock->setFloating(true);
    if (state == "hidden")
        dock->hide();
    // Docking, floating and hiding take effect through events, so these are handled before the
    // view area is laid out.
    QCoreApplication::processEvents();
    window->ui.layoutViewArea(window);
    const int x = GetParam().expectedX;
    EXPECT_EQ(window->ui.centralwidget->x(), x);
    // The view gets all the width that is left: 900 - 200 = 700 when docked, and the full 900 when
    // the dock floats or is hidden.
    EXPECT_EQ(window->ui.centralwidget->width(), window->width() - x);
    EXPECT_EQ(window->ui.glWidget->size(), window->ui.centralwidget->size());
    const MainWindowUi &ui = window->ui;
    // The view begins right under the menu bar and the tool bar, in each of the three states.
    EXPECT_EQ(ui.centralwidget->y(), ui.menubar->height() + ui.toolBar->height());
}

INSTANTIATE_TEST_SUITE_P(DockStates, DockPlacementTest,
                         ::testing::Values(DockCase{"docked", 200}, DockCase{"floating", 0},
                                           DockCase{"hidden", 0}),
    orvix::test::NameBy<&DockCase::state>());

TEST_F(MainWindowTest, TransparentActiveModelShowsTheOpacityPanel)
{
    writeSettings();
    openWindow();
    ASSERT_EQ(window->loadSettings(false), 0);
    ASSERT_EQ(load(writeTriangle(home + "/a.surf")), 0);
    ASSERT_EQ(load(writeTriangle(home + "/b.surf", 1, 2)), 0);
    // The two models get different states on purpose: the second is transparent, the first has its
    // face mode set to 0. Each check below then shows which of the two models an action follows.
    view()->models.at(2)->viewState.transparent = true;
    view()->models.at(1)->viewState.faceMode = 0;
    // The fields were written directly, which tells no action about it; this call carries the
    // state over to the actions and the panel.
    view()->updateActions();
    MainWindowUi &ui = window->ui;
    EXPECT_TRUE(ui.actionViewTransparent->isChecked());
    // Stops here if the panel was not created, because the following lines use the pointer.
    ASSERT_NE(ui.opacityControl, nullptr);
    EXPECT_TRUE(ui.opacityControl->isVisible());
    // The quick face switch follows the first model, not the active one.
    EXPECT_FALSE(ui.actionLiteFaces->isChecked());
    view()->models.at(2)->viewState.transparent = false;
    view()->updateActions();
    // Once the model is opaque again the panel is hidden but not removed, so the pointer can still
    // be used.
    EXPECT_FALSE(ui.opacityControl->isVisible());
}

}  // namespace
