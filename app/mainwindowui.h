/*
 * Holds plain pointers to the parts of the window, all null until something fills them in. Orvix
 * keeps one record by value as its ui member and runs setupUi in its constructor before it reads
 * any field. The recent-file slots are filled by that constructor afterwards, and panel pointers
 * change whenever the window adds or removes a dock. The record has no destructor and deletes
 * nothing, so lifetimes rest with Qt parents and with the window.
 */
#pragma once
// The main window's UI record: every action, menu and bar of the window, the
// central widgets, the view and the dock-panel pointers.  Other parts of the
// program reach actions, menus and panels through the top-level window's
// record, so the fields keep their object names.

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

// Declared by name only, which is enough for pointers. A file that calls into the view, or passes
// a panel on as a QDockWidget, has to include that class's own header.
class GLWidget;
class ObjectsControl;
class GradientControl;
class OpacityControl;
class FunctionControl;
class IsoControl;
class ColorSizeControl;
class IntersectControl;
class Stereo3DControl;
class MaterialsControl;
class PointControl;
class IJKControl;
class ZonesControl;
class PrimitivesControl;
class NeighboursControl;

struct MainWindowUi {
    // File menu
    QAction *actionOpen = nullptr;
    QAction *actionRefresh = nullptr;
    QAction *actionSaveAsMESH = nullptr;
    QAction *actionSaveAsOFF = nullptr;
    QAction *actionSaveAsVTK = nullptr;
    QAction *actionSaveAsOBJ = nullptr;
    QAction *actionSaveAsPLY = nullptr;
    QAction *actionSaveAsDAT = nullptr;
    QAction *actionSaveAsBinarySTL = nullptr;
    QAction *actionSaveAsTextSTL = nullptr;
    QAction *actionSaveAsStarCD = nullptr;
    QAction *actionSaveAsImage = nullptr;
    QAction *actionRemove = nullptr;
    QAction *actionPrint = nullptr;
    // Also marks the place for the recent-file slots, which the Orvix constructor inserts before
    // it. It must already be in menuRecentFiles by then, or Qt appends the slots at the end
    // instead.
    QAction *actionClearRecentFiles = nullptr;
    QAction *actionClose = nullptr;
    // View menu
    QAction *actionStartPosition = nullptr;
    QAction *actionViewPoint = nullptr;
    QAction *actionViewContourEdges = nullptr;
    QAction *actionViewSurfaceEdges = nullptr;
    QAction *actionViewFacesNormal = nullptr;
    QAction *actionViewFacesSurface = nullptr;
    QAction *actionViewFacesHidden = nullptr;
    QAction *actionViewFacesMaterial = nullptr;
    QAction *actionViewFacesFunction = nullptr;
    QAction *actionViewIsoIntersect = nullptr;
    QAction *actionViewCubeIntersect = nullptr;
    QAction *actionViewColorLines = nullptr;
    QAction *actionViewTransparent = nullptr;
    // The settings code reads the checked state of this action, actionViewTransparent and
    // actionShowIn3D through pointers to members, so these three have to remain QAction pointers.
    QAction *actionShowAxes = nullptr;
    QAction *actionViewBoundingBox = nullptr;
    QAction *actionViewInnerEdges = nullptr;
    QAction *actionMoveCenter = nullptr;
    QAction *actionRotateX = nullptr;
    QAction *actionRotateY = nullptr;
    QAction *actionRotateZ = nullptr;
    QAction *actionShowIn3D = nullptr;
    QAction *actionShowFullScreen = nullptr;
    QAction *actionRuler = nullptr;
    QAction *actionZoomIn = nullptr;
    QAction *actionZoomOut = nullptr;
    // Operations menu
    QAction *actionCloneFullModel = nullptr;
    QAction *actionCloneSelectionIntoModel = nullptr;
    QAction *actionCloneVisibleIntoModel = nullptr;
    QAction *actionMassSelect = nullptr;
    QAction *actionSplice = nullptr;
    QAction *actionFMZCM = nullptr;
    QAction *actionEditPoint = nullptr;
    QAction *actionFindBorderEdges = nullptr;
    QAction *actionFindBorderMaterialEdges = nullptr;
    QAction *actionMoveAllToSelect = nullptr;
    QAction *actionTransformAllAsActive = nullptr;
    QAction *action6CellFuncsTo2VertFuncs = nullptr;
    QAction *actionCreateSurface = nullptr;
    QAction *actionTopologyMergeVertices = nullptr;
    QAction *actionGridToMesh = nullptr;
    // Options and Help menus
    QAction *actionModelInfo = nullptr;
    QAction *actionPreferences = nullptr;
    QAction *actionAbout = nullptr;
    // Tool bars only, or nowhere
    QAction *actionLitePoint = nullptr;
    QAction *actionLiteEdges = nullptr;
    QAction *actionLiteFaces = nullptr;
    QAction *actionRescale = nullptr;
    QAction *actionSetPlaneXY = nullptr;
    QAction *actionSetPlaneXZ = nullptr;
    QAction *actionSetPlaneYZ = nullptr;
    QAction *actionChangeBackgroundColor = nullptr;
    QAction *actionMassSelectCheck = nullptr;
    QAction *actionMassSelectClean = nullptr;
    QAction *actionEditSelectMaterial = nullptr;
    QAction *actionViewGradient = nullptr;

    // The empty braces null every slot. The Orvix constructor writes indexes 0 to 9, so the size
    // and its loop bound have to change together.
    QAction *recentFileActions[10] = {};

    QActionGroup *liteActionGroup = nullptr;
    QActionGroup *faceActionGroup = nullptr;

    QWidget *centralwidget = nullptr;
    QWidget *viewwidget = nullptr;
    QMenuBar *menubar = nullptr;
    // The save and settings commands post their progress here without a null test, so it must
    // exist before any of them runs.
    QStatusBar *statusbar = nullptr;
    QToolBar *toolBar = nullptr;

    QMenu *menuFile = nullptr;
    QMenu *menuSaveAs = nullptr;
    QMenu *menuRecentFiles = nullptr;
    QMenu *menuView = nullptr;
    QMenu *menuOptions = nullptr;
    QMenu *menuPanels = nullptr;
    QMenu *menuHelp = nullptr;
    QMenu *menuCloneModel = nullptr;
    QMenu *menuOperations = nullptr;
    QMenu *lightMenu = nullptr;  // no parent: the window deletes it itself

    // Handed to the panels' constructors, so it has to be set before the first panel is added.
    // Saving tests it for null, but loading and storing the settings do not.
    GLWidget *glWidget = nullptr;

    // For a panel with an add and remove pair, null means it does not exist. A dock merely hidden
    // through its toggle action keeps its pointer. Removal nulls the field at once and deletes the
    // dock later, so read the field afresh instead of keeping a copy.
    ObjectsControl *objectsControl = nullptr;
    GradientControl *gradientControl = nullptr;
    OpacityControl *opacityControl = nullptr;
    FunctionControl *functionControl = nullptr;
    IsoControl *isoControl = nullptr;
    ColorSizeControl *colorSizeControl = nullptr;
    IntersectControl *intersectControl = nullptr;
    Stereo3DControl *stereo3DControl = nullptr;
    MaterialsControl *materialsControl = nullptr;
    PointControl *pointControl = nullptr;
    IJKControl *ijkControl = nullptr;
    ZonesControl *zonesControl = nullptr;
    PrimitivesControl *primitivesControl = nullptr;
    NeighboursControl *neighboursControl = nullptr;

    void setupUi(QMainWindow *window);
    void createActions(QMainWindow *window);
    void createCentralWidgets(QMainWindow *window);
    void createMenus();
    void createToolBar();
    void connectActions(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
    // Runs on every window resize and whenever an attached dock moves, appears or disappears, so
    // it can be called many times in a row.
    void layoutViewArea(QMainWindow *window);
    void syncViewActions();
};
