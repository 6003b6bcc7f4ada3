// Bringing models into the view: one file, a scene list, and adding a model
// to the list with its display-list numbers, colours and lists.
#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTreeWidget>

#include <cmath>

#include "app/orvix.h"
#include "model/clipplane.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "panels/objectscontrol.h"
#include "view/glwidget.h"

namespace {

// 3 / extent fits a model into the view; a model without extent (no
// vertices, or values that are not finite) keeps its size instead of
// being scaled to infinity.
float fitScale(float extent)
{
    const float f = 3.0f / extent;
    return extent > 0 && std::isfinite(f) ? f : 1.0f;
}

}  // namespace

int GLWidget::loadModel(QString path)
{
    ModelClass *m = new ModelClass();
    m->drawAllPoints = settings.drawAllPoints;
    m->shadeType = settings.shade_type;
    m->funcIsolines = settings.func_isolines;
    int result = m->loadFile(path, &settings);
    if (mainWindow)
        mainWindow->ui.statusbar->showMessage(tr("Preparing data for draw..."));
    makeCurrent();
    if (result == 0) {
        massSelectMode = false;
        m->setEdgeMode(0);
        if (mainWindow) {
            if (mainWindow->ui.actionViewContourEdges->isChecked())
                m->setEdgeMode(1);
            if (mainWindow->ui.actionViewSurfaceEdges->isChecked())
                m->setEdgeMode(2);
            m->setShowPoints(mainWindow->ui.actionViewPoint->isChecked());
            mainWindow->ui.statusbar->showMessage(tr("Drawing..."));
        }
        m->setDisplayListBase(GLuint(nextListBase));
        // Corrupt indices must not reach the builders: a failed preparation
        // fails the load.
        result = m->prepareData();
    }
    if (result != 0) {
        // The list base was never handed out, so no lists are deleted.
        m->setDisplayListBase(0);
        delete m;
    } else {
        // The scene (element 0) stays shown: hiding it would hide the new
        // model with it.
        if (settings.visOnlyOneModel)
            for (int i = 1; i < models.count(); ++i)
                if (models.at(i)->visible)
                    models.at(i)->setVisible(false);
        const float f = models.count() <= 1 || settings.scaleToScreen ? fitScale(m->maxExtent())
                                                                      : models.current()->transform->scale;
        m->transform->scaleBy(f);
        if (settings.tmatrix && models.currentIndex > 0) {
            for (int k = 0; k < 16; ++k)
                m->transform->matrix[k] = models.current()->transform->matrix[k];
            m->transform->updateLinearPart();
            m->transform->updateRotationPart();
        }
        m->clipPlane->buildPolygon(m->bboxMin, m->bboxMax);
        m->clipPlane->setMatrix(*m->transform);
        m->rebuildColoring = true;
        addModel(m, true);
    }
    QApplication::restoreOverrideCursor();
    callResizeGL();
    updateGL();
    return result;
}

int GLWidget::loadHxScript(QString path, QStringList &names)
{
    ModelClass *reader = new ModelClass();
    const QStringList keptRecent = mainWindow ? mainWindow->recentFiles : QStringList();
    const int result = reader->loadHx(path, names);
    delete reader;
    models.setCurrent(1);
    callResizeGL();
    updateGL();
    moveCenter();
    transformAll();
    callResizeGL();
    updateGL();
    if (mainWindow) {
        mainWindow->recentFiles = keptRecent;
        mainWindow->lastFile = path;
    }
    return result;
}

void GLWidget::beginLoadBatch()
{
    ++loadBatch;
}

void GLWidget::endLoadBatch()
{
    if (loadBatch == 0 || --loadBatch > 0)
        return;
    if (actionsPending) {
        actionsPending = false;
        updateActions();
    }
    if (drawPending) {
        drawPending = false;
        callResizeGL();
        updateGL();
    }
}

void GLWidget::glDraw()
{
    if (loadBatch > 0) {
        drawPending = true;
        return;
    }
    QGLWidget::glDraw();
}

void GLWidget::addModel(ModelClass *m, bool autoCenter)
{
    makeCurrent();
    models.append(m);
    // The colours do not change during a batch, so the models added before
    // already have them.
    if (loadBatch > 0)
        m->applyColors(&settings.colors);
    else
        applyColors();
    m->sliceI = m->sliceJ = m->sliceK = -1;
    m->buildDisplayLists();
    models.setCurrent(models.count() - 1);
    nextListBase += 5 * (m->meshes.size() + m->grids.size());
    if (mainWindow && mainWindow->ui.objectsControl) {
        auto *tree = mainWindow->ui.objectsControl->findChild<QTreeWidget *>(QStringLiteral("treeWidget_objects"));
        ModelClass *active = models.current();
        if (tree) {
            tree->clearSelection();
            if (active && active->treeItem)
                active->treeItem->setSelected(true);
        }
    }
    if (autoCenter && settings.autocenter && !settings.tmatrix && loadBatch == 0)
        moveCenter();
    // Rebuilding the bars replaces tool buttons whose deletion waits for the
    // event loop, so a batch rebuilds them once at its end.
    if (loadBatch > 0)
        actionsPending = true;
    else
        updateActions();
    m->glWidget = this;
    // No draw of the model on its own here: the frame below draws it with
    // every other model, and a draw into the back buffer that is never shown
    // cost as much as the frame itself for a large surface.
    updateGL();
}
