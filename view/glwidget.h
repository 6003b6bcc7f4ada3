#pragma once
// The 3-D view: owns the model list, the lights, the colour scale and the
// view settings, draws every visible model and keeps the main window's bars
// in step with what is loaded.

#include <QGLWidget>
#include <QImage>
#include <QString>
#include <QStringList>

#include "model/modellist.h"
#include "model/types.h"
#include "model/colorscale.h"
#include "view/light.h"
#include "model/viewsettings.h"

class ModelClass;
class Orvix;
class QPrinter;
class QSettings;

class GLWidget : public QGLWidget
{
    Q_OBJECT
public:
    GLWidget(QWidget *parent, Orvix *mainWindow);
    ~GLWidget() override;

    int nextListBase;
    bool massSelectMode;
    ModelListClass models;
    Orvix *mainWindow;
    double *selectionFrustum;
    bool pressedLeftOnly;
    QImage rubberBandImage;
    int lastMousePos[2];
    int pressPos[2];
    int releasePos[2];
    bool mouseMoved;
    Light lights;
    ColorScale colorScale;
    float background[4];
    GLint viewport[4];
    ViewSettings settings;

    // --- View core (view/glwidget.cpp) ---
    void readConfig(QSettings *settings);
    void updateActions();
    void refreshActions();
    void applyColors();
    void reloadBackground();
    QWidget *topWindow();
    void repaintGradient();
    void callResizeGL();
    // True while the intersection panel's "Draw clipping rectangle" is on:
    // the mouse then moves the active model's clip plane.
    bool clipEditMode() const;
    // The running bars replace the full ones once the settings are read or a
    // model is added; a panel's refresh before that leaves the full bars.
    bool runningBars = false;

    // --- Loading and adding (view/glwidget_load.cpp) ---
    int loadModel(QString path);
    int loadHxScript(QString path, QStringList &names);
    // While a batch is open (batches nest), models are added without drawing
    // the whole scene, rebuilding the bars or recentring it each time; the
    // caller centres once at the end, and closing the last batch rebuilds
    // the bars and draws once. A
    // scene list of n surfaces so costs time linear in n.
    void beginLoadBatch();
    void endLoadBatch();
    void addModel(ModelClass *model, bool autoCenter);

    // --- Display modes (view/glwidget_modes.cpp) ---
    bool activeShowPoints();
    int activeEdgeMode();
    void changeModelViewPoint(ModelClass *model, bool on);
    void changeModelViewEdges(ModelClass *model, int mode);
    void changeModelViewFaces(ModelClass *model, int mode);
    void applyFaceMode(ModelClass *model);
    void followFacePanels(ModelClass *model);
    void leaveCut(ModelClass *model);

    // --- Model commands (view/glwidget_models.cpp) ---
    // The listed models (list positions; the scene adds nothing) joined as
    // the `join` setting says, named "Joint model"; null when none of them
    // has a mesh.  The caller prepares and adds the result.
    ModelClass *joinModels(QList<int> indices);
    ModelClass *joinModelsOneZone(QList<int> indices, bool separateMaterials);
    ModelClass *joinModelsKeepZones(QList<int> indices);
    void modelFromFlags(int fromVisible);
    // A quarter of the active model's shortest non-zero cell edge, at most 1.
    double proposedSpliceEps();
    // The splice command once eps is chosen; false when eps is refused or
    // there is nothing to splice.
    bool spliceActiveModel(double eps);
    // The edit-material command once the number is chosen.
    void applySelectionMaterial(int value);
    // The plain-text report of the active model; `title` is always set.
    QString modelInfo(QString &title);

    // --- Export and printing (view/glwidget_export.cpp) ---
    // The view drawn printingQuality times larger, with lines and points as
    // much thicker; the factor is lowered where GL or QImage could not hold
    // the picture.  The widget is back at its size afterwards.
    QImage grabOversampled();
    // The factor the grab uses for a w x h view when `wanted` is asked for:
    // the largest up to it whose picture fits GL's viewport and a pixel
    // budget that QImage can hold, 1 at least.  Needs a current context.
    static int oversamplingFactor(int wanted, int w, int h);
    // The export after its dialog: a raster or vector file chosen by the
    // suffix of `name` in any case.  0, or the result code of the failure
    // (3 when the suffix names no format, and then nothing is written).  A
    // file already there is replaced only by a complete picture.
    int saveView(QString name);
    // True while gl2ps records a page: text drawn through renderText would
    // come out as filled boxes there, so labels are left out meanwhile.
    bool recordingVectorPage = false;

    // --- Saving (view/glwidget_save.cpp) ---
    // Writes the active model (the scene when none is) with the writer that
    // the first format word found in `filter` picks.  The files appear only
    // when all were written whole, so a failure leaves those already there
    // untouched.  The writer's result code; 3 when the filter names no format.
    int saveModel(QString path, QString filter, bool binary);

public slots:
    // --- View core (view/glwidget.cpp) ---
    int getWidgetsWidthLeft();
    int getWidgetsWidthRight();
    void changeBackgroundColor();

    // --- Interaction (view/glwidget_input.cpp) ---
    void addXRotation(float angle);
    void addYRotation(float angle);
    void addZRotation(float angle);
    void addXYZRotation(float x, float y, float z);
    void addXYmove(float dx, float dy);
    void startPosition();
    void moveCenter();
    void rotateXY();
    void rotateXZ();
    void rotateYZ();
    void setPlaneXY();
    void setPlaneXZ();
    void setPlaneYZ();
    void moveAllCenter();
    void transformAll();
    void zoomIn();
    void zoomOut();
    void changeShowIn3D();
    void rescaleModel();

    // --- Export and printing (view/glwidget_export.cpp) ---
    void save2pic();
    void printGLpreview();
    void printGLprint(QPrinter *printer);

    // --- Model commands (view/glwidget_models.cpp) ---
    void getCloneFullModel();
    void getModelFromSelection();
    void getModelFromVisible();
    void convertGridToMesh();
    void convert6CellFuncsTo2VertFuncs();
    void actionCreateSurfaceOfModel();
    void actionTopologyMergeVertices();
    void removeMesh();
    void pointEditClick();
    void changePointAttr(_DREAL x, _DREAL y, _DREAL z);
    void getSplice();
    void massSelectClearClick();
    void massSelectEditMaterialClick();
    void fmzcm();
    void findBorderEdges();
    void findBorderMaterialEdges();

    // --- Display modes (view/glwidget_modes.cpp) ---
    void changeLightMode(int mode);
    void reproject();
    void changeLightPoints();
    void changeLightEdges();
    void changeLightFaces();
    void changeViewPoint(bool on);
    void changeViewEdges(int mode);
    void changeViewEdgesSurface();
    void changeViewEdgesContour();
    void changeViewFaces(int mode);
    void changeViewFacesNormal();
    void changeViewFacesSurface();
    void changeViewFacesHidden();
    void changeViewFacesMaterial();
    void changeViewFacesFunction();
    void changeViewIso();
    void changeViewCubeIntersect();
    void changeViewColorLines();
    void changeViewTransparent(bool on);
    void changeViewBBox();
    void rulerClick();
    void massSelectClick(bool on);
    void massSelectCheckClick(bool on);
    void changeViewInnerEdges();
    void changeShowAxes();
    void changeOpacity(int value);

signals:
    void RotationChanged();

protected:
    // --- View core (view/glwidget.cpp) ---
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    // Every frame goes through here; inside a load batch it only waits.
    void glDraw() override;

    // --- Interaction (view/glwidget_input.cpp) ---
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Shows the rubber band over the frame grabbed at the press.
    void paintEvent(QPaintEvent *event) override;
    // resizeGL with the widget's size, then updateGL.
    void refreshView();
    void zoomBy(float factor);
    // 0 the XY plane, 1 XZ, 2 YZ, all after model 1.
    void presetView(int plane);
    void dragBand(const QPoint &pos);
    void sweepAboutCentre(const QPoint &pos);
    void dragView(QMouseEvent *event);
    void foldClipEdit();
    void selectInBand(const QPoint &pos);
    void pickAtRelease(QMouseEvent *event);
    QRect bandRect;
    bool bandShown = false;

private:
    int loadBatch = 0;
    bool drawPending = false;
    bool actionsPending = false;
    // Opens dropped paths (a folder: its own files in name order).
    static void openDropped(Orvix *window, const QStringList &paths);
    QString statusText();
    void drawRuler(const float *p, const float *q);
};
