// The view core: construction, the three GL overrides, the status text, the
// settings hand-over and the reduced running bars of the main window.
#include "view/glwidget.h"
#include "model/modeldraw.h"

#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QCoreApplication>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <GL/glu.h>

#include <cmath>

#include "app/orvix.h"
#include "app/prompts.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "panels/functioncontrol.h"
#include "panels/gradientcontrol.h"
#include "panels/intersectcontrol.h"
#include "panels/opacitycontrol.h"

namespace {

struct DefaultLight {
    const char *name;
    float position[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    bool enabled;
};

// The fourth position number is 0 in all rows, which OpenGL reads as a direction towards a light
// at infinity, not as a place. Only "Front" starts enabled. The names are merely marked for
// translation here; initializeGL passes them through tr() when it adds the lights.
const DefaultLight defaultLights[] = {
    {QT_TRANSLATE_NOOP("GLWidget", "Monochrome"), {0, 0, 1, 0}, {0.7f, 0.7f, 0.7f, 1}, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, false},
    {QT_TRANSLATE_NOOP("GLWidget", "Front"), {0, 0, 1, 0}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}, true},
    {QT_TRANSLATE_NOOP("GLWidget", "Top"), {0, 1, 0, 0}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}, false},
    {QT_TRANSLATE_NOOP("GLWidget", "TopRight"), {1, 1, 3, 0}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}, false},
};

// Digits counts significant digits, not decimals, and large values switch to exponents: 0.5 gives
// "0.5", 1234567 gives "1.23457e+06".
QString num(double v, int digits = 6)
{
    return QString::number(v, 'g', digits);
}

// "#RRGGBB" to 0..1 components; an unreadable component gives 0.
void decodeColor(const QString &text, float *rgba)
{
    // Component k starts at character 1 + 2k, just past the "#": "#FF8000" reads FF, 80 and 00 and
    // gives 1, about 0.502 and 0.
    for (int k = 0; k < 3; ++k)
        rgba[k] = float(text.mid(1 + 2 * k, 2).toInt(nullptr, 16) / 255.0);
    rgba[3] = 1;
}

// The zone a pick refers to, or null when the pick no longer fits the model
// (a splice, cut or filter may have changed it since).
BasicClass *pickedZone(const ModelClass *m, int kind, int zone)
{
    // Kind 1 indexes the meshes and kind 2 the grids; any other kind, like an index out of range,
    // ends in null.
    if (kind == 1 && zone >= 0 && zone < m->meshes.size())
        return m->meshes.at(zone);
    if (kind == 2 && zone >= 0 && zone < m->grids.size())
        return m->grids.at(zone);
    return nullptr;
}

// The result points into the zone's own xyz array, so it must not be kept across a change to the
// model.
const _DREAL3 *pickedVertex(const ModelClass *m, int kind, int zone, int element)
{
    const BasicClass *z = pickedZone(m, kind, zone);
    if (!z || !z->xyz || element < 0 || element >= z->CountOfVertices)
        return nullptr;
    return &z->xyz[element];
}

// The value of the shown vertex function at a picked vertex, when the zone has it.
bool pickedFunctionValue(const ModelClass *m, const BasicClass *z, int element, double *value)
{
    const int f = m->currentFunction;
    // The index is tested against the zone's count and also against the model's name list, because
    // statusText looks the name up with the same index after a true result. The element is not
    // tested: the caller must have put it through pickedVertex first.
    if (!z->vertexFunctions || f < 0 || f >= z->vertexFunctionCount || f >= m->vertexFunctionNames.size()
        || !z->vertexFunctions[f])
        return false;
    *value = z->vertexFunctions[f][element];
    return true;
}

}  // namespace

GLWidget::GLWidget(QWidget *parent, Orvix *mainWindow)
    : QGLWidget(QGLFormat(QGL::SampleBuffers), parent),
      nextListBase(1),
      massSelectMode(false),
      mainWindow(mainWindow),
      selectionFrustum(nullptr),
      pressedLeftOnly(false),
      lastMousePos{0, 0},
      pressPos{0, 0},
      releasePos{0, 0},
      mouseMoved(false),
      background{0, 0, 0, 1},
      viewport{0, 0, 0, 0}
{
    setAcceptDrops(true);
    lights.view = this;
    // Passing this as the context object ends the connection together with the widget, so the
    // lambda cannot run on a destroyed view.
    connect(&models, &ModelListClass::_repaint, this, [this] { repaint(); });
}

// The models are not deleted here: their tree rows belong to the objects
// panel, which may already be gone, and the process ends right after.
GLWidget::~GLWidget()
{
    // Members are destroyed after this body, so the context made current here is still there while
    // they go.
    makeCurrent();
    // Memory put into selectionFrustum has to come from malloc or its relatives, not from new[].
    // Null, the starting value, is accepted by free.
    free(selectionFrustum);
}

void GLWidget::initializeGL()
{
    glClearColor(background[0], background[1], background[2], background[3]);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // With LEQUAL a fragment at the same depth as the stored one passes, so what is drawn later
    // over the same surface replaces it.
    glDepthFunc(GL_LEQUAL);
    lights.initLighting();
    lights.createActionGroup();
    for (const DefaultLight &l : defaultLights)
        lights.addLight(tr(l.name), l.position, l.ambient, l.diffuse, l.specular, l.enabled);
    // Connected after the default lights are in, so adding them cannot start a draw from inside
    // the initialization. Qt calls initializeGL again when the widget gets a new context, and
    // UniqueConnection then prevents a second redraw per change.
    connect(&lights, &Light::changedLights, this, &GLWidget::updateGL, Qt::UniqueConnection);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POINT_SMOOTH);
    colorScale.build(settings.isoline_V, settings.grayScaleTexture);
    colorScale.upload();
}

void GLWidget::resizeGL(int w, int h)
{
    // Entry 0 of the list is the scene itself, so a count of 1 means that no model is loaded. The
    // size test also keeps the divisions below away from zero.
    if (models.count() <= 1 || w <= 0 || h <= 0)
        return;
    ModelClass *scene = models.scene();
    ModelClass *active = models.current();
    // The scene entry decides the kind of projection, while the resulting numbers are stored in
    // the active model.
    if (scene->orthographic) {
        glViewport(0, 0, w, h);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The shorter side of the widget spans -1 to 1 and the longer one grows in proportion, so
        // shapes are not stretched: 800 x 600 gives sx = 1.333 and sy = 1, 600 x 800 the reverse.
        float sx = 1, sy = 1;
        if (h > w)
            sy = float(h) / float(w);
        else
            sx = float(w) / float(h);
        // One extent serves as both the near and the far limit, so the visible depth is centred on
        // the origin and whatever lies beyond t on either side is cut off.
        const float t = scene->clampedExtent();
        active->viewHalfWidth = sx;
        active->viewExtent = active->maxExtent();
        active->orthoDepth = t;
        glOrtho(-sx, sx, -sy, sy, -t, t);
        glMatrixMode(GL_MODELVIEW);
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    // The aspect is stored before computeStereoFrustum is called on the same model; the projection
    // matrix stays identity until then.
    active->aspect = double(w) / double(h);
    glViewport(0, 0, w, h);
    active->computeStereoFrustum();
}

void GLWidget::paintGL()
{
    glDrawBuffer(GL_BACK);
    glMatrixMode(GL_MODELVIEW);
    // The clear colour is set anew for every frame, so a changed background needs no more than a
    // redraw.
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    // OpenGL transforms a light position by the modelview matrix in force when it is set. Identity
    // here keeps positions set by applyAll fixed to the viewer instead of turning with a model.
    glLoadIdentity();
    lights.applyAll();
    if (models.count() <= 1) {
        // This early return needs its own pop, or the push above would leave one more matrix on
        // the stack with every empty frame.
        glPopMatrix();
        return;
    }
    glEnable(GL_DEPTH_TEST);
    const bool clipEdit = clipEditMode();
    // The loop starts at 0, so the scene entry is drawn too if visible. The clip edit flag reaches
    // just the active model.
    for (int i = 0; i < models.count(); ++i) {
        ModelClass *m = models.at(i);
        if (!m->visible)
            continue;
        m->glWidget = this;
        m->draw(&colorScale, clipEdit && i == models.currentIndex, &settings);
    }
    // Building the text can also draw the ruler label into the frame. It therefore runs after the
    // models and before the matrix is popped, even when there is no main window to show the text.
    const QString text = statusText();
    if (mainWindow)
        mainWindow->ui.statusbar->showMessage(text);
    glPopMatrix();
}

QString GLWidget::statusText()
{
    ModelClass *m = models.current();
    QString text = tr("X in [%1;%2]; Y in [%3;%4]; Z in [%5;%6]")
                       .arg(num(m->bboxMin[0]), num(m->bboxMax[0]), num(m->bboxMin[1]), num(m->bboxMax[1]),
                            num(m->bboxMin[2]), num(m->bboxMax[2]));
    // With the scene entry active there is no pick to report, so the bounding box is the whole
    // message.
    if (models.currentIndex <= 0)
        return text;
    if (m->pickMode == 2)
        return text + " " + m->pickInfo();
    if (m->pickMode != 1)
        return text;
    const _DREAL3 *p = pickedVertex(m, m->pickZoneKind, m->pickZone, m->pickElement);
    if (!p)
        return text;
    const _DREAL3 *q = pickedVertex(m, m->secondZoneKind, m->secondZone, m->secondElement);
    // A second valid pick switches from point details to a measurement: the distance goes into the
    // picture and the status bar keeps just the box. If the second pick no longer fits the model,
    // the first point is described as usual.
    if (q) {
        const float a[3] = {float(p->x), float(p->y), float(p->z)};
        const float b[3] = {float(q->x), float(q->y), float(q->z)};
        drawRuler(a, b);
        return text;
    }
    text += tr("; Point: (%1;%2;%3); (Zone number=%4; Vertex number=%5)")
                .arg(num(p->x), num(p->y), num(p->z), QString::number(m->pickZone),
                     QString::number(m->pickElement));
    // This cannot be null, since pickedVertex has already found the same zone with the same
    // arguments.
    const BasicClass *zone = pickedZone(m, m->pickZoneKind, m->pickZone);
    // Meshes show the value only for vertex functions; grids whatever the kind.
    const bool wanted = m->viewState.faceMode == 5 && (m->pickZoneKind == 2 || m->functionKind == 1);
    double value = 0;
    // The order matters: pickedFunctionValue has to succeed before the name is read, because it is
    // what proves currentFunction to be a valid index for at().
    if (wanted && pickedFunctionValue(m, zone, m->pickElement, &value))
        text += tr("; %1 = %2").arg(m->vertexFunctionNames.at(m->currentFunction), num(float(value)));
    return text;
}

void GLWidget::drawRuler(const float *p, const float *q)
{
    const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    // The length is taken from the untransformed model coordinates, so rotating or zooming the
    // view does not change it: (0;0;0) and (3;4;0) give "S = 5".
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    QFont font(QStringLiteral("Arial Black"), 15, 50);
    glColor3f(1, 1, 1);
    glPushMatrix();
    // Replaces the identity that paintGL loaded by the active model's own matrix, so that the
    // label lands midway between the two points as they appear on screen. The push and pop around
    // it restore the caller's matrix.
    glLoadMatrixf(models.current()->transform->matrix);
    // Without the depth test the label stays readable when its midpoint lies inside or behind the
    // model. It is switched on again below because paintGL draws with it on.
    glDisable(GL_DEPTH_TEST);
    drawTextLabel(this, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2,
                  QStringLiteral("S = ") + QString::number(d, 'g', 5), font);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

bool GLWidget::clipEditMode() const
{
    if (!mainWindow || !mainWindow->ui.intersectControl)
        return false;
    // The box is found by its object name, so renaming it in the panel would turn this mode off
    // without any error. The search is repeated on each call, which includes every painted frame
    // with models loaded.
    const auto *box = mainWindow->ui.intersectControl->findChild<QCheckBox *>(QStringLiteral("checkBox_clipping_r"));
    return box && box->isChecked();
}

void GLWidget::readConfig(QSettings *s)
{
    // Brings in changes that were written to the store from elsewhere before the values are read.
    s->sync();
    settings.read(s);
    decodeColor(settings.colors.background, background);
    colorScale.isolineValue = settings.isoline_V;
    if (settings.grayScaleTexture) {
        // This can run outside the GL overrides, where Qt has not made the context current, and
        // the upload needs one.
        makeCurrent();
        colorScale.build(settings.isoline_V, true);
        colorScale.upload();
    }
    updateActions();
}

namespace {

using ActionField = QAction *MainWindowUi::*;
using U = MainWindowUi;

// Null entries are separators.
const ActionField runningTools[] = {
    &U::actionOpen, nullptr, &U::actionLitePoint, &U::actionLiteEdges, &U::actionLiteFaces, nullptr,
    &U::actionShowAxes, &U::actionMoveCenter, &U::actionViewTransparent, nullptr, &U::actionSetPlaneXY,
    &U::actionSetPlaneXZ, &U::actionSetPlaneYZ, nullptr, &U::actionRotateX, &U::actionRotateY, &U::actionRotateZ,
    nullptr, &U::actionChangeBackgroundColor, &U::actionShowFullScreen,
};

// The actions that need a loaded model, in the order they are switched.
const ActionField modelActions[] = {
    &U::actionLitePoint, &U::actionLiteEdges, &U::actionLiteFaces, &U::actionPrint, &U::actionRefresh,
    &U::actionShowAxes, &U::actionMoveCenter, &U::actionSetPlaneXY, &U::actionSetPlaneXZ, &U::actionSetPlaneYZ,
    &U::actionRotateX, &U::actionRotateY, &U::actionRotateZ, &U::actionViewTransparent, &U::actionShowIn3D,
    &U::actionChangeBackgroundColor,
};

}  // namespace

void GLWidget::updateActions()
{
    if (!mainWindow)
        return;
    // From here on refreshActions passes its calls through to this method; before the first call
    // it does nothing.
    runningBars = true;
    MainWindowUi &ui = mainWindow->ui;
    ui.menubar->clear();
    // QMenu::clear deletes actions that the menu owns and no other widget shows, so the three put
    // back below must have another owner.
    ui.menuFile->clear();
    for (QAction *a : {ui.actionOpen, ui.actionPrint, ui.actionClose})
        ui.menuFile->addAction(a);
    ui.actionClose->setText(QCoreApplication::translate("MainWindow", "Exit"));
    ui.menubar->addMenu(ui.menuFile);
    ui.menubar->addMenu(ui.menuHelp);
    ui.menuOperations->setVisible(false);
    ui.menuPanels->setVisible(false);

    // Separators belong to the bar and would pile up with every rebuild.
    const QList<QAction *> oldTools = ui.toolBar->actions();
    ui.toolBar->clear();
    // Actions the bar is parent of, such as its separators, are deleted. Those owned elsewhere
    // were merely taken off the bar and are added again below. The list had to be copied first,
    // because clear() empties it.
    for (QAction *a : oldTools)
        if (a->parent() == ui.toolBar)
            delete a;
    ui.toolBar->setIconSize(QSize(64, 64));
    for (ActionField field : runningTools) {
        if (field)
            ui.toolBar->addAction(ui.*field);
        else
            ui.toolBar->addSeparator();
    }

    // Without a model the bars are still rebuilt, but everything that works on a model is greyed
    // out and the opacity panel is hidden.
    if (models.count() <= 1) {
        for (ActionField field : modelActions)
            (ui.*field)->setEnabled(false);
        if (ui.opacityControl)
            ui.opacityControl->hide();
        return;
    }
    for (QAction *a : {ui.actionLitePoint, ui.actionLiteEdges, ui.actionLiteFaces})
        a->setEnabled(true);
    // The check marks follow the first loaded model, whichever is active; the count test above
    // guarantees that entry 1 exists. Transparency below follows the active entry instead.
    const ViewState &first = models.at(1)->viewState;
    ui.actionLitePoint->setChecked(first.showPoints);
    ui.actionLiteEdges->setChecked(first.edgeMode != 0);
    ui.actionLiteFaces->setChecked(first.faceMode != 0);
    ui.actionShowAxes->setChecked(first.showAxes);
    for (ActionField field : modelActions)
        (ui.*field)->setEnabled(true);

    const bool transparent = models.current()->viewState.transparent;
    ui.actionViewTransparent->setChecked(transparent);
    if (transparent) {
        // The panel is created on first need. addOpacityControl must fill ui.opacityControl, which
        // is used straight afterwards without a test.
        if (!ui.opacityControl)
            mainWindow->addOpacityControl();
        ui.opacityControl->show();
        ui.opacityControl->refresh();
    } else if (ui.opacityControl) {
        ui.opacityControl->hide();
    }
}

void GLWidget::refreshActions()
{
    if (runningBars)
        updateActions();
}

void GLWidget::applyColors()
{
    // Starts at 1 to leave out the scene entry, so with no model loaded nothing happens.
    for (int i = 1; i < models.count(); ++i)
        models.at(i)->applyColors(&settings.colors);
}

void GLWidget::reloadBackground()
{
    // Unlike changeBackgroundColor, this also hands the whole colour set to the models. The redraw
    // is left to the caller.
    decodeColor(settings.colors.background, background);
    applyColors();
}

QWidget *GLWidget::topWindow()
{
    return window();
}

void GLWidget::repaintGradient()
{
    if (models.currentIndex > 0 && mainWindow && mainWindow->ui.gradientControl)
        mainWindow->ui.gradientControl->repaint();
}

void GLWidget::callResizeGL()
{
    // The projection spans every model, so a load batch sets it once at its
    // end instead of after each model.
    if (loadBatch > 0) {
        drawPending = true;
        return;
    }
    // A direct call skips the makeCurrent that Qt does for a real resize, so the caller must have
    // the context current.
    resizeGL(width(), height());
}

void GLWidget::changeBackgroundColor()
{
    const QColor chosen = Prompts::current().color(QColor(settings.colors.background), this);
    // An invalid colour means that no choice was made, and the old background stays in both
    // places.
    if (!chosen.isValid())
        return;
    // QColor::name() gives "#rrggbb", the form decodeColor expects. The setting and the decoded
    // copy are changed together so that they stay in step.
    settings.colors.background = chosen.name();
    decodeColor(settings.colors.background, background);
}

namespace {

// The width of the first of the given panels that is docked in the area.
int dockedWidth(std::initializer_list<QDockWidget *> panels, Qt::DockWidgetArea area)
{
    // The order of the list is the priority, and widths are not added up: two panels of 200 and
    // 300 docked in the same area give 200. Null, floating or elsewhere docked panels are passed
    // over, and 0 means that none matched.
    for (QDockWidget *panel : panels) {
        if (!panel)
            continue;
        auto *window = qobject_cast<QMainWindow *>(panel->parentWidget());
        if (!panel->isFloating() && window && window->dockWidgetArea(panel) == area)
            return panel->width();
    }
    return 0;
}

}  // namespace

// The slice and zone panels would follow these two, but the window never
// creates them (their pointers stay null), so they cannot take the place.
int GLWidget::getWidgetsWidthLeft()
{
    if (!mainWindow)
        return 0;
    return dockedWidth({mainWindow->ui.gradientControl, mainWindow->ui.functionControl}, Qt::LeftDockWidgetArea);
}

int GLWidget::getWidgetsWidthRight()
{
    if (!mainWindow)
        return 0;
    // The same panels in the same order as on the left. A panel is docked in one area at a time,
    // so it counts for one side at most.
    return dockedWidth({mainWindow->ui.gradientControl, mainWindow->ui.functionControl}, Qt::RightDockWidgetArea);
}
