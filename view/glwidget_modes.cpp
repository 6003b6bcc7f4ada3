// The display-mode commands of the view: which parts of a model are drawn
// and how its faces are coloured, with the dock panels each mode needs.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QStatusBar>

#include <cstdlib>

#include "app/orvix.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "panels/colorsizecontrol.h"
#include "panels/ijkcontrol.h"
#include "panels/intersectcontrol.h"
#include "panels/isocontrol.h"
#include "panels/materialscontrol.h"
#include "panels/opacitycontrol.h"
#include "view/glwidget.h"

namespace {

// Display data from scratch (or keeping the colouring) and no grid slice.
void resetSlices(ModelClass *m, bool rebuildColoring)
{
    m->rebuildColoring = rebuildColoring;
    m->sliceI = m->sliceJ = m->sliceK = -1;
}

// The slice panel hands its slices over when it exists and shows a plane.
void takeIjkSlices(Orvix *window, ModelClass *m)
{
    if (window && window->ui.ijkControl)
        window->ui.ijkControl->giveSlices(m);
}

// The slice panel redraws its grid lines after an edge change while it
// shows them for some plane.
void redrawSliceLines(Orvix *window)
{
    IJKControl *panel = window ? window->ui.ijkControl : nullptr;
    if (!panel || !panel->ui->checkBox_edges->isChecked())
        return;
    const QSpinBox *boxes[] = {panel->ui->spinBox_I, panel->ui->spinBox_J, panel->ui->spinBox_K};
    for (const QSpinBox *box : boxes)
        if (box->value() != -1) {
            panel->DrawEdges();
            return;
        }
}

bool hasFunctionNames(const ModelClass *m)
{
    return !m->vertexFunctionNames.isEmpty() || !m->cellFunctionNames.isEmpty();
}

void uncheckAll(QActionGroup *group)
{
    // An exclusive group keeps its checked action checked, so exclusivity is
    // lifted while every action is cleared.
    const bool exclusive = group->isExclusive();
    group->setExclusive(false);
    for (QAction *a : group->actions())
        a->setChecked(false);
    group->setExclusive(exclusive);
}

void copyViewSwitch(ModelClass *m, bool ViewState::*field)
{
    for (MeshClass *mesh : m->meshes)
        mesh->viewState.*field = m->viewState.*field;
    for (GridClass *grid : m->grids)
        grid->viewState.*field = m->viewState.*field;
}

// The active model, or every model while the scene is active.
template <typename Change> void forActiveOrEvery(const ModelListClass &models, Change change)
{
    if (models.currentIndex != 0) {
        change(models.current());
        return;
    }
    for (int i = 1; i < models.count(); ++i)
        change(models.at(i));
}

}  // namespace

bool GLWidget::activeShowPoints()
{
    ModelClass *m = models.current();
    return m && m->viewState.showPoints;
}

int GLWidget::activeEdgeMode()
{
    ModelClass *m = models.current();
    return m ? m->edgeMode() : 0;
}

// ---- the quick point, edge and face switches -------------------------------

void GLWidget::changeLightPoints()
{
    changeLightMode(0);
}

void GLWidget::changeLightEdges()
{
    changeLightMode(1);
}

void GLWidget::changeLightFaces()
{
    changeLightMode(2);
}

void GLWidget::changeLightMode(int mode)
{
    if (models.count() < 2)
        return;
    ModelClass *m = models.current();
    m->setShowPoints(mode == 0);
    m->setEdgeMode(mode == 1 ? 1 : 0);
    m->setFaceMode(mode == 2 ? 1 : 0);
    resetSlices(m, true);
    makeCurrent();
    m->buildDisplayLists();
    repaint();
}

// ---- points and edges ------------------------------------------------------

void GLWidget::changeViewPoint(bool on)
{
    if (models.count() < 2)
        return;
    forActiveOrEvery(models, [this, on](ModelClass *m) { changeModelViewPoint(m, on); });
    repaint();
}

void GLWidget::changeModelViewPoint(ModelClass *m, bool on)
{
    m->setShowPoints(on);
    resetSlices(m, false);
    takeIjkSlices(mainWindow, m);
    makeCurrent();
    m->buildDisplayLists();
}

void GLWidget::changeViewEdgesContour()
{
    changeViewEdges(1);
}

void GLWidget::changeViewEdgesSurface()
{
    changeViewEdges(2);
}

void GLWidget::changeViewEdges(int mode)
{
    if (models.count() < 2)
        return;
    forActiveOrEvery(models, [this, mode](ModelClass *m) { changeModelViewEdges(m, mode); });
    redrawSliceLines(mainWindow);
    repaint();
}

// The contour and surface edge actions are kept exclusive by hand, so that
// triggering a checked one again (which unchecks it) switches edges off.
void GLWidget::changeModelViewEdges(ModelClass *m, int mode)
{
    m->setEdgeMode(0);
    if (mainWindow) {
        QAction *contour = mainWindow->ui.actionViewContourEdges;
        QAction *surface = mainWindow->ui.actionViewSurfaceEdges;
        const bool wantContour = contour->isChecked() && mode == 1;
        const bool wantSurface = !wantContour && surface->isChecked() && mode == 2;
        if (wantContour || wantSurface)
            m->setEdgeMode(mode);
        contour->setChecked(wantContour);
        surface->setChecked(wantSurface);
    } else if (mode == 1 || mode == 2) {
        m->setEdgeMode(mode);
    }
    resetSlices(m, false);
    takeIjkSlices(mainWindow, m);
    makeCurrent();
    m->buildDisplayLists();
}

// ---- faces -------------------------------------------------------------------

void GLWidget::changeViewFacesNormal()
{
    changeViewFaces(faceNormal);
}

void GLWidget::changeViewFacesSurface()
{
    changeViewFaces(faceSurface);
}

void GLWidget::changeViewFacesHidden()
{
    changeViewFaces(faceHidden);
}

void GLWidget::changeViewFacesMaterial()
{
    changeViewFaces(faceMaterial);
}

void GLWidget::changeViewFacesFunction()
{
    changeViewFaces(faceFunction);
}

void GLWidget::changeViewIso()
{
    changeViewFaces(faceIso);
}

void GLWidget::changeViewFaces(int mode)
{
    QStatusBar *bar = mainWindow ? mainWindow->ui.statusbar : nullptr;
    const QString saved = bar ? bar->currentMessage() : QString();
    if (bar)
        bar->showMessage(tr("Building model..."));
    forActiveOrEvery(models, [this, mode](ModelClass *m) { changeModelViewFaces(m, mode); });
    refreshView();
    if (bar)
        bar->showMessage(saved);
}

void GLWidget::changeModelViewFaces(ModelClass *m, int d)
{
    if (m->showColorLines() && d != faceFunction) {
        m->setShowColorLines(false);
        m->clearColorLines();
    }
    MainWindowUi *ui = mainWindow ? &mainWindow->ui : nullptr;
    if (d >= faceNone && d <= faceFunction) {
        // Choosing the shown mode again switches faces off.
        if (d == m->faceMode()) {
            m->setFaceMode(faceNone);
            if (ui)
                uncheckAll(ui->faceActionGroup);
        } else {
            m->setFaceMode(d);
        }
    }
    makeCurrent();
    if (d != faceIso)
        applyFaceMode(m);
    if (ui)
        followFacePanels(m);
    if (!ui)
        return;
    if (d == faceIntersect) {
        if (!ui->intersectControl)
            mainWindow->addIntersectControl();
        ui->intersectControl->ChangeView();
    } else if (d == faceIso) {
        if (!ui->isoControl)
            mainWindow->addIsoControl();
        ui->isoControl->ChangeView();
    }
}

// The model's display data for its (new) face mode, with the materials
// panel that mode 4 needs.
void GLWidget::applyFaceMode(ModelClass *m)
{
    MaterialsControl *materials = mainWindow ? mainWindow->ui.materialsControl : nullptr;
    m->collectMaterials();
    if (materials)
        materials->initFields();
    resetSlices(m, true);
    if (m->faceMode() == faceMaterial) {
        if (materials)
            m->buildDisplayLists();
        else if (mainWindow)
            mainWindow->addMaterialsControl();  // the new panel draws
        else
            m->buildDisplayLists();
        return;
    }
    takeIjkSlices(mainWindow, m);
    m->buildDisplayLists();
    if (materials)
        mainWindow->removeMaterialsControl();
}

// The function, colour-size and gradient panels exist while function
// colours of a model with functions are shown.
void GLWidget::followFacePanels(ModelClass *m)
{
    MainWindowUi &ui = mainWindow->ui;
    const bool functions = m->faceMode() == faceFunction && hasFunctionNames(m);
    if (functions) {
        if (!ui.functionControl)
            mainWindow->addFunctionControl();
        if (!ui.colorSizeControl)
            mainWindow->addColorSizeControl();
        const ModelClass *active = models.current();
        ui.actionViewColorLines->setEnabled(active->sliceI == -1 && active->sliceJ == -1 && active->sliceK == -1);
    } else {
        if (ui.colorSizeControl)
            mainWindow->removeColorSizeControl();
        ui.actionViewColorLines->setEnabled(false);
        ui.actionViewColorLines->setChecked(false);
    }
    if (functions && colorScale.linesWithoutColors == 0) {
        if (!ui.gradientControl)
            mainWindow->addGradientControl();
    } else if (ui.gradientControl) {
        mainWindow->removeGradientControl();
    }
}

// ---- colour lines, transparency, axes, box, inner edges -----------------------

void GLWidget::changeViewColorLines()
{
    if (models.count() < 2)
        return;
    ModelClass *m = models.current();
    resetSlices(m, false);
    m->setShowColorLines(!m->showColorLines());
    makeCurrent();
    if (m->showColorLines() && mainWindow) {
        // The lines are built by the colour-size panel, which exists only
        // while function colours are shown: it is made first when missing.
        if (!mainWindow->ui.colorSizeControl)
            mainWindow->addColorSizeControl();
        mainWindow->ui.colorSizeControl->ChangeView();
    } else if (!m->showColorLines()) {
        m->clearColorLines();
        m->buildDisplayLists();
    }
    repaint();
}

void GLWidget::changeViewTransparent(bool on)
{
    if (models.count() < 2 || !mainWindow)
        return;
    if (on) {
        mainWindow->addOpacityControl();
        mainWindow->ui.opacityControl->ChangeView();
    } else {
        mainWindow->removeOpacityControl();
        changeOpacity(255);
    }
    repaint();
}

void GLWidget::changeOpacity(int value)
{
    const bool checked = mainWindow && mainWindow->ui.actionViewTransparent->isChecked();
    const bool transparent = checked && value != 255;
    colorScale.alpha = value;
    colorScale.build(settings.isoline_V, settings.grayScaleTexture);
    makeCurrent();
    colorScale.upload();
    const double opacity = value / 255.0;
    if (models.currentIndex >= 1)
        models.current()->setTransparency(transparent, opacity);
    else
        for (int i = 1; i < models.count(); ++i)
            models.at(i)->setTransparency(transparent, opacity);
    updateGL();
}

void GLWidget::changeShowAxes()
{
    // With several models the axes belong to the first one only.
    ModelClass *m = models.count() > 2 ? models.at(1) : models.current();
    if (m)
        m->viewState.showAxes = !m->viewState.showAxes;
    repaint();
}

void GLWidget::changeViewBBox()
{
    if (models.count() < 2)
        return;
    ModelClass *m = models.current();
    m->viewState.showBoundingBox = !m->viewState.showBoundingBox;
    copyViewSwitch(m, &ViewState::showBoundingBox);
    repaint();
}

void GLWidget::changeViewInnerEdges()
{
    if (models.count() < 2)
        return;
    ModelClass *m = models.current();
    m->viewState.showInnerEdges = !m->viewState.showInnerEdges;
    copyViewSwitch(m, &ViewState::showInnerEdges);
    if (m->meshes.isEmpty())
        return;
    makeCurrent();
    m->prepareData();
    resetSlices(m, true);
    m->buildDisplayLists();
    repaint();
}

// ---- ruler and mass selection ----------------------------------------------

void GLWidget::rulerClick()
{
    if (models.currentIndex <= 0 || (mainWindow && mainWindow->ui.actionRuler->isChecked()))
        return;
    ModelClass *m = models.current();
    m->pickZoneKind = m->pickZone = m->pickElement = -1;
    m->secondZoneKind = m->secondZone = m->secondElement = -1;
    repaint();
}

void GLWidget::massSelectClick(bool on)
{
    massSelectMode = on;
}

void GLWidget::massSelectCheckClick(bool on)
{
    if (models.currentIndex > 0)
        models.current()->setMassSelect(on);
}

// ---- the cut by the clip plane ---------------------------------------------

void GLWidget::changeViewCubeIntersect()
{
    if (models.currentIndex <= 0)
        return;
    ModelClass *m = models.current();
    m->clearSelection();
    if (m->viewState.cutState != 2) {
        if (!mainWindow)
            return;
        if (!mainWindow->ui.intersectControl)
            mainWindow->addIntersectControl();
        mainWindow->ui.intersectControl->ChangeView();
        return;
    }
    leaveCut(m);
}

// Every cell visible again, coloured by the function shown.  The range is
// the one of the function's own kind: a cell function must not be looked up
// among the vertex ranges, where it may not exist.
void GLWidget::leaveCut(ModelClass *m)
{
    m->viewState.cutState = 0;
    int f = m->currentFunction;
    int kind = m->functionKind;
    float lo = 0, hi = 0;
    if (!m->functionRange(kind == funcCell ? funcCell : funcVertex, f, lo, hi)) {
        f = 0;
        kind = funcNone;
    }
    makeCurrent();
    for (MeshClass *mesh : m->meshes) {
        if (mesh->visibleCells) {
            for (int c = 0; c < MeshClass::codeCount; ++c)
                free(mesh->visibleCells[c]);
            free(mesh->visibleCells);
            mesh->visibleCells = nullptr;
        }
        mesh->rebuild(QList<int>(), f, lo, hi, settings.shade_type, kind);
        mesh->buildDisplayLists(f, mesh->viewPoints, mesh->viewPointCount, m->funcIsolines);
    }
    MainWindowUi *ui = mainWindow ? &mainWindow->ui : nullptr;
    if (ui && ui->materialsControl) {
        m->collectMaterials();
        ui->materialsControl->initWithoutDraw();
    }
    if (ui && ui->actionViewColorLines->isChecked() && ui->colorSizeControl)
        ui->colorSizeControl->ChangeView();
    else
        repaint();
}

void GLWidget::reproject()
{
    ModelClass *m = models.current();
    if (!m->orthographic)
        m->computeStereoFrustum();
    updateGL();
    makeCurrent();
    callResizeGL();
    paintGL();
}
