// Drawing and picking of one model in the view's GL context.

#include "model/modeldraw.h"

#include "model/basicclass.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/colorscale.h"
#include "model/viewsettings.h"

#include <GL/glu.h>
#include <gl2ps.h>

#include <QFont>
#include <QGLContext>
#include <QGLWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The selection buffer of a first pick attempt; a crowded pick region
// overflows it and is retried with room for every name.
constexpr int initialSelectBuffer = 65025;
// A hit record with one name: count, minimum depth, maximum depth, name.
constexpr int recordSize = 4;
// A bound far above the ticks any step of axisTickStep gives (six per side).
constexpr int maxTicks = 100;

// GL reads four consecutive floats starting at r, so the r, g, b and a members must stay adjacent
// and in that order.
void setMaterial(const ColorRGBA &color)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, &color.r);
}

// The member pointer lets one function serve each thickness field. Without settings the size is 1,
// so callers may pass a null pointer straight to glLineWidth or glPointSize.
int sizeSetting(const ViewSettings *settings, int ViewSettings::*field)
{
    return settings ? settings->*field : 1;
}

// Labels are drawn only for a model shown by the view, and by the widget
// whose context is current (the view's, while it paints).
QGLWidget *textTarget(const GLWidget *view)
{
    // With no view, or with a current context that paints on something other than a widget, the
    // result is null and callers skip their labels.
    const QGLContext *context = view ? QGLContext::currentContext() : nullptr;
    return context ? dynamic_cast<QGLWidget *>(context->device()) : nullptr;
}

}  // namespace

// Has two output paths chosen by the GL render mode. In feedback mode the label goes to gl2ps as
// real text and target is not used; otherwise the widget renders it, and a null target draws
// nothing.
void drawTextLabel(QGLWidget *target, double x, double y, double z, const QString &text,
                   const QFont &font)
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_FEEDBACK) {
        // gl2psText places its string at the current raster position, so this call has to come
        // first.
        glRasterPos3d(x, y, z);
        // QFont reports -1 points when its size was set in pixels, hence the fallback to 12.
        const int size = font.pointSize() > 0 ? font.pointSize() : 12;
        gl2psText(text.toUtf8().constData(), "Helvetica", GLshort(size));
        return;
    }
    if (target)
        target->renderText(x, y, z, text, font);
}

// Finds a round tick spacing for a half axis of model length e by scaling e to h in [1, 10) while
// step follows as the power of ten. For e = 25, h is 2.5 and step 10, halved to 5; for e = 80, h
// is 8 and the step doubles to 20. A return of 0 means that no ticks can be placed.
double axisTickStep(double e)
{
    // Zero or infinity would keep one of the scaling loops below running forever.
    if (!std::isfinite(e) || e <= 0)
        return 0;
    double step = 1, h = e;
    while (h < 1) {
        h *= 10;
        step *= 0.1;
    }
    while (h >= 10) {
        h *= 0.1;
        step *= 10;
    }
    if (h <= 3)
        step *= 0.5;
    else if (h > 6)
        step *= 2;
    // For extreme lengths the repeated multiplication can underflow to 0 or overflow, which is
    // also reported as 0.
    return std::isfinite(step) && step > 0 ? step : 0;
}

// Walks the variable-length records left by GL selection and keeps the one with the smallest
// minimum depth. On equal depths the earlier record wins. When it returns false, *name is left
// untouched, and a negative hit count counts as no hits.
bool nearestHit(const GLuint *buffer, int hits, int size, GLuint *name)
{
    bool found = false;
    GLuint best = 0;
    int at = 0;
    for (int h = 0; h < hits; ++h) {
        if (at + 3 > size)
            break;
        const GLuint names = buffer[at];
        const GLuint depth = buffer[at + 1];
        // The check above guarantees that size - at - 3 is not negative, so the unsigned
        // comparison is valid. It stops the walk at a record whose names would run past the
        // buffer.
        if (names > GLuint(size - at - 3))
            break;
        if (names > 0 && (!found || depth < best)) {
            found = true;
            best = depth;
            *name = buffer[at + 3];
        }
        at += 3 + int(names);
    }
    return found;
}

// Turns a running pick name back into a zone and an index within it. Names start at 1 and run on
// through the zones: with counts {3, 0, 5}, name 4 passes zones 0 and 1 and gives zone 2, local 0.
// Name 0, or one past the total, gives -1 and leaves *local unset.
int locateName(long long name, const int *counts, int zoneCount, int *local)
{
    long long before = 0;
    for (int z = 0; z < zoneCount; ++z) {
        // A negative count takes up no names, just as the loop in emitPickNames issues none for
        // it.
        const long long count = std::max(counts[z], 0);
        if (name > before && name <= before + count) {
            *local = int(name - before - 1);
            return z;
        }
        before += count;
    }
    return -1;
}

// Fills the two passes in drawing order. Without stereo buffers both name GL_BACK, and drawStereo
// compares the two to detect that case. The clip plane is drawn after the zones in the first pass
// and before them in the second.
void stereoPasses(bool swapEyes, bool haveStereo, StereoPass passes[2])
{
    const GLenum left = haveStereo ? GL_BACK_LEFT : GL_BACK;
    const GLenum right = haveStereo ? GL_BACK_RIGHT : GL_BACK;
    passes[0] = {swapEyes ? right : left, !swapEyes, -1.0, false};
    passes[1] = {swapEyes ? left : right, swapEyes, 1.0, true};
}

// Copies the depth values of the current viewport. Outside normal rendering, or with an empty
// viewport, the vector stays empty, and restore() takes that as nothing to do.
DepthSnapshot::DepthSnapshot()
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (mode != GL_RENDER || viewport[2] <= 0 || viewport[3] <= 0)
        return;
    // Widening before the multiplication keeps a large viewport from overflowing int.
    depth.resize(size_t(viewport[2]) * size_t(viewport[3]));
    // Rows of floats packed tight, whatever the storage modes others left.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glPopClientAttrib();
}

// Writes the saved depths back through glDrawPixels. The viewport must still be the one the
// constructor saw, since the raster position is placed relative to the current viewport while the
// size comes from the saved one.
void DepthSnapshot::restore() const
{
    if (depth.empty())
        return;
    // Depth values only: no colour, every value taken as it is, written from
    // the viewport's lower left corner.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_PIXEL_MODE_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL does not write depth while the depth test is disabled, so the test is enabled and made to
    // pass with GL_ALWAYS.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glPixelZoom(1, 1);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // With identity matrices, (-1, -1) in clip space lands on the viewport's lower left corner
    // whatever camera is set.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2f(-1, -1);
    glDrawPixels(viewport[2], viewport[3], GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The matrix mode is not among the pushed attributes, so it is put back to modelview by hand,
    // as the drawing code expects.
    glMatrixMode(GL_MODELVIEW);
    glPopClientAttrib();
    glPopAttrib();
}

// Keeps the chosen colour if at least one channel differs from the background by 0.25 or more;
// otherwise it switches to black or white. On a white background (0.9, 0.8, 0.85) differs by at
// most 0.2 and becomes black. Alpha is kept either way.
ColorRGBA readableColor(const ColorRGBA &chosen, const GLfloat background[4])
{
    const float apart = std::max({std::fabs(chosen.r - background[0]), std::fabs(chosen.g - background[1]),
                                  std::fabs(chosen.b - background[2])});
    if (apart >= 0.25f)
        return chosen;
    // The weights sum to 1, so light stays within 0 to 1 for background channels in that range.
    const float light = 0.299f * background[0] + 0.587f * background[1] + 0.114f * background[2];
    const float v = light > 0.5f ? 0 : 1;
    return {v, v, v, chosen.a};
}

// Builds two off-axis frusta that share near, far and height but are slid sideways in opposite
// directions, so that the eyes' views coincide at focalLength. With all stereoParams at 1 and a
// separation of 0.3, near is 0.01, the focal length 15 and the shift 0.01 * 0.15 / 15 = 0.0001.
void ModelClass::computeStereoFrustum()
{
    nearPlane = 0.01 * stereoParams[0];
    focalLength = 15 * stereoParams[1];
    farPlane = 500 * stereoParams[2];
    const double top = nearPlane * std::tan(fieldOfView * M_PI / 180 / 2);
    const double halfWidth = aspect * top;
    const double shift = nearPlane * (eyeSeparation / 2) / focalLength;
    // The last value moves the scene, not the eye: shifting the scene right by half the separation
    // is the same as placing the eye that far to the left.
    leftEye = {shift - halfWidth, shift + halfWidth, -top, top, float(eyeSeparation / 2)};
    rightEye = {-halfWidth - shift, halfWidth - shift, -top, top, float(-eyeSeparation / 2)};
}

// Meshes come before grids, and zones rejected by zoneTakesPart are skipped.
void ModelClass::drawZones(ColorScale *scale, const ViewSettings *settings)
{
    for (MeshClass *mesh : meshes)
        if (zoneTakesPart(mesh))
            mesh->draw(scale, currentFunction, settings);
    for (GridClass *grid : grids)
        if (zoneTakesPart(grid))
            grid->draw(scale, currentFunction, settings);
}

void ModelClass::drawClipPlaneStep()
{
    // The plane's own placement goes on top of whatever camera the pass set
    // up, and the camera comes back afterwards for the rest of the pass.
    glPushMatrix();
    glMultMatrixf(clipPlane->transform->matrix);
    setMaterial(clipPlaneColor);
    clipPlane->draw();
    glPopMatrix();
}

void ModelClass::drawBoxStep(const ViewSettings *settings)
{
    if (!viewState.showBoundingBox)
        return;
    setMaterial(axisColor);
    glLineWidth(sizeSetting(settings, &ViewSettings::axisThickness));
    drawBoundingBox();
}

void ModelClass::drawBoundingBox()
{
    const float *lo = bboxMin, *hi = bboxMax;
    // Corners 0 to 3 go round the low z face and 4 to 7 round the high z face in the same order,
    // so corner n + 4 lies above corner n. The edge table relies on this: four edges per face,
    // then the four that join them.
    const float corner[8][3] = {
        {lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]},
        {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}};
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    glBegin(GL_LINES);
    for (const auto &e : edges) {
        glVertex3fv(corner[e[0]]);
        glVertex3fv(corner[e[1]]);
    }
    glEnd();
}

// The two paths differ in more than the camera: the picked point or cell and the axes are drawn in
// the mono path but not in the stereo one.
void ModelClass::draw(ColorScale *scale, bool drawClipPlane, const ViewSettings *settings)
{
    if (viewState.showIn3D)
        drawStereo(scale, drawClipPlane, settings);
    else
        drawMono(scale, drawClipPlane, settings);
}

// Sets up the camera for one eye. In perspective it replaces the projection, which drawStereo puts
// back after the passes; in orthographic mode the view's projection stays and the eye position
// alone makes the two images differ.
void ModelClass::setStereoCamera(const StereoPass &pass)
{
    const StereoEye &eye = pass.leftEye ? leftEye : rightEye;
    if (!orthographic) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(eye.left, eye.right, eye.bottom, eye.top, nearPlane, farPlane);
        glTranslatef(eye.shift, 0, 0);
        glMatrixMode(GL_MODELVIEW);
    }
    // No clear: the view cleared the frame, and what other models drew into
    // it stays, in colour and in depth.
    glLoadIdentity();
    if (orthographic) {
        double z = viewExtent * 0.25 * stereoParams[1];
        // The eye distance shrinks whether the scale is above or below 1: scales of 4 and 0.25
        // both give a quarter of z.
        z = transform->scale > 1 ? z / transform->scale : z * transform->scale;
        gluLookAt(viewHalfWidth / 60 * pass.lookAtSign * stereoParams[0], 0, z, 0, 0,
                  -(viewExtent * stereoParams[2]), 0, 1, 0);
    } else {
        glTranslatef(0, 0, float(cameraZ * stereoParams[0]));
    }
    // The model's placement is multiplied in last, so it applies to vertices before the eye's
    // camera does.
    glMultMatrixf(transform->matrix);
}

// Draws the model once per eye and hands the modelview matrix, projection and draw buffer back for
// the models that follow.
void ModelClass::drawStereo(ColorScale *scale, bool drawClipPlane, const ViewSettings *settings)
{
    GLboolean stereo = GL_FALSE;
    glGetBooleanv(GL_STEREO, &stereo);
    StereoPass passes[2];
    stereoPasses(swapEyes, stereo == GL_TRUE, passes);
    // Without stereo buffers both eyes land in the one back buffer, where the
    // second covers the first: only the second is drawn.
    const int first = passes[0].buffer == passes[1].buffer ? 1 : 0;
    // The eyes' frusta are this model's own; the models after it are drawn
    // with the view's projection.
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Both eyes share one depth buffer: the second eye starts from the depth
    // the first one found.
    std::optional<DepthSnapshot> depth;
    if (first == 0)
        depth.emplace();
    // setStereoCamera starts each pass by loading the identity, so the caller's modelview matrix
    // has to be saved here.
    glPushMatrix();
    for (int p = first; p < 2; ++p) {
        const StereoPass &pass = passes[p];
        // Reached in the second of two passes, which is also the case where the snapshot was
        // taken, so the optional holds a value. Without the restore, the first eye's depths would
        // hide parts of the second eye's image.
        if (p > first)
            depth->restore();
        glDrawBuffer(pass.buffer);
        setStereoCamera(pass);
        if (drawClipPlane && pass.clipPlaneFirst)
            drawClipPlaneStep();
        drawZones(scale, settings);
        if (drawClipPlane && !pass.clipPlaneFirst)
            drawClipPlaneStep();
        drawBoxStep(settings);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    // Models drawn after this one in mono expect the ordinary back buffer.
    glDrawBuffer(GL_BACK);
}

// Resolves a stored pick to a vertex: kind 1 indexes the meshes and kind 2 the grids. Cleared
// picks hold -1 and give null. The pointer leads into the zone's own array, so use it before the
// zone changes.
const _DREAL3 *ModelClass::pickedVertex(int kind, int zone, int element) const
{
    const BasicClass *z = nullptr;
    if (kind == 1 && zone >= 0 && zone < meshes.size())
        z = meshes.at(zone);
    else if (kind == 2 && zone >= 0 && zone < grids.size())
        z = grids.at(zone);
    // A splice, cut or filter may have shrunk the zone since the pick.
    if (!z || !z->xyz || element < 0 || element >= z->CountOfVertices)
        return nullptr;
    return &z->xyz[element];
}

// Marks the ruler's ends and joins them when both still resolve. Each end is looked up separately,
// so one that has vanished does not hide the other.
void ModelClass::drawPickedPoints(const ViewSettings *settings)
{
    setMaterial(selectionColor);
    const _DREAL3 *first = pickedVertex(pickZoneKind, pickZone, pickElement);
    glPointSize(sizeSetting(settings, &ViewSettings::selPointThickness));
    if (first) {
        glBegin(GL_POINTS);
        glVertex3dv(&first->x);
        glEnd();
    }
    const _DREAL3 *second = pickedVertex(secondZoneKind, secondZone, secondElement);
    if (!second)
        return;
    glBegin(GL_POINTS);
    glVertex3dv(&second->x);
    glEnd();
    glLineWidth(3 * sizeSetting(settings, &ViewSettings::lineThickness));
    if (first) {
        glBegin(GL_LINES);
        glVertex3dv(&first->x);
        glVertex3dv(&second->x);
        glEnd();
    }
}

void ModelClass::drawPickedCell()
{
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 3);
    setMaterial(selectionColor);
    int code = 0, cell = 0;
    // For a mesh, pickedCell serves as a validity check, and drawCell itself takes the picked
    // triangle index. For a grid, cellOfFace first turns the face index into i, j, k, using the
    // current slices.
    if (const MeshClass *mesh = pickedMesh()) {
        if (!pickedCell(mesh, code, cell))
            return;
        glLoadMatrixf(transform->matrix);
        mesh->drawCell(pickElement);
    } else if (const GridClass *grid = pickedGrid()) {
        int i = 0, j = 0, k = 0;
        grid->cellOfFace(i, j, k, pickElement, sliceI, sliceJ, sliceK);
        grid->drawCell(i, j, k);
    }
}

// Draws the model with its own matrix, then pops that matrix before the axes, which use a rotation
// of their own.
void ModelClass::drawMono(ColorScale *scale, bool drawClipPlane, const ViewSettings *settings)
{
    glPushMatrix();
    glLoadMatrixf(transform->matrix);
    // Viewport, projection and modelview are stored in members while the model's matrix is loaded,
    // so they describe the same camera the zones are drawn with.
    glGetIntegerv(GL_VIEWPORT, savedViewport);
    glGetDoublev(GL_PROJECTION_MATRIX, savedProjection);
    glGetDoublev(GL_MODELVIEW_MATRIX, savedModelview);
    drawZones(scale, settings);
    if (drawClipPlane)
        drawClipPlaneStep();
    drawBoxStep(settings);
    if (pickMode == 1)
        drawPickedPoints(settings);
    else if (pickMode == 2)
        drawPickedCell();
    glPopMatrix();
    glLineWidth(sizeSetting(settings, &ViewSettings::axisThickness));
    drawAxes();
}

// Replaces the current modelview matrix instead of multiplying it, so callers push first.
void ModelClass::loadRotationPart()
{
    glLoadMatrixf(transform->rotationPart);
}

// Draws axes that run from -1 to 1 in eye space under the rotation part alone, so panning or
// zooming the model does not move or resize them. Zoom shows in the tick values instead.
void ModelClass::drawAxes()
{
    if (!viewState.showAxes)
        return;
    static const float tip = 1, back = 0.97f, side = 0.03f;
    // The view clears to its background just before drawing the models.
    GLfloat background[4] = {0, 0, 0, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, background);
    const ColorRGBA color = readableColor(axisColor, background);
    glPushMatrix();
    // Must come before the first loadRotationPart; the labels and drawAxisTicks reuse the matrix
    // refreshed here.
    transform->updateRotationPart();
    loadRotationPart();
    setMaterial(color);
    // Lines take the colour unlit, and bitmap labels always do.
    glColor4fv(color.data());
    glBegin(GL_LINES);
    for (int a = 0; a < 3; ++a) {
        // b and c are the other two axes in cyclic order: for Y (a = 1) they are Z and X.
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        float p[3] = {0, 0, 0};
        p[a] = -tip;
        glVertex3fv(p);
        // p is left at the tip on purpose, since the four strokes below all start from it.
        p[a] = tip;
        glVertex3fv(p);
        // Four arrow strokes from the tip back along the axis.
        const float offsets[4][2] = {{-side, 0}, {side, 0}, {0, side}, {0, -side}};
        for (const auto &o : offsets) {
            float q[3] = {0, 0, 0};
            q[a] = back;
            q[b] = o[0];
            q[c] = o[1];
            glVertex3fv(p);
            glVertex3fv(q);
        }
    }
    glEnd();
    glPopMatrix();

    QFont font("Arial Black", 15, 50);
    QGLWidget *text = textTarget(glWidget);
    static const char *labels[3] = {"X", "Y", "Z"};
    if (text)
        for (int a = 0; a < 3; ++a) {
            double p[3] = {0, 0, 0};
            p[a] = 1;
            glPushMatrix();
            loadRotationPart();
            drawTextLabel(text, p[0], p[1], p[2], QString::fromLatin1(labels[a]), font);
            glPopMatrix();
        }
    drawAxisTicks(text, font);
}

// Places dots and labels at round model lengths on axes of fixed drawn length. At scale 4 the half
// axis stands for e = 0.25, the step is 0.05, and ticks labelled 0.05 to 0.2 sit at 0.2 to 0.8 of
// the axis. Without a text target the dots are left out too. The caller's font is changed to 8
// points.
void ModelClass::drawAxisTicks(QGLWidget *text, QFont &font)
{
    // At a zoom of 0 or infinity the half axis has no finite model length
    // and no tick can be placed.
    const double e = 1.0 / transform->scale;
    const double step = axisTickStep(e);
    font.setPointSize(8);
    glPushMatrix();
    loadRotationPart();
    glPointSize(5);
    if (text && step > 0 && e > step) {
        for (int k = 1; k <= maxTicks && k * step < e; ++k) {
            for (int sign : {1, -1}) {
                const double t = sign * k * step / e;
                const QString label = QString::number(sign * k * step, 'g', 2);
                const double at[3][3] = {{t, 0, 0}, {0, t, 0}, {0, 0, t}};
                // Labels sit 0.02 to the side of their axis so that they do not cover the dot.
                const double labelAt[3][3] = {{t, 0.02, 0}, {0, t, 0.02}, {0.02, 0, t}};
                for (int a = 0; a < 3; ++a) {
                    glBegin(GL_POINTS);
                    glVertex3dv(at[a]);
                    glEnd();
                    drawTextLabel(text, labelAt[a][0], labelAt[a][1], labelAt[a][2], label, font);
                }
            }
        }
    }
    glPopMatrix();
}

// Gives the number of pickable items per zone, in allZones() order. Zones without the needed
// arrays still get an entry of 0, because emitPickNames and locateName match counts to zones by
// position.
std::vector<int> ModelClass::pickCounts(int mode) const
{
    std::vector<int> counts;
    for (const BasicClass *zone : allZones()) {
        // viewPointIds is required as well because takePointPick reads it for the chosen point.
        if (mode == 1)
            counts.push_back(zone->viewPoints && zone->viewPointIds ? zone->viewPointCount : 0);
        else
            counts.push_back(zone->triangleVertices ? zone->triangleVertexCount / 3 : 0);
    }
    return counts;
}

// Draws each item under its own name, counting from 1 straight through all zones. locateName
// undoes this numbering, so the order and counts must be the same in both.
void ModelClass::emitPickNames(int mode, const std::vector<int> &counts) const
{
    GLuint name = 1;
    const QList<BasicClass *> zones = allZones();
    for (int z = 0; z < zones.size(); ++z) {
        const BasicClass *zone = zones.at(z);
        for (int e = 0; e < counts[z]; ++e, ++name) {
            // glLoadName is not allowed between glBegin and glEnd, which is why each item gets its
            // own pair.
            glLoadName(name);
            if (mode == 1) {
                glBegin(GL_POINTS);
                glVertex3dv(zone->viewPoints + 3 * e);
            } else {
                glBegin(GL_TRIANGLES);
                // A triangle takes nine floats: three vertices of three coordinates.
                const float *v = zone->triangleVertices + 9 * e;
                glVertex3fv(v);
                glVertex3fv(v + 3);
                glVertex3fv(v + 6);
            }
            glEnd();
        }
    }
}

// Runs one selection pass and returns the number of hit records, or a negative value if the buffer
// overflowed. Nothing reaches the screen in GL_SELECT mode.
int ModelClass::renderSelection(std::vector<GLuint> &buffer, int x, int y, int mode,
                                const GLint *viewport, const std::vector<int> &counts) const
{
    // GL requires the buffer to be set before selection mode is entered.
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top of the name stack and fails on an empty one, so a placeholder 0
    // is pushed; real names start at 1.
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Points are caught within a 15 pixel square around the cursor, while faces need just the
    // pixel under it.
    const double region = mode == 1 ? 15 : 1;
    GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    // The pick matrix has to be multiplied in before glOrtho. y counts down from the top, whereas
    // GL counts up from the bottom, hence the flip.
    gluPickMatrix(x, viewport[3] - y, region, region, vp);
    const double w = viewport[2], h = viewport[3];
    // The shorter side spans -1 to 1 and the longer side grows with the aspect: an 800 by 400
    // viewport gives a = 2 and b = 1.
    const double a = h > w ? 1 : w / h, b = h > w ? h / w : 1;
    // glOrtho rejects equal near and far planes, so an unusable depth falls back to 1.
    const double t = std::isfinite(orthoDepth) && orthoDepth > 0 ? orthoDepth : 1;
    glOrtho(-a, a, -b, b, -t, t);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMultMatrixf(transform->matrix);
    emitPickNames(mode, counts);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return glRenderMode(GL_RENDER);
}

// Sets or clears the picked cell's flag in selectedCells, a table of one byte array per cell code,
// created on first use. calloc leaves the other cells unselected, and the memory must be released
// with free.
void ModelClass::markPickedCell(MeshClass *mesh, bool deselect)
{
    int code = 0, cell = 0;
    if (!mesh->triangleCells || !pickedCell(mesh, code, cell))
        return;
    if (!mesh->selectedCells) {
        mesh->selectedCells = static_cast<char **>(calloc(cellTypeCount, sizeof(char *)));
        if (!mesh->selectedCells)
            return;
        for (int c = 3; c < cellTypeCount; ++c)
            if (mesh->cellCount[c] > 0)
                mesh->selectedCells[c] = static_cast<char *>(calloc(mesh->cellCount[c], 1));
    }
    // Cells added to the mesh after the table was made have no entry yet.
    if (!mesh->selectedCells[code])
        mesh->selectedCells[code] = static_cast<char *>(calloc(mesh->cellCount[code], 1));
    // If the allocation failed the row is still null and the mark is dropped.
    if (mesh->selectedCells[code])
        mesh->selectedCells[code][cell] = deselect ? 0 : 1;
}

// Picks a point (mode 1) or a face (mode 2) at window position x, y. Invalid arguments leave the
// previous pick as it was, while a miss clears it.
void ModelClass::pick(int x, int y, int mode, const GLint *viewport, bool keepFirst,
                      bool deselect)
{
    if ((mode != 1 && mode != 2) || !viewport || viewport[2] <= 0 || viewport[3] <= 0)
        return;
    const std::vector<int> counts = pickCounts(mode);
    long long names = 0;
    for (int c : counts)
        names += c;
    // One record per name at most, so a buffer of that size cannot overflow.
    const size_t enough = size_t(recordSize) * size_t(names) + recordSize;
    std::vector<GLuint> buffer(std::min<size_t>(initialSelectBuffer, enough));
    int hits = renderSelection(buffer, x, y, mode, viewport, counts);
    // Doubles the buffer until the pass fits: 50000 names need 200004 entries, so the sizes go
    // 65025, 130050, 200004. With 100 names the first buffer already holds the full 404.
    while (hits < 0 && buffer.size() < enough) {
        buffer.resize(std::min(buffer.size() * 2, enough));
        hits = renderSelection(buffer, x, y, mode, viewport, counts);
    }
    GLuint name = 0;
    if (hits <= 0 || !nearestHit(buffer.data(), hits, int(buffer.size()), &name)) {
        pickMode = pickElement = pickZone = pickZoneKind = -1;
        return;
    }
    if (mode == 1)
        takePointPick(name, counts, keepFirst);
    else
        takeFacePick(name, counts, deselect);
}

// Stores a picked vertex. With keepFirst the previous point moves to the second slot, which must
// happen before the pick fields are overwritten below.
void ModelClass::takePointPick(GLuint name, const std::vector<int> &counts, bool keepFirst)
{
    // Only a point pick can be the ruler's other end: a face pick holds a
    // triangle index, not a vertex.
    if (keepFirst && pickMode == 1) {
        secondZoneKind = pickZoneKind;
        secondZone = pickZone;
        secondElement = pickElement;
        secondMode = 1;
    } else {
        secondZoneKind = secondZone = secondElement = secondMode = -1;
    }
    int local = 0;
    const int z = locateName(name, counts.data(), int(counts.size()), &local);
    if (z < 0) {
        pickZoneKind = 0;
        return;
    }
    // allZones() positions are read as meshes first, then grids, so a grid's own index is z minus
    // the mesh count.
    const bool mesh = z < meshes.size();
    const BasicClass *zone = mesh ? static_cast<const BasicClass *>(meshes.at(z))
                                  : grids.at(z - meshes.size());
    pickZoneKind = mesh ? 1 : 2;
    pickZone = mesh ? z : z - meshes.size();
    // The name identifies a view point; viewPointIds turns it into the vertex index that
    // pickedVertex looks up in xyz.
    pickElement = zone->viewPointIds[local];
    pickMode = 1;
}

// Stores a face pick and drops the ruler's second point. pickElement is a triangle index within
// the zone, not a cell; the drawing and info methods convert it when they need the cell.
void ModelClass::takeFacePick(GLuint name, const std::vector<int> &counts, bool deselect)
{
    secondZoneKind = secondZone = secondElement = secondMode = -1;
    pickMode = -1;
    int local = 0;
    const int z = locateName(name, counts.data(), int(counts.size()), &local);
    if (z < 0)
        return;
    const bool isMesh = z < meshes.size();
    pickZoneKind = isMesh ? 1 : 2;
    pickZone = isMesh ? z : z - meshes.size();
    pickElement = local;
    pickMode = 2;
    if (isMesh && meshes.at(z)->massSelect)
        markPickedCell(meshes.at(z), deselect);
}

namespace {

// Texts of the cell kinds that have a name of their own.
struct SolidName {
    int code;
    const char *text;
};
// QT_TRANSLATE_NOOP just marks the strings for translation; meshPickInfo passes them to tr() when
// they are shown.
const SolidName solidNames[] = {{101, QT_TRANSLATE_NOOP("ModelClass", "; Tetrahedron")},
                                {103, QT_TRANSLATE_NOOP("ModelClass", "; Pyramid")},
                                {104, QT_TRANSLATE_NOOP("ModelClass", "; Triangleprizm")},
                                {108, QT_TRANSLATE_NOOP("ModelClass", "; Hexahedron")}};

}  // namespace

// Builds the text piece by piece, each starting with a semicolon. The cell is named from the table
// if its code is there; other codes above 100 are shown as numbers, and the rest as polygons, so
// code 4 reads "4-gon".
QString ModelClass::meshPickInfo(const MeshClass *mesh) const
{
    QString text;
    if (meshes.size() > 1)
        text += tr("; Mesh #%1").arg(pickZone);
    int code = 0, cell = 0;
    if (!pickedCell(mesh, code, cell))
        return text;
    const SolidName *solid = std::find_if(std::begin(solidNames), std::end(solidNames),
                                          [code](const SolidName &s) { return s.code == code; });
    if (solid != std::end(solidNames))
        text += tr(solid->text) + tr(" # %1").arg(cell);
    else if (code > 100)
        text += tr("; pt=%1").arg(code) + tr(" pn=%1").arg(cell);
    else
        text += tr("; %1-gon").arg(code) + tr(" # %1").arg(cell);
    if (mesh->cellMaterials && mesh->cellMaterials[code])
        text += tr("; Material # %1").arg(mesh->cellMaterials[code][cell]);
    // The values of a cell are strided by the mesh's own function count.
    const int f = currentFunction;
    // f is checked against both the model's names and the mesh's own function count, since it
    // indexes both.
    if (functionKind == funcCell && viewState.faceMode == faceFunction && f >= 0
        && f < cellFunctionNames.size() && f < mesh->cellFunctionCount && mesh->cellFunctions
        && mesh->cellFunctions[code]) {
        // With 3 functions per cell, function 1 of cell 5 is at 5 * 3 + 1 = 16. The size_t cast
        // keeps the product from overflowing int.
        const double value = mesh->cellFunctions[code][size_t(cell) * mesh->cellFunctionCount + f];
        text += tr("; %1 = %2").arg(cellFunctionNames.at(f), QString::number(value, 'g', 6));
    }
    return text;
}

QString ModelClass::gridPickInfo(const GridClass *grid) const
{
    QString text;
    if (grids.size() > 1)
        text += tr("; Grid #%1").arg(pickZone);
    int i = 0, j = 0, k = 0;
    grid->cellOfFace(i, j, k, pickElement, sliceI, sliceJ, sliceK);
    text += tr("; IJK=(%1;%2;%3)").arg(i).arg(j).arg(k);
    const int f = currentFunction;
    if (functionKind == funcCell && viewState.faceMode == faceFunction && f >= 0
        && f < cellFunctionNames.size() && f < grid->cellFunctionCount && grid->cellFunctions
        && grid->cellFunctions[f]) {
        // i runs fastest, then j, then k: with 10 by 5 cells per layer, (2, 3, 1) gives 2 + (3 + 1
        // * 5) * 10 = 82. Unlike in a mesh, each function has its own array here.
        const int index = i + (j + k * grid->cellsJ()) * grid->cellsI();
        if (index >= 0 && index < grid->cellCount())
            text += tr("; %1 = %2").arg(cellFunctionNames.at(f),
                                        QString::number(grid->cellFunctions[f][index], 'g', 6));
    }
    return text;
}

// Describes a picked face's cell; for a point pick or no pick the text is empty.
QString ModelClass::pickInfo() const
{
    if (pickMode != 2)
        return QString();
    if (const MeshClass *mesh = pickedMesh())
        return meshPickInfo(mesh);
    if (const GridClass *grid = pickedGrid())
        return gridPickInfo(grid);
    return QString();
}
