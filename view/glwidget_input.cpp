// Mouse, wheel and drop input and the navigation commands of the view.
// Centring and transform-all are complete (start-up needs them); the rest is
// unfinished.
#include "app/orvix.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "view/glwidget.h"

namespace {

// Puts model point v on the eye-frame origin, the view centre.
void centreOn(Transform *t, double x, double y, double z)
{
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
    for (int k = 0; k < 16; ++k)
        to->transform->matrix[k] = from->transform->matrix[k];
    to->transform->updateLinearPart();
    to->transform->updateRotationPart();
}

}  // namespace

void GLWidget::moveCenter()
{
    if (models.count() > 2) {
        centreOnModel(models.at(1));
        transformAll();
    } else if (models.currentIndex > 0) {
        ModelClass *m = models.current();
        const BasicClass *zone = nullptr;
        if (m->pickMode == 1 && m->pickZoneKind == 1 && m->pickZone >= 0 && m->pickZone < m->meshes.size())
            zone = m->meshes.at(m->pickZone);
        else if (m->pickMode == 1 && m->pickZoneKind == 2 && m->pickZone >= 0 && m->pickZone < m->grids.size())
            zone = m->grids.at(m->pickZone);
        if (zone && zone->xyz && m->pickElement >= 0 && m->pickElement < zone->CountOfVertices) {
            const _DREAL3 &v = zone->xyz[m->pickElement];
            centreOn(m->transform, v.x, v.y, v.z);
        } else {
            centreOnModel(m);
        }
    }
    repaint();
}

void GLWidget::transformAll()
{
    for (int i = 2; i < models.count(); ++i)
        copyPlacement(models.at(1), models.at(i));
    if (models.currentIndex > 0)
        for (int i = 1; i < models.count(); ++i)
            if (i != models.currentIndex)
                copyPlacement(models.current(), models.at(i));
    repaint();
}

// unfinished
void GLWidget::addXRotation(float angle)
{
    Q_UNUSED(angle)
}

// unfinished
void GLWidget::addYRotation(float angle)
{
    Q_UNUSED(angle)
}

// unfinished
void GLWidget::addZRotation(float angle)
{
    Q_UNUSED(angle)
}

// unfinished
void GLWidget::addXYZRotation(float x, float y, float z)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(z)
}

// unfinished
void GLWidget::addXYmove(float dx, float dy)
{
    Q_UNUSED(dx)
    Q_UNUSED(dy)
}

// unfinished
void GLWidget::startPosition() {}
// unfinished
void GLWidget::rotateXY() {}
// unfinished
void GLWidget::rotateXZ() {}
// unfinished
void GLWidget::rotateYZ() {}
// unfinished
void GLWidget::setPlaneXY() {}
// unfinished
void GLWidget::setPlaneXZ() {}
// unfinished
void GLWidget::setPlaneYZ() {}
// unfinished
void GLWidget::moveAllCenter() {}
// unfinished
void GLWidget::zoomIn() {}
// unfinished
void GLWidget::zoomOut() {}
// unfinished
void GLWidget::changeShowIn3D() {}
// unfinished
void GLWidget::rescaleModel() {}
