/*
 * Builds the main window's actions, menus, tool bar and view area from tables. A table row names a
 * MainWindowUi field by member pointer, so one loop can create an object and store it, and a later
 * loop can find it again to translate or connect it. setupUi runs the steps in an order that
 * matters: actions and widgets first, then the bars that hold them, then connections, texts and
 * layout. After that, layoutViewArea fits the view between the bars and docks, and syncViewActions
 * brings some check marks into line with the view's state.
 */
#include "app/mainwindowui.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDockWidget>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/orvix.h"
#include "view/glwidget.h"

namespace {

using ActionField = QAction *MainWindowUi::*;
using MenuField = QMenu *MainWindowUi::*;

// How an action's shortcut is given: every platform binding of a standard
// key, only its first binding, or a plain key combination.
enum class Keys { None, Standard, StandardFirst, Plain };

// One row of the action table, filled by position, so the order of these fields must match the
// rows. The switch in createActions reads standard only for Standard and StandardFirst, and plain
// only for Plain; a row that does not use them holds NoKey or null there.
struct ActionEntry {
    ActionField field;
    // Becomes the QObject name, which connectSlotsByName matches against slot names.
    const char *objectName;
    // Untranslated source text; the action gets its text in retranslateUi, not when it is created.
    const char *text;
    // A resource path, or null for an action that gets no icon.
    const char *icon;
    Keys keys;
    QKeySequence::StandardKey standard;
    const char *plain;
    // Must be true for the members of the two action groups and for the actions that
    // syncViewActions marks.
    bool checkable;
};

constexpr QKeySequence::StandardKey NoKey = QKeySequence::UnknownKey;


// QT_TRANSLATE_NOOP only marks a string for extraction and leaves it as it is; the lookup happens
// in retranslateUi, under the same "MainWindow" context. The three Lite actions repeat Alt+P,
// Alt+E and Alt+F of the view actions. Qt fires a shortcut only for an action that was added to a
// widget, and the bars filled below leave the Lite ones out; adding one next to its twin would
// make that key ambiguous.
const ActionEntry actionEntries[] = {
    // File menu with its Save As and Recent files submenus
    {&MainWindowUi::actionOpen, "actionOpen", QT_TRANSLATE_NOOP("MainWindow", "Open..."), ":/open", Keys::Standard, QKeySequence::Open, nullptr, false},
    {&MainWindowUi::actionRefresh, "actionRefresh", QT_TRANSLATE_NOOP("MainWindow", "Refresh"), ":/refresh", Keys::Standard, QKeySequence::Refresh, nullptr, false},
    {&MainWindowUi::actionSaveAsMESH, "actionSaveAsMESH", QT_TRANSLATE_NOOP("MainWindow", "Save As .MESH..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsOFF, "actionSaveAsOFF", QT_TRANSLATE_NOOP("MainWindow", "Save As .OFF..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsVTK, "actionSaveAsVTK", QT_TRANSLATE_NOOP("MainWindow", "Save As .VTK..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsOBJ, "actionSaveAsOBJ", QT_TRANSLATE_NOOP("MainWindow", "Save As .OBJ..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsPLY, "actionSaveAsPLY", QT_TRANSLATE_NOOP("MainWindow", "Save As .PLY..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsDAT, "actionSaveAsDAT", QT_TRANSLATE_NOOP("MainWindow", "Save As .DAT..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsBinarySTL, "actionSaveAsBinarySTL", QT_TRANSLATE_NOOP("MainWindow", "Save As binary .STL..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsTextSTL, "actionSaveAsTextSTL", QT_TRANSLATE_NOOP("MainWindow", "Save As text .STL..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsStarCD, "actionSaveAsStarCD", QT_TRANSLATE_NOOP("MainWindow", "Save As Star CD..."), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSaveAsImage, "actionSaveAsImage", QT_TRANSLATE_NOOP("MainWindow", "Save As Image"), ":/save", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionRemove, "actionRemove", QT_TRANSLATE_NOOP("MainWindow", "Close"), ":/delete", Keys::Standard, QKeySequence::Delete, nullptr, false},
    {&MainWindowUi::actionPrint, "actionPrint", QT_TRANSLATE_NOOP("MainWindow", "Print"), ":/print", Keys::Standard, QKeySequence::Print, nullptr, false},
    {&MainWindowUi::actionClearRecentFiles, "actionClearRecentFiles", QT_TRANSLATE_NOOP("MainWindow", "Clear list"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionClose, "actionClose", QT_TRANSLATE_NOOP("MainWindow", "Exit"), ":/ac_exit", Keys::Standard, QKeySequence::Quit, nullptr, false},
    // View menu
    {&MainWindowUi::actionStartPosition, "actionStartPosition", QT_TRANSLATE_NOOP("MainWindow", "Start Position"), ":/startposition", Keys::Standard, QKeySequence::Back, nullptr, false},
    {&MainWindowUi::actionViewPoint, "actionViewPoint", QT_TRANSLATE_NOOP("MainWindow", "View Vertices"), ":/view_points", Keys::Plain, NoKey, "Alt+P", true},
    {&MainWindowUi::actionViewContourEdges, "actionViewContourEdges", QT_TRANSLATE_NOOP("MainWindow", "View contour edges"), ":/view_contour_edges", Keys::None, NoKey, nullptr, true},
    {&MainWindowUi::actionViewSurfaceEdges, "actionViewSurfaceEdges", QT_TRANSLATE_NOOP("MainWindow", "View surface edges"), ":/view_surface_edges", Keys::Plain, NoKey, "Alt+E", true},
    {&MainWindowUi::actionViewFacesNormal, "actionViewFacesNormal", QT_TRANSLATE_NOOP("MainWindow", "View Faces"), ":/view_faces_normal", Keys::Plain, NoKey, "Alt+F", true},
    {&MainWindowUi::actionViewFacesSurface, "actionViewFacesSurface", QT_TRANSLATE_NOOP("MainWindow", "View Surface"), ":/view_faces_surface", Keys::Plain, NoKey, "Alt+S", true},
    {&MainWindowUi::actionViewFacesHidden, "actionViewFacesHidden", QT_TRANSLATE_NOOP("MainWindow", "Black-and-white mode"), ":/view_faces_hidden", Keys::Plain, NoKey, "Alt+H", true},
    {&MainWindowUi::actionViewFacesMaterial, "actionViewFacesMaterial", QT_TRANSLATE_NOOP("MainWindow", "Material"), ":/view_faces_material", Keys::Plain, NoKey, "Alt+M", true},
    {&MainWindowUi::actionViewFacesFunction, "actionViewFacesFunction", QT_TRANSLATE_NOOP("MainWindow", "Functions"), ":/view_faces_function", Keys::Plain, NoKey, "Alt+U", true},
    {&MainWindowUi::actionViewIsoIntersect, "actionViewIsoIntersect", QT_TRANSLATE_NOOP("MainWindow", "View Isosurfaces"), ":/view_iso", Keys::Plain, NoKey, "Alt+I", true},
    {&MainWindowUi::actionViewCubeIntersect, "actionViewCubeIntersect", QT_TRANSLATE_NOOP("MainWindow", "View Intersect"), ":/view_intersect", Keys::Plain, NoKey, "Alt+B", true},
    {&MainWindowUi::actionViewColorLines, "actionViewColorLines", QT_TRANSLATE_NOOP("MainWindow", "View Color Lines"), ":/view_color_lines", Keys::Plain, NoKey, "Alt+L", true},
    {&MainWindowUi::actionViewTransparent, "actionViewTransparent", QT_TRANSLATE_NOOP("MainWindow", "Transparent Mode"), ":/view_transparent", Keys::Plain, NoKey, "Alt+T", true},
    {&MainWindowUi::actionShowAxes, "actionShowAxes", QT_TRANSLATE_NOOP("MainWindow", "Show Axes"), ":/show_axes", Keys::Plain, NoKey, "Alt+X", true},
    {&MainWindowUi::actionViewBoundingBox, "actionViewBoundingBox", QT_TRANSLATE_NOOP("MainWindow", "View BoundingBox"), ":/boundarybox", Keys::None, NoKey, nullptr, true},
    {&MainWindowUi::actionViewInnerEdges, "actionViewInnerEdges", QT_TRANSLATE_NOOP("MainWindow", "View Inner Edges"), nullptr, Keys::None, NoKey, nullptr, true},
    {&MainWindowUi::actionMoveCenter, "actionMoveCenter", QT_TRANSLATE_NOOP("MainWindow", "Move Center"), ":/move_center", Keys::Plain, NoKey, "Alt+C", false},
    {&MainWindowUi::actionRotateX, "actionRotateX", QT_TRANSLATE_NOOP("MainWindow", "Rotate to X"), ":/rotateX", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionRotateY, "actionRotateY", QT_TRANSLATE_NOOP("MainWindow", "Rotate to Y"), ":/rotateY", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionRotateZ, "actionRotateZ", QT_TRANSLATE_NOOP("MainWindow", "Rotate to Z"), ":/rotateZ", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionShowIn3D, "actionShowIn3D", QT_TRANSLATE_NOOP("MainWindow", "Show in 3D-Stereo"), ":/3d_stereo", Keys::Plain, NoKey, "Alt+D", true},
    {&MainWindowUi::actionShowFullScreen, "actionShowFullScreen", QT_TRANSLATE_NOOP("MainWindow", "Show in FullScreen"), ":/fullscreen", Keys::Plain, NoKey, "F12", true},
    {&MainWindowUi::actionRuler, "actionRuler", QT_TRANSLATE_NOOP("MainWindow", "Show Ruler"), ":/ruler", Keys::None, NoKey, nullptr, true},
    {&MainWindowUi::actionZoomIn, "actionZoomIn", QT_TRANSLATE_NOOP("MainWindow", "Zoom in"), nullptr, Keys::StandardFirst, QKeySequence::ZoomIn, nullptr, false},
    {&MainWindowUi::actionZoomOut, "actionZoomOut", QT_TRANSLATE_NOOP("MainWindow", "Zoom out"), nullptr, Keys::StandardFirst, QKeySequence::ZoomOut, nullptr, false},
    // Operations menu and its Clone model submenu
    {&MainWindowUi::actionCloneFullModel, "actionCloneFullModel", QT_TRANSLATE_NOOP("MainWindow", "Get full clone of active model"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionCloneSelectionIntoModel, "actionCloneSelectionIntoModel", QT_TRANSLATE_NOOP("MainWindow", "Clone selection into new model"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionCloneVisibleIntoModel, "actionCloneVisibleIntoModel", QT_TRANSLATE_NOOP("MainWindow", "Clone visible primitives into new model"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionMassSelect, "actionMassSelect", QT_TRANSLATE_NOOP("MainWindow", "Mass Select"), ":/select", Keys::None, NoKey, nullptr, true},
    {&MainWindowUi::actionSplice, "actionSplice", QT_TRANSLATE_NOOP("MainWindow", "Splice vertices"), ":/splice", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionFMZCM, "actionFMZCM", QT_TRANSLATE_NOOP("MainWindow", "Fill material zeros"), ":/fmz", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionEditPoint, "actionEditPoint", QT_TRANSLATE_NOOP("MainWindow", "Edit Point"), ":/edit", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionFindBorderEdges, "actionFindBorderEdges", QT_TRANSLATE_NOOP("MainWindow", "Find border Edges"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionFindBorderMaterialEdges, "actionFindBorderMaterialEdges", QT_TRANSLATE_NOOP("MainWindow", "Find border material Edges"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionMoveAllToSelect, "actionMoveAllToSelect", QT_TRANSLATE_NOOP("MainWindow", "Centering all models by selected point"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionTransformAllAsActive, "actionTransformAllAsActive", QT_TRANSLATE_NOOP("MainWindow", "Transfrom all models as active model"), nullptr, Keys::Plain, NoKey, "Alt+R", false},
    {&MainWindowUi::action6CellFuncsTo2VertFuncs, "action6CellFuncsTo2VertFuncs", QT_TRANSLATE_NOOP("MainWindow", "Convert cell functionts to vert.functions"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionCreateSurface, "actionCreateSurface", QT_TRANSLATE_NOOP("MainWindow", "Create surface of model"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionTopologyMergeVertices, "actionTopologyMergeVertices", QT_TRANSLATE_NOOP("MainWindow", "Topology Merge Vertices"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionGridToMesh, "actionGridToMesh", QT_TRANSLATE_NOOP("MainWindow", "Convert GRID to MESH"), nullptr, Keys::Plain, NoKey, "Ctrl+G", false},
    // Options and Help menus
    {&MainWindowUi::actionModelInfo, "actionModelInfo", QT_TRANSLATE_NOOP("MainWindow", "Model Info"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionPreferences, "actionPreferences", QT_TRANSLATE_NOOP("MainWindow", "Preferences"), nullptr, Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionAbout, "actionAbout", QT_TRANSLATE_NOOP("MainWindow", "About"), nullptr, Keys::None, NoKey, nullptr, false},
    // Tool bars only, or nowhere
    {&MainWindowUi::actionLitePoint, "actionLitePoint", QT_TRANSLATE_NOOP("MainWindow", "View Points"), ":/view_points", Keys::Plain, NoKey, "Alt+P", true},
    {&MainWindowUi::actionLiteEdges, "actionLiteEdges", QT_TRANSLATE_NOOP("MainWindow", "View Edges"), ":/view_surface_edges", Keys::Plain, NoKey, "Alt+E", true},
    {&MainWindowUi::actionLiteFaces, "actionLiteFaces", QT_TRANSLATE_NOOP("MainWindow", "View Faces"), ":/view_faces_normal", Keys::Plain, NoKey, "Alt+F", true},
    {&MainWindowUi::actionRescale, "actionRescale", QT_TRANSLATE_NOOP("MainWindow", "Rescale to screen"), ":/rescale", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSetPlaneXY, "actionSetPlaneXY", QT_TRANSLATE_NOOP("MainWindow", "Set Plane XY"), ":/setPlaneXY", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSetPlaneXZ, "actionSetPlaneXZ", QT_TRANSLATE_NOOP("MainWindow", "Set Plane XZ"), ":/setPlaneXZ", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionSetPlaneYZ, "actionSetPlaneYZ", QT_TRANSLATE_NOOP("MainWindow", "Set Plane YZ"), ":/setPlaneYZ", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionChangeBackgroundColor, "actionChangeBackgroundColor", QT_TRANSLATE_NOOP("MainWindow", "Change Background Color"), ":/changeBackColor", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionMassSelectCheck, "actionMassSelectCheck", QT_TRANSLATE_NOOP("MainWindow", "Multi select"), ":/massc", Keys::None, NoKey, nullptr, true},
    {&MainWindowUi::actionMassSelectClean, "actionMassSelectClean", QT_TRANSLATE_NOOP("MainWindow", "Clear selection"), ":/clean", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionEditSelectMaterial, "actionEditSelectMaterial", QT_TRANSLATE_NOOP("MainWindow", "Edit selection"), ":/editMat", Keys::None, NoKey, nullptr, false},
    {&MainWindowUi::actionViewGradient, "actionViewGradient", QT_TRANSLATE_NOOP("MainWindow", "View Gradient"), ":/gradient", Keys::Plain, NoKey, "Alt+G", true},
};

// One entry of a menu or tool bar: an action, a submenu, or (both null) a separator.
struct Entry {
    ActionField action;
    MenuField menu;
};
constexpr Entry sep{nullptr, nullptr};
// act and sub each set one half and leave the other null, so a row never names both. A null member
// pointer differs from a pointer to any real member, even the first in the class, so fill can test
// it directly.
constexpr Entry act(ActionField a) { return {a, nullptr}; }
constexpr Entry sub(MenuField m) { return {nullptr, m}; }

using U = MainWindowUi;

// Appends the entries to a menu bar, menu or tool bar in the order given. The member pointers are
// followed at the time of the call, so the actions and menus named must already exist. A submenu
// goes in through its menuAction, which lets all three kinds of bar share QWidget::addAction.
void fill(MainWindowUi &ui, QWidget *bar, std::initializer_list<Entry> entries)
{
    for (const Entry &e : entries) {
        // QWidget has no addSeparator, so a separator needs the concrete type. A bar that is
        // neither a QMenu nor a QToolBar, such as the menu bar, drops separators silently.
        if (e.action)
            bar->addAction(ui.*e.action);
        else if (e.menu)
            bar->addAction((ui.*e.menu)->menuAction());
        else if (auto *menu = qobject_cast<QMenu *>(bar))
            menu->addSeparator();
        else if (auto *tool = qobject_cast<QToolBar *>(bar))
            tool->addSeparator();
    }
}

struct MenuEntry {
    MenuField field;
    const char *objectName;
    const char *title;
};

// createMenus makes one menu per row and retranslateUi gives it its title. lightMenu has no row
// here, so both methods handle it by hand.
const MenuEntry menuEntries[] = {
    {&MainWindowUi::menuFile, "menuFile", QT_TRANSLATE_NOOP("MainWindow", "File")},
    {&MainWindowUi::menuSaveAs, "menuSaveAs", QT_TRANSLATE_NOOP("MainWindow", "SaveAs")},
    {&MainWindowUi::menuRecentFiles, "menuRecentFiles", QT_TRANSLATE_NOOP("MainWindow", "Recent files...")},
    {&MainWindowUi::menuView, "menuView", QT_TRANSLATE_NOOP("MainWindow", "View")},
    {&MainWindowUi::menuOptions, "menuOptions", QT_TRANSLATE_NOOP("MainWindow", "Options")},
    {&MainWindowUi::menuPanels, "menuPanels", QT_TRANSLATE_NOOP("MainWindow", "Panels")},
    {&MainWindowUi::menuHelp, "menuHelp", QT_TRANSLATE_NOOP("MainWindow", "Help")},
    {&MainWindowUi::menuCloneModel, "menuCloneModel", QT_TRANSLATE_NOOP("MainWindow", "Clone model")},
    {&MainWindowUi::menuOperations, "menuOperations", QT_TRANSLATE_NOOP("MainWindow", "Operations")},
};

// Pairs an action with a slot. An array has a single element type, so slots of different classes
// or with different parameters need a table each; the loops in connectActions look alike but
// compile to different connections.
template <typename Slot> struct Link {
    ActionField action;
    Slot slot;
};

// View commands that take no argument. The signal triggered carries a bool, which Qt drops for a
// slot with fewer parameters, so for the checkable actions here the new check state is not passed
// on. moveCenter and transformAll are also called directly by Orvix::openSceneList.
const Link<void (GLWidget::*)()> viewLinks[] = {
    {&U::actionSaveAsImage, &GLWidget::save2pic},
    {&U::actionPrint, &GLWidget::printGLpreview},
    {&U::actionStartPosition, &GLWidget::startPosition},
    {&U::actionViewContourEdges, &GLWidget::changeViewEdgesContour},
    {&U::actionViewSurfaceEdges, &GLWidget::changeViewEdgesSurface},
    {&U::actionViewFacesNormal, &GLWidget::changeViewFacesNormal},
    {&U::actionViewFacesSurface, &GLWidget::changeViewFacesSurface},
    {&U::actionViewFacesHidden, &GLWidget::changeViewFacesHidden},
    {&U::actionViewFacesMaterial, &GLWidget::changeViewFacesMaterial},
    {&U::actionViewFacesFunction, &GLWidget::changeViewFacesFunction},
    {&U::actionViewIsoIntersect, &GLWidget::changeViewIso},
    {&U::actionViewCubeIntersect, &GLWidget::changeViewCubeIntersect},
    {&U::actionViewColorLines, &GLWidget::changeViewColorLines},
    {&U::actionShowAxes, &GLWidget::changeShowAxes},
    {&U::actionViewBoundingBox, &GLWidget::changeViewBBox},
    {&U::actionViewInnerEdges, &GLWidget::changeViewInnerEdges},
    {&U::actionMoveCenter, &GLWidget::moveCenter},
    {&U::actionRotateX, &GLWidget::rotateXY},
    {&U::actionRotateY, &GLWidget::rotateXZ},
    {&U::actionRotateZ, &GLWidget::rotateYZ},
    {&U::actionShowIn3D, &GLWidget::changeShowIn3D},
    {&U::actionRuler, &GLWidget::rulerClick},
    {&U::actionZoomIn, &GLWidget::zoomIn},
    {&U::actionZoomOut, &GLWidget::zoomOut},
    {&U::actionCloneFullModel, &GLWidget::getCloneFullModel},
    {&U::actionCloneSelectionIntoModel, &GLWidget::getModelFromSelection},
    {&U::actionCloneVisibleIntoModel, &GLWidget::getModelFromVisible},
    {&U::actionSplice, &GLWidget::getSplice},
    {&U::actionFMZCM, &GLWidget::fmzcm},
    {&U::actionEditPoint, &GLWidget::pointEditClick},
    {&U::actionFindBorderEdges, &GLWidget::findBorderEdges},
    {&U::actionFindBorderMaterialEdges, &GLWidget::findBorderMaterialEdges},
    {&U::actionMoveAllToSelect, &GLWidget::moveAllCenter},
    {&U::actionTransformAllAsActive, &GLWidget::transformAll},
    {&U::action6CellFuncsTo2VertFuncs, &GLWidget::convert6CellFuncsTo2VertFuncs},
    {&U::actionCreateSurface, &GLWidget::actionCreateSurfaceOfModel},
    {&U::actionTopologyMergeVertices, &GLWidget::actionTopologyMergeVertices},
    {&U::actionGridToMesh, &GLWidget::convertGridToMesh},
    {&U::actionLitePoint, &GLWidget::changeLightPoints},
    {&U::actionLiteEdges, &GLWidget::changeLightEdges},
    {&U::actionLiteFaces, &GLWidget::changeLightFaces},
    {&U::actionRescale, &GLWidget::rescaleModel},
    {&U::actionSetPlaneXY, &GLWidget::setPlaneXY},
    {&U::actionSetPlaneXZ, &GLWidget::setPlaneXZ},
    {&U::actionSetPlaneYZ, &GLWidget::setPlaneYZ},
    {&U::actionChangeBackgroundColor, &GLWidget::changeBackgroundColor},
    {&U::actionMassSelectClean, &GLWidget::massSelectClearClick},
    {&U::actionEditSelectMaterial, &GLWidget::massSelectEditMaterialClick},
};

// Slots that receive the new check state from triggered: clicking an unchecked action passes true,
// and clicking it again passes false.
const Link<void (GLWidget::*)(bool)> viewToggleLinks[] = {
    {&U::actionViewPoint, &GLWidget::changeViewPoint},
    {&U::actionViewTransparent, &GLWidget::changeViewTransparent},
    {&U::actionMassSelect, &GLWidget::massSelectClick},
    {&U::actionMassSelectCheck, &GLWidget::massSelectCheckClick},
};

// Commands handled by the window rather than the view. changeShowFullScreen takes no argument and
// reads the check state back from its action.
const Link<void (Orvix::*)()> windowLinks[] = {
    {&U::actionOpen, &Orvix::openFile},
    {&U::actionRefresh, &Orvix::refreshFile},
    {&U::actionSaveAsMESH, &Orvix::saveAsMESH},
    {&U::actionSaveAsOFF, &Orvix::saveAsOFF},
    {&U::actionSaveAsVTK, &Orvix::saveAsVTK},
    {&U::actionSaveAsOBJ, &Orvix::saveAsOBJ},
    {&U::actionSaveAsPLY, &Orvix::saveAsPLY},
    {&U::actionSaveAsDAT, &Orvix::saveAsDAT},
    {&U::actionSaveAsBinarySTL, &Orvix::saveAsBinarySTL},
    {&U::actionSaveAsTextSTL, &Orvix::saveAsTextSTL},
    {&U::actionSaveAsStarCD, &Orvix::saveAsStarCD},
    {&U::actionRemove, &Orvix::closeFile},
    // Without this link "Clear list" would be a menu entry that does nothing.
    {&U::actionClearRecentFiles, &Orvix::clearRecentFileList},
    {&U::actionShowFullScreen, &Orvix::changeShowFullScreen},
    {&U::actionModelInfo, &Orvix::model_info},
    {&U::actionPreferences, &Orvix::preferences},
    {&U::actionAbout, &Orvix::about},
};

}  // namespace

// The order of the calls is a chain of dependencies. createMenus and createToolBar put existing
// actions into the bars that createCentralWidgets made; connectActions needs glWidget;
// retranslateUi follows the fields of both tables as well as lightMenu and toolBar; layoutViewArea
// sizes widgets that must all exist. Moving a step ahead of one it depends on would make it follow
// pointers that are not set yet.
void MainWindowUi::setupUi(QMainWindow *window)
{
    // A name the caller has already given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->move(50, 50);
    window->resize(640, 480);
    // The same as the starting size, so the user can enlarge the window but not shrink it below
    // 640 by 480.
    window->setMinimumSize(640, 480);
    createActions(window);
    createCentralWidgets(window);
    createMenus();
    createToolBar();
    connectActions(window);
    retranslateUi(window);
    layoutViewArea(window);
    // The view gets the very menu that the View menu shows, so what is put into it through lights
    // appears there. It can be handed over only after createMenus has made it.
    glWidget->lights.menu = lightMenu;
    // Looks for slots of the window named on_<object>_<signal> among its named children, so it
    // must come after they are created and named. A slot called on_actionOpen_triggered, for
    // example, would be connected here in addition to the row in windowLinks, and one click would
    // then run both.
    QMetaObject::connectSlotsByName(window);
}

// Creates one action per table row, owned by the window, and stores it in the field the row names.
// The action groups are formed after the loop, because they read those fields.
void MainWindowUi::createActions(QMainWindow *window)
{
    for (const ActionEntry &entry : actionEntries) {
        QAction *action = new QAction(window);
        action->setObjectName(QString::fromLatin1(entry.objectName));
        if (entry.icon)
            action->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        switch (entry.keys) {
        case Keys::Standard:
            // The overload for a standard key installs all bindings of the platform at once; a
            // platform without a binding leaves the action with no shortcut.
            action->setShortcuts(entry.standard);
            break;
        case Keys::StandardFirst: {
            // Some platforms list several bindings for zooming, and only the first is taken. The
            // list may also be empty, and first() must not be called on an empty list.
            const QList<QKeySequence> all = QKeySequence::keyBindings(entry.standard);
            if (!all.isEmpty())
                action->setShortcut(all.first());
            break;
        }
        case Keys::Plain:
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.plain)));
            break;
        case Keys::None:
            break;
        }
        action->setCheckable(entry.checkable);
        // The dot binds tighter than ->*, so this reads entry.field first and then follows it into
        // this object. An action field without a table row is not set by this loop.
        this->*entry.field = action;
    }
    // QActionGroup is exclusive by default: checking one member unchecks the one checked before.
    // With two groups, a choice among the Lite actions leaves the face mode as it was.
    liteActionGroup = new QActionGroup(window);
    for (QAction *a : {actionLitePoint, actionLiteEdges, actionLiteFaces})
        liteActionGroup->addAction(a);
    // The ways of showing faces exclude one another. actionViewCubeIntersect stands beside them in
    // the menu and tool bar but is not a member, so it can be checked together with any of them.
    faceActionGroup = new QActionGroup(window);
    for (QAction *a : {actionViewFacesNormal, actionViewFacesSurface, actionViewFacesHidden,
                       actionViewFacesMaterial, actionViewFacesFunction, actionViewIsoIntersect})
        faceActionGroup->addAction(a);
}

// Creates the nested widgets and the three bars. Ownership follows the parents: the window owns
// centralwidget, which owns viewwidget, which owns glWidget. No layout object is installed on the
// inner two levels, so viewwidget and glWidget get their sizes from layoutViewArea alone.
void MainWindowUi::createCentralWidgets(QMainWindow *window)
{
    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    window->setCentralWidget(centralwidget);
    viewwidget = new QWidget(centralwidget);
    viewwidget->setObjectName(QStringLiteral("viewwidget"));
    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->setIconSize(QSize(32, 32));
    // The cast gives null when the window is not an Orvix. It asks the object for its run-time
    // class, so it finds an Orvix only if setupUi is called from the Orvix constructor or later,
    // not from a base class constructor.
    glWidget = new GLWidget(viewwidget, qobject_cast<Orvix *>(window));
    glWidget->setObjectName(QStringLiteral("glWidget"));
    // Null means that a panel has not been created. Users of these fields must allow for that, as
    // ListLoadHold does when it tests its panel before holding or releasing the refresh.
    objectsControl = nullptr;
    gradientControl = nullptr;
    opacityControl = nullptr;
    functionControl = nullptr;
    isoControl = nullptr;
    colorSizeControl = nullptr;
    intersectControl = nullptr;
    stereo3DControl = nullptr;
    materialsControl = nullptr;
    pointControl = nullptr;
    ijkControl = nullptr;
    zonesControl = nullptr;
    primitivesControl = nullptr;
    neighboursControl = nullptr;
}

// Creates all the menus before filling any, because a menu can be put into another only once it
// exists: menuFile takes menuSaveAs and menuRecentFiles, and menuOperations takes menuCloneModel.
void MainWindowUi::createMenus()
{
    for (const MenuEntry &entry : menuEntries) {
        QMenu *menu = new QMenu(menubar);
        menu->setObjectName(QString::fromLatin1(entry.objectName));
        this->*entry.field = menu;
    }
    // The loop gave it the menu bar as parent; from here on menuFile owns it. The window flags are
    // passed along because setParent with a parent alone clears the flags that make a menu a
    // popup, and it would become an ordinary child widget inside menuFile.
    menuRecentFiles->setParent(menuFile, menuRecentFiles->windowFlags());
    // Must exist before menuView is filled, since fill calls menuAction on it.
    lightMenu = new QMenu();

    // menuPanels gets its place on the menu bar here, but no entries.
    fill(*this, menubar, {sub(&U::menuFile), sub(&U::menuView), sub(&U::menuOperations),
                          sub(&U::menuOptions), sub(&U::menuPanels), sub(&U::menuHelp)});
    fill(*this, menuFile, {act(&U::actionOpen), act(&U::actionRefresh), sep, sub(&U::menuSaveAs), sep,
                           act(&U::actionRemove), sep, act(&U::actionPrint), sep, sub(&U::menuRecentFiles),
                           act(&U::actionClose)});
    // Qt does not draw a separator at the very start of a menu, so the first one takes no space.
    // Save As Image is set apart at the end because it writes a picture through the view, while
    // the entries above it go to the window's save commands.
    fill(*this, menuSaveAs, {sep, act(&U::actionSaveAsMESH), act(&U::actionSaveAsOFF), act(&U::actionSaveAsVTK),
                             act(&U::actionSaveAsOBJ), act(&U::actionSaveAsPLY), act(&U::actionSaveAsDAT),
                             act(&U::actionSaveAsBinarySTL), act(&U::actionSaveAsTextSTL),
                             act(&U::actionSaveAsStarCD), sep, act(&U::actionSaveAsImage)});
    // separateClearRecentFiles depends on this arrangement. With just these two entries "Clear
    // list" is at index 1 and index 0 is a separator, so nothing is added. Once a path stands
    // between them, "Clear list" is at index 2 and index 1 is not a separator, so one is inserted;
    // at the next refresh that one is found and no other is added.
    fill(*this, menuRecentFiles, {sep, act(&U::actionClearRecentFiles)});
    fill(*this, menuView,
         {act(&U::actionStartPosition), sep, act(&U::actionViewPoint), act(&U::actionViewContourEdges),
          act(&U::actionViewSurfaceEdges), sep, act(&U::actionViewFacesNormal), act(&U::actionViewFacesSurface),
          act(&U::actionViewFacesHidden), act(&U::actionViewFacesMaterial), act(&U::actionViewFacesFunction),
          act(&U::actionViewIsoIntersect), act(&U::actionViewCubeIntersect), sep, act(&U::actionViewColorLines),
          act(&U::actionViewTransparent), sep, act(&U::actionShowAxes), act(&U::actionViewBoundingBox),
          act(&U::actionViewInnerEdges), sep, act(&U::actionMoveCenter), act(&U::actionRotateX),
          act(&U::actionRotateY), act(&U::actionRotateZ), sep, act(&U::actionShowIn3D),
          act(&U::actionShowFullScreen), sep, act(&U::actionRuler), sep, act(&U::actionZoomIn),
          act(&U::actionZoomOut), sub(&U::lightMenu)});
    fill(*this, menuOperations,
         {sub(&U::menuCloneModel), sep, act(&U::actionMassSelect), sep, act(&U::actionSplice), act(&U::actionFMZCM),
          sep, act(&U::actionEditPoint), sep, act(&U::actionFindBorderEdges), act(&U::actionFindBorderMaterialEdges),
          sep, act(&U::actionMoveAllToSelect), act(&U::actionTransformAllAsActive), sep,
          act(&U::action6CellFuncsTo2VertFuncs), sep, act(&U::actionCreateSurface),
          act(&U::actionTopologyMergeVertices), act(&U::actionGridToMesh)});
    fill(*this, menuCloneModel, {act(&U::actionCloneFullModel), act(&U::actionCloneSelectionIntoModel),
                                 act(&U::actionCloneVisibleIntoModel)});
    fill(*this, menuOptions, {act(&U::actionModelInfo), act(&U::actionPreferences)});
    fill(*this, menuHelp, {act(&U::actionAbout)});
}

// Reuses the action objects of the menus, so text, icon, enabled state and check mark stay the
// same in both places without further code. Rescale, the plane buttons and the selection helpers
// are here but in none of the menus filled above.
void MainWindowUi::createToolBar()
{
    fill(*this, toolBar,
         {act(&U::actionOpen), act(&U::actionRefresh), sep, act(&U::actionStartPosition), sep,
          act(&U::actionViewPoint), act(&U::actionViewContourEdges), act(&U::actionViewSurfaceEdges), sep,
          act(&U::actionViewFacesNormal), act(&U::actionViewFacesSurface), act(&U::actionViewFacesHidden),
          act(&U::actionViewFacesMaterial), act(&U::actionViewFacesFunction), act(&U::actionViewIsoIntersect),
          act(&U::actionViewCubeIntersect), sep, act(&U::actionViewColorLines), act(&U::actionViewTransparent), sep,
          act(&U::actionShowAxes), sep, act(&U::actionMoveCenter), act(&U::actionRescale), sep,
          act(&U::actionRotateX), act(&U::actionRotateY), act(&U::actionRotateZ), sep, act(&U::actionSetPlaneXY),
          act(&U::actionSetPlaneXZ), act(&U::actionSetPlaneYZ), sep, act(&U::actionShowIn3D),
          act(&U::actionShowFullScreen), sep, act(&U::actionRuler), sep, act(&U::actionMassSelect),
          act(&U::actionMassSelectCheck), act(&U::actionMassSelectClean), act(&U::actionEditSelectMaterial)});
}

// Connects to triggered, not toggled. triggered comes from a user's click or shortcut, while
// setChecked sends only toggled, so syncViewActions can set marks without running these slots. For
// the same reason, the member that an exclusive group unchecks does not run its slot. The method
// must run once only: a second run would connect everything twice, and each click would then run
// its slot twice.
void MainWindowUi::connectActions(QMainWindow *window)
{
    for (const auto &link : viewLinks)
        QObject::connect(this->*link.action, &QAction::triggered, glWidget, link.slot);
    for (const auto &link : viewToggleLinks)
        QObject::connect(this->*link.action, &QAction::triggered, glWidget, link.slot);
    // In a window that is not an Orvix, the commands of windowLinks stay unconnected while those
    // of the view still work.
    if (Orvix *orvix = qobject_cast<Orvix *>(window))
        for (const auto &link : windowLinks)
            QObject::connect(this->*link.action, &QAction::triggered, orvix, link.slot);
    // This is the entry labelled "Exit"; the one labelled "Close" is actionRemove, which removes
    // the model. Going through QWidget::close lets the window's close event run, and that event
    // can still refuse. The slot belongs to QWidget, so this link needs no cast.
    QObject::connect(actionClose, &QAction::triggered, window, &QWidget::close);
}

// Sets texts and creates nothing, so it can be repeated after a change of translators. The context
// and the source text together form the lookup key; a text with no translation comes back
// unchanged. A repeat also puts the window title back to the program's name and version.
void MainWindowUi::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Orvix v1.1.256"));
    // The parentheses are needed: -> binds tighter than ->*, so without them the call would be
    // applied to entry.field itself.
    for (const ActionEntry &entry : actionEntries)
        (this->*entry.field)->setText(QCoreApplication::translate("MainWindow", entry.text));
    for (const MenuEntry &entry : menuEntries)
        (this->*entry.field)->setTitle(QCoreApplication::translate("MainWindow", entry.title));
    lightMenu->setTitle(QCoreApplication::translate("MainWindow", "Light"));
    toolBar->setWindowTitle(QCoreApplication::translate("MainWindow", "toolBar"));
}

// Works out the area left between the bars and docks and places the three nested widgets in it.
// With a window of 640 by 480, a menu bar of 20, a tool bar of 40, a status bar of 20 and one left
// dock 200 wide, centralwidget starts at (200, 60) and measures 440 by 400. It has to be called
// again when the window or a dock changes size, because viewwidget and glWidget do not follow by
// themselves.
void MainWindowUi::layoutViewArea(QMainWindow *window)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    for (QDockWidget *dock : window->findChildren<QDockWidget *>()) {
        // A floating dock takes nothing from the window. isVisible is also false while the window
        // itself has not been shown, so a call made before that leaves no room for docks.
        if (dock->isFloating() || !dock->isVisible())
            continue;
        // Docks in one area share its space, so the largest counts and not the sum: two left docks
        // 200 and 260 wide give left = 260.
        switch (window->dockWidgetArea(dock)) {
        case Qt::LeftDockWidgetArea: left = qMax(left, dock->width()); break;
        case Qt::RightDockWidgetArea: right = qMax(right, dock->width()); break;
        case Qt::TopDockWidgetArea: top = qMax(top, dock->height()); break;
        case Qt::BottomDockWidgetArea: bottom = qMax(bottom, dock->height()); break;
        // Reached by a dock that is a child of the window but was not added to an area; it is
        // logged and reserves no space.
        default: qDebug() << "OMG! ITS A FAIL!!!"; break;
        }
    }
    // A null or disabled bar counts as zero height, which gives its strip to the view.
    const auto barHeight = [](QWidget *bar) { return bar && bar->isEnabled() ? bar->height() : 0; };
    const int menuH = barHeight(menubar), toolH = barHeight(toolBar), statusH = barHeight(statusbar);
    centralwidget->setGeometry(left, menuH + toolH, window->width() - left - right,
                               window->height() - menuH - toolH - statusH - top - bottom);
    // Positions are relative to the parent, so the inner two start at (0, 0). The order is from
    // the outside in, since each size is read from the widget placed just before.
    viewwidget->setGeometry(0, 0, centralwidget->width(), centralwidget->height());
    glWidget->setGeometry(0, 0, viewwidget->width(), viewwidget->height());
    // Comes last, so that the view already has its new size when it handles the change.
    glWidget->callResizeGL();
}

// Copies state from the view into the check marks, not the other way round. Orvix::openModelFile
// calls it after each successful load. The face mode actions are not touched here.
void MainWindowUi::syncViewActions()
{
    actionViewPoint->setChecked(glWidget->activeShowPoints());
    // Clears the mark alone; changeShowFullScreen is tied to triggered and does not run, so the
    // window state stays as it is.
    actionShowFullScreen->setChecked(false);
    // The two edge actions are in no group, so both are set from one value and cannot end up
    // checked together here. Mode 2 clears the contour mark and sets the surface mark; a mode
    // other than 1 or 2 clears both.
    const int mode = glWidget->activeEdgeMode();
    actionViewContourEdges->setChecked(mode == 1);
    actionViewSurfaceEdges->setChecked(mode == 2);
}
