// Mouse, wheel and drop input and the navigation commands of the view.
// There is no camera: every step changes the placement of each model, so
// all models move together (or, while it is edited, the active model's clip
// plane alone).
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QUrl>
#include <QWheelEvent>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/orvix.h"
#include "model/clipplane.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "model/vecmath.h"
#include "panels/intersectcontrol.h"
#include "view/glwidget.h"

namespace {

// Angles are in radians and the names are fractions of pi, not of a full circle: 0.7853982 is pi /
// 4, 45 degrees, and halfTurn is pi / 2, 90 degrees.
const float quarterTurn = 0.7853982f;
const float halfTurn = 1.5707964f;
const double pi = 3.14159265358979323846;

// Puts model point v on the eye-frame origin, the view centre.
void centreOn(Transform *t, double x, double y, double z)
{
    // The matrix is stored by columns, with the translation in entries 12 to 14. Writing minus the
    // linear part times the point there makes the whole matrix send that point to zero, while
    // rotation and scale stay as they are. With a plain scale of 2 and the point (1, 0, 0), m[12]
    // becomes -2, and 2 * 1 - 2 is 0.
    float *m = t->matrix;
    for (int r = 0; r < 3; ++r)
        m[12 + r] = float(-(double(m[r]) * x + double(m[4 + r]) * y + double(m[8 + r]) * z));
}

void centreOnModel(ModelClass *model)
{
    centreOn(model->transform, model->center[0], model->center[1], model->center[2]);
}

void copyPlacement(ModelClass *from, ModelClass *to)
{
    // The entries are written straight into the matrix, so both update calls have to follow the
    // complete copy; without them whatever the transform keeps beside its matrix would still
    // belong to the old placement.
    for (int k = 0; k < 16; ++k)
        to->transform->matrix[k] = from->transform->matrix[k];
    to->transform->updateLinearPart();
    to->transform->updateRotationPart();
}

// The vertex of a point pick, or null when there is none or it no longer
// fits the model (a splice, cut or filter may have changed it since).
const _DREAL3 *pickedPoint(const ModelClass *m)
{
    // Kind 1 indexes the meshes and kind 2 the grids; any other kind leaves zone null. The result
    // points into the zone's own vertex array, so it must be used before that array can change.
    // pickMode is not tested here: callers check that it is 1 first.
    const BasicClass *zone = nullptr;
    if (m->pickZoneKind == 1 && m->pickZone >= 0 && m->pickZone < m->meshes.size())
        zone = m->meshes.at(m->pickZone);
    else if (m->pickZoneKind == 2 && m->pickZone >= 0 && m->pickZone < m->grids.size())
        zone = m->grids.at(m->pickZone);
    if (!zone || !zone->xyz || m->pickElement < 0 || m->pickElement >= zone->CountOfVertices)
        return nullptr;
    return &zone->xyz[m->pickElement];
}

// 3 / extent fits a model into the view; a model without a usable extent
// keeps its size instead of vanishing.
float fitScale(float extent)
{
    // An extent of 6 gives 0.5. Zero, negative and NaN extents fail the comparison, and an extent
    // so small that the division overflows is caught by isfinite; these cases give 1.
    const float f = 3.0f / extent;
    return extent > 0 && std::isfinite(f) ? f : 1.0f;
}

// Every model: list elements 1 on, the scene left out.
template <typename Step> void forEachModel(const ModelListClass &models, Step step)
{
    for (int i = 1; i < models.count(); ++i)
        step(models.at(i));
}

}  // namespace

void GLWidget::refreshView()
{
    // The context is made current first because callResizeGL runs here outside a paint event.
    // During a load batch updateGL ends in the overridden glDraw, which only notes that a frame is
    // due.
    makeCurrent();
    callResizeGL();
    updateGL();
}


// ---- rotation, movement and zoom -------------------------------------------

void GLWidget::addXRotation(float angle)
{
    // A zero angle changes nothing, so neither the signal nor a redraw is spent on it. These
    // single-axis turns act on the models even while the clip plane is edited; only addXYZRotation
    // makes that distinction.
    if (angle == 0)
        return;
    forEachModel(models, [angle](ModelClass *m) { m->rotateX(angle); });
    emit RotationChanged();
    updateGL();
}

void GLWidget::addYRotation(float angle)
{
    if (angle == 0)
        return;
    forEachModel(models, [angle](ModelClass *m) { m->rotateY(angle); });
    emit RotationChanged();
    updateGL();
}

void GLWidget::addZRotation(float angle)
{
    if (angle == 0)
        return;
    forEachModel(models, [angle](ModelClass *m) { m->rotateZ(angle); });
    emit RotationChanged();
    updateGL();
}

void GLWidget::addXYZRotation(float x, float y, float z)
{
    // In clip edit mode the turn goes to the active model's plane and the models stay put; without
    // a plane nothing turns, yet the signal and the redraw still happen. The order x, y, z matters
    // because rotations about different axes do not commute.
    ClipPlane *plane = models.current()->clipPlane;
    if (clipEditMode()) {
        if (plane) {
            plane->rotateX(x);
            plane->rotateY(y);
            plane->rotateZ(z);
        }
    } else {
        forEachModel(models, [=](ModelClass *m) {
            m->rotateX(x);
            m->rotateY(y);
            m->rotateZ(z);
        });
    }
    emit RotationChanged();
    updateGL();
}

void GLWidget::addXYmove(float dx, float dy)
{
    ModelClass *active = models.current();
    if (clipEditMode()) {
        if (!active->clipPlane)
            return;
        // The plane is moved in the model's own units, so a distance in the view is divided by the
        // model's scale: a move of 0.1 at scale 2 shifts the plane by 0.05. Nothing is redrawn
        // here; the mouse handler refreshes the view after the move.
        const float s = active->transform->scale;
        active->clipPlane->moveX(dx / s);
        active->clipPlane->moveY(dy / s);
        return;
    }
    forEachModel(models, [=](ModelClass *m) {
        m->moveX(dx);
        m->moveY(dy);
    });
}

void GLWidget::rotateXY()
{
    // Turns about the X axis by 45 degrees. addXRotation has already drawn a frame by then;
    // refreshView runs the resize step as well and draws again.
    addXRotation(quarterTurn);
    refreshView();
}

void GLWidget::rotateXZ()
{
    addYRotation(quarterTurn);
    refreshView();
}

void GLWidget::rotateYZ()
{
    addZRotation(quarterTurn);
    refreshView();
}

void GLWidget::zoomBy(float factor)
{
    // Factors multiply up, so 1.1 followed by 0.9 leaves 0.99 of the size, not the original. There
    // is no redraw and no test for clip edit mode here; each caller decides on both.
    forEachModel(models, [factor](ModelClass *m) { m->scale(factor); });
}

void GLWidget::zoomIn()
{
    // The buttons and the wheel do not zoom while the clip plane is edited, unlike the two-button
    // drag in mouseMoveEvent, which calls zoomBy directly.
    if (clipEditMode())
        return;
    zoomBy(1.1f);
    refreshView();
}

void GLWidget::zoomOut()
{
    if (clipEditMode())
        return;
    zoomBy(0.9f);
    refreshView();
}

// ---- placements ------------------------------------------------------------

void GLWidget::startPosition()
{
    // Only the current model is reset; the others keep their placement, so models that were
    // aligned before may no longer be.
    models.current()->resetTransform();
    refreshView();
}

// Model 1 is the reference of the rescale and of the preset views; before
// any model is loaded there is nothing to fit.
void GLWidget::rescaleModel()
{
    if (models.count() < 2)
        return;
    // Only model 1 is refitted. Callers that want the others to follow, such as presetView, run
    // transformAll afterwards. The reset comes first so that centring and scaling start from no
    // earlier placement.
    ModelClass *first = models.at(1);
    first->transform->reset();
    centreOnModel(first);
    first->transform->scaleBy(fitScale(first->maxExtent()));
    makeCurrent();
    callResizeGL();
    repaint();
}

void GLWidget::transformAll()
{
    // Model 1 decides the outcome. The first loop gives its placement to every other model, the
    // current one included, so the second loop spreads that same placement. With model 3 current,
    // 3 takes the placement of 1 and then hands it to 1, 2 and the rest.
    for (int i = 2; i < models.count(); ++i)
        copyPlacement(models.at(1), models.at(i));
    if (models.currentIndex > 0)
        for (int i = 1; i < models.count(); ++i)
            if (i != models.currentIndex)
                copyPlacement(models.current(), models.at(i));
    repaint();
}

void GLWidget::presetView(int plane)
{
    if (models.count() < 2)
        return;
    ModelClass *first = models.at(1);
    first->resetTransform();
    // The turns must come after rescaleModel, which resets the transform and would wipe them out.
    // Plane 0 keeps the unturned view.
    rescaleModel();
    if (plane == 1) {
        first->rotateX(halfTurn);
    } else if (plane == 2) {
        // Z has to be turned before X: the two 90 degree turns in the other order end in a
        // different orientation.
        first->rotateZ(halfTurn);
        first->rotateX(halfTurn);
    }
    // The other models receive the fitted and turned matrix of model 1 entry by entry, so they
    // also take its scale and lose any placement of their own.
    transformAll();
    refreshView();
    emit RotationChanged();
    updateGL();
}

void GLWidget::setPlaneXY()
{
    presetView(0);
}

void GLWidget::setPlaneXZ()
{
    presetView(1);
}

void GLWidget::setPlaneYZ()
{
    presetView(2);
}

void GLWidget::moveCenter()
{
    // The count includes the scene, so more than 2 means at least two loaded models. They then
    // share the placement of model 1 and keep their relative positions in model coordinates; a
    // picked vertex is used only when a single model is loaded.
    if (models.count() > 2) {
        centreOnModel(models.at(1));
        transformAll();
    } else if (models.currentIndex > 0) {
        ModelClass *m = models.current();
        // A point pick that no longer fits the model yields null and falls back to the model's
        // centre.
        const _DREAL3 *v = m->pickMode == 1 ? pickedPoint(m) : nullptr;
        if (v)
            centreOn(m->transform, v->x, v->y, v->z);
        else
            centreOnModel(m);
    }
    repaint();
}

void GLWidget::moveAllCenter()
{
    ModelClass *active = models.current();
    if (active->pickMode == 1) {
        // One point, taken from the active model, is centred in every model through that model's
        // own matrix, so rotations and scales are kept. A stale pick falls back to the coordinate
        // origin; with any other pick mode nothing moves.
        const _DREAL3 *p = pickedPoint(active);
        const _DREAL3 v = p ? *p : _DREAL3{0, 0, 0};
        forEachModel(models, [&v](ModelClass *m) { centreOn(m->transform, v.x, v.y, v.z); });
    }
    repaint();
}

void GLWidget::changeShowIn3D()
{
    // Stereo belongs to a loaded model; with only the scene there is none.
    if (models.count() < 2)
        return;
    // Switching stereo off forces the orthographic projection, with or without a main window.
    // Switching it on leaves that flag alone in this method.
    ModelClass *m = models.current();
    m->viewState.showIn3D = !m->viewState.showIn3D;
    if (mainWindow) {
        if (m->viewState.showIn3D) {
            mainWindow->addStereo3DControl();
        } else {
            m->orthographic = true;
            mainWindow->removeStereo3DControl();
        }
    } else if (!m->viewState.showIn3D) {
        m->orthographic = true;
    }
    repaint();
}

// ---- mouse -------------------------------------------------------------------

void GLWidget::mousePressEvent(QMouseEvent *event)
{
    // pressPos stays fixed as the anchor of the selection band, while lastMousePos moves on with
    // every handled event to give the next increment.
    lastMousePos[0] = pressPos[0] = event->x();
    lastMousePos[1] = pressPos[1] = event->y();
    mouseMoved = false;
    // This is recorded at the press because the released button is no longer among the buttons of
    // the release event. Left alone selects; any other button or combination makes the later pick
    // or band deselect.
    pressedLeftOnly = event->buttons() == Qt::LeftButton;
    bandShown = false;
    if (massSelectMode) {
        // The frame is drawn fresh and grabbed once, so paintEvent can lay the band over a still
        // image instead of drawing the models for each mouse move.
        refreshView();
        rubberBandImage = grabFrameBuffer(false);
    }
}

void GLWidget::paintEvent(QPaintEvent *event)
{
    if (!(massSelectMode && bandShown)) {
        QGLWidget::paintEvent(event);
        return;
    }
    makeCurrent();
    QPainter painter(this);
    painter.drawImage(0, 0, rubberBandImage);
    painter.setPen(Qt::darkMagenta);
    painter.setBrush(Qt::Dense7Pattern);
    painter.drawRects(&bandRect, 1);
    painter.end();
}

void GLWidget::dragBand(const QPoint &pos)
{
    lastMousePos[0] = pos.x();
    lastMousePos[1] = pos.y();
    // Sorting the ends lets the band be dragged in any direction. A one pixel pen draws the
    // outline one pixel past the rectangle's last column, hence the - 1: from 10 to 30 the
    // rectangle covers 10 to 29 and its outline runs along 10 and 30.
    const int x0 = std::min(pressPos[0], pos.x()), x1 = std::max(pressPos[0], pos.x());
    const int y0 = std::min(pressPos[1], pos.y()), y1 = std::max(pressPos[1], pos.y());
    bandRect = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    bandShown = true;
    repaint();
}

// Rotation about the view axis by the angle the pointer swept around the
// widget centre.
void GLWidget::sweepAboutCentre(const QPoint &pos)
{
    const int hw = width() / 2, hh = height() / 2;
    const float cx = float(pos.x() - hw), cy = float(pos.y() - hh);
    const float lx = float(lastMousePos[0] - hw), ly = float(lastMousePos[1] - hh);
    const float c = std::sqrt(cx * cx + cy * cy);
    const float l = std::sqrt(lx * lx + ly * ly);
    // At the very centre the pointer has no direction. Returning without storing the position lets
    // the next event measure from the last point that had one.
    if (c <= 0.0001f)
        return;
    if (l > 0.0001f) {
        // Rounding can push the quotient slightly beyond 1, where acos returns NaN and would spoil
        // every model's matrix; the clamp prevents that.
        const float cosine = std::max(-1.0f, std::min(1.0f, (lx * cx + ly * cy) / (l * c)));
        float angle = std::acos(cosine);
        // acos gives no direction, so the sign comes from the cross product. In widget
        // coordinates, from (10, 0) to (0, 10) the expression is 0 * 0 - 10 * 10 = -100 and the
        // angle stays +pi / 2; the way back gives -pi / 2.
        if (ly * cx - lx * cy > 0)
            angle = -angle;
        addZRotation(angle);
    }
    lastMousePos[0] = pos.x();
    lastMousePos[1] = pos.y();
}

void GLWidget::dragView(QMouseEvent *event)
{
    const int x = event->x(), y = event->y();
    const int dx = x - lastMousePos[0], dy = y - lastMousePos[1];
    // The shorter side of the widget counts as 2 view units, so a drag covers the same distance in
    // both directions. On an 800 by 600 widget, 60 pixels become 2 * 60 / 600 = 0.2.
    const float s = float(std::min(width(), height()));
    const Qt::MouseButtons held = event->buttons();
    // One pixel of movement is enough to make the release a drag; mouseReleaseEvent picks only
    // when this flag is still false.
    if (dx != 0 || dy != 0)
        mouseMoved = true;
    ModelClass *active = models.current();
    if (held & Qt::LeftButton) {
        // Half a degree per pixel: 90 pixels give 90 * pi / 360 = pi / 4. Vertical movement turns
        // about X and horizontal movement about Y. The left button is tested first, so it wins
        // over the others.
        addXYZRotation(float(dy * (-pi) / 360.0), float(dx * (-pi) / 360.0), 0);
    } else if ((held & Qt::MiddleButton) && clipEditMode()) {
        // moveZ is called directly here, so the division by the model's scale has to be made on
        // the spot; addXYmove does it for the right button.
        if (active->clipPlane)
            active->clipPlane->moveZ(-2.0f * dy / s / active->transform->scale);
        updateGL();
    } else if (held & Qt::MiddleButton) {
        // sweepAboutCentre keeps lastMousePos itself and at the centre leaves it unchanged on
        // purpose; falling through to the assignments below would overwrite that.
        sweepAboutCentre(event->pos());
        return;
    } else if (held & Qt::RightButton) {
        // The sign of dy is flipped because widget rows count downwards while the view's y axis
        // points up.
        addXYmove(2.0f * dx / s, -2.0f * dy / s);
    } else {
        return;
    }
    lastMousePos[0] = x;
    lastMousePos[1] = y;
}

// The plane's own matrix holds the edit of one move event; it is folded into
// the plane's point and normal so the matrix is the identity again and each
// increment counts once.
void GLWidget::foldClipEdit()
{
    ModelClass *active = models.current();
    ClipPlane *plane = active->clipPlane;
    IntersectControl *panel = mainWindow ? mainWindow->ui.intersectControl : nullptr;
    // The result is passed on through the panel, so without a plane or a panel nothing is folded.
    if (!plane || !panel)
        return;
    const float *m = plane->transform->matrix;
    const _DREAL3 &n = plane->normal;
    // The new point and normal are both worked out as copies before anything is written, since m
    // and n refer to the plane's live data.
    const _DREAL3 point = {plane->point.x + m[12], plane->point.y + m[13], plane->point.z + m[14]};
    float turned[3];
    for (int k = 0; k < 3; ++k)
        turned[k] = float(m[4 * k] * n.x + m[4 * k + 1] * n.y + m[4 * k + 2] * n.z);
    // Normalizing at every event keeps small rounding errors from building up in the normal's
    // length over a long drag.
    vecNormalize(turned);
    const _DREAL3 normal = {turned[0], turned[1], turned[2]};
    // Panel and plane both receive the new values before ChangeSurf, which rebuilds the outline
    // from them.
    panel->set_normal(normal);
    panel->set_point(point);
    plane->normal = normal;
    plane->point = point;
    panel->ChangeSurf();
    // The panel rebuilds the outline from the new point and normal; the
    // plane's own matrix must start from nothing again in any case.
    plane->transform->reset();
}

void GLWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (massSelectMode) {
        dragBand(event->pos());
        return;
    }
    const int dy = event->y() - lastMousePos[1];
    // The test is for exactly these two buttons; with the middle one held as well, dragView
    // handles the event as a left drag. The step is 2 percent per event, however far the pointer
    // moved.
    if (event->buttons() == (Qt::LeftButton | Qt::RightButton)) {
        // Zooming by dragging also works while the clip plane is edited.
        zoomBy(dy > 0 ? 1.02f : dy < 0 ? 0.98f : 1.0f);
        lastMousePos[0] = event->x();
        lastMousePos[1] = event->y();
        refreshView();
        return;
    }
    dragView(event);
    // The fold comes after dragView has put this event's step into the plane's matrix and before
    // the refresh, so the frame shows the rebuilt plane.
    if (clipEditMode())
        foldClipEdit();
    refreshView();
}

void GLWidget::selectInBand(const QPoint &pos)
{
    releasePos[0] = pos.x();
    releasePos[1] = pos.y();
    const int x0 = std::min(pressPos[0], pos.x()), x1 = std::max(pressPos[0], pos.x());
    const int y0 = std::min(pressPos[1], pos.y()), y1 = std::max(pressPos[1], pos.y());
    const int h = viewport[3];
    ModelClass *active = models.current();

    free(selectionFrustum);
    // Four corners times two depths times three coordinates make 24 values. The previous band's
    // array is freed first, and on failure the pointer is null, so a later free is still valid.
    selectionFrustum = static_cast<double *>(malloc(24 * sizeof(double)));
    if (!selectionFrustum)
        return;
    const int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const double depths[2] = {-1.0, 1.0};
    double *out = selectionFrustum;
    // Corners go around the rectangle, each with its two depths in turn, and every point is stored
    // as z, y, x. Point d of corner c starts at 3 * (2 * c + d), so the second point of corner 2
    // fills entries 15 to 17.
    for (const auto &c : corners) {
        for (double depth : depths) {
            GLdouble ox = 0, oy = 0, oz = 0;
            // OpenGL counts window rows from the bottom, so row 0 of a 600 pixel viewport becomes
            // 599. The matrices are those saved in the active model.
            gluUnProject(c[0], h - c[1] - 1, depth, active->savedModelview, active->savedProjection,
                         active->savedViewport, &ox, &oy, &oz);
            *out++ = oz;
            *out++ = oy;
            *out++ = ox;
        }
    }
    // The meshes read the corners during the call and keep no pointer, so
    // the array may be replaced by the next band.
    int inside = 0;
    for (MeshClass *mesh : active->meshes)
        inside += mesh->selectVerticesInFrustum(selectionFrustum);
    MainWindowUi *ui = mainWindow ? &mainWindow->ui : nullptr;
    // An empty band is also the way out of mass selection: the mode ends and its action is
    // unchecked.
    if (inside == 0) {
        massSelectMode = false;
        if (ui)
            ui->actionMassSelect->setChecked(false);
        return;
    }
    for (MeshClass *mesh : active->meshes) {
        // Cells follow from the vertices marked above, and the faces and triangles are built from
        // the cells, so this order has to hold, and the display lists come last.
        mesh->selectCellsByVertices(settings.selAllPoints, settings.selVisiblePrims, !pressedLeftOnly);
        mesh->constructSelectedFaces();
        mesh->constructSelectedTriangles();
    }
    makeCurrent();
    active->buildDisplayLists();
    if (ui) {
        ui->actionEditSelectMaterial->setEnabled(true);
        ui->actionMassSelectClean->setEnabled(true);
    }
}

void GLWidget::pickAtRelease(QMouseEvent *event)
{
    ModelClass *active = models.current();
    const bool deselect = !pressedLeftOnly;
    const Qt::KeyboardModifiers keys = event->modifiers();
    MainWindowUi *ui = mainWindow ? &mainWindow->ui : nullptr;
    makeCurrent();
    // Modifiers must match exactly: Ctrl picks with mode 2, Shift with mode 1 (a point), and a
    // plain click or Ctrl with Shift picks nothing.
    if (keys == Qt::ControlModifier) {
        active->pick(event->x(), event->y(), 2, viewport, false, deselect);
        const int zone = active->pickZone;
        if (active->pickZoneKind == 1 && zone >= 0 && zone < active->meshes.size()
            && active->meshes.at(zone)->massSelect) {
            MeshClass *mesh = active->meshes.at(zone);
            mesh->constructSelectedFaces();
            mesh->constructSelectedTriangles();
            // In a mesh with mass selection the pick has become part of the selection, so the
            // single pick is dropped; the point actions below are then disabled too.
            active->pickZoneKind = active->pickZone = active->pickElement = active->pickMode = -1;
            active->rebuildColoring = false;
            active->buildDisplayLists();
            if (ui) {
                ui->actionMassSelectClean->setEnabled(true);
                ui->actionEditSelectMaterial->setEnabled(true);
            }
        }
    } else if (keys == Qt::ShiftModifier) {
        active->pick(event->x(), event->y(), 1, viewport, ui && ui->actionRuler->isChecked(), deselect);
    }
    refreshView();
    if (ui && models.count() > 1) {
        // Moving all models to the point needs at least two loaded ones, which is a count of 3
        // with the scene.
        const bool point = active->pickMode == 1 && active->pickZoneKind > 0;
        ui->actionEditPoint->setEnabled(point);
        ui->actionMoveAllToSelect->setEnabled(point && models.count() > 2);
    }
}

void GLWidget::mouseReleaseEvent(QMouseEvent *event)
{
    lastMousePos[0] = event->x();
    lastMousePos[1] = event->y();
    if (models.currentIndex == 0)
        return;
    if (massSelectMode) {
        // The band is switched off before the selection, so that paints from here on go through
        // the normal GL path again.
        bandShown = false;
        selectInBand(event->pos());
        refreshView();
    } else if (!mouseMoved && !models.current()->viewState.showIn3D) {
        pickAtRelease(event);
    }
    refreshView();
}

void GLWidget::wheelEvent(QWheelEvent *event)
{
    // One step per event whatever its size; a part step does not zoom.
    const int steps = event->angleDelta().y() / 120;
    if (clipEditMode())
        return;
    zoomBy(steps > 0 ? 1.1f : steps < 0 ? 0.9f : 1.0f);
    refreshView();
}

// ---- drag and drop ---------------------------------------------------------

void GLWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The handler only takes the paths: opening them here would run every
// failure's modal box inside the platform's drag-and-drop exchange, where a
// box may not show. They are opened as soon as the drop has returned.
void GLWidget::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    Orvix *window = qobject_cast<Orvix *>(topWindow());
    if (urls.isEmpty() || !window)
        return;
    QStringList paths;
    for (const QUrl &url : urls)
        paths << url.toLocalFile();
    // The paths are copied into the call because the event's data lasts only as long as the event.
    // With window as the context object, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        window, [window, paths] { openDropped(window, paths); }, Qt::QueuedConnection);
}

void GLWidget::openDropped(Orvix *window, const QStringList &paths)
{
    // lastFile and lastFolder are set before openModelFile runs, so they name the file even when
    // opening it fails.
    auto open = [window](const QString &path, const QString &folder) {
        window->lastFile = path;
        window->lastFolder = folder;
        window->openModelFile(path);
        window->ui.statusbar->clearMessage();
    };
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            open(path, info.absolutePath());
            continue;
        }
        // Only the folder's own files, not its subfolders.
        for (const QFileInfo &entry : QDir(path).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
            open(entry.absoluteFilePath(), entry.absolutePath());
    }
}
