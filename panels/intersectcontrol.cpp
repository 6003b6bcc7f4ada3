/*
 * Cuts the active model with a plane given as a point and a normal. ChangeView first runs
 * ChangeSurf, which moves the model's clip plane while the clipping rectangle is ticked, and then
 * makes the cut: a model without grids is clipped in place, while one with grids yields a new
 * model that is appended to the list and made current. Because the edits hold rounded numbers,
 * editedPlane chooses between the plane's exact values and the typed text. initialize refills the
 * edits from the current model's plane, at construction and after an adopted cut.
 */
#include "panels/intersectcontrol.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "app/orvix.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "panels/colorsizecontrol.h"
#include "panels/dockform.h"
#include "panels/objectscontrol.h"
#include "view/glwidget.h"

using dockform::inGrid;


namespace {

QString fixed(double v, int digits)
{
    return QString::number(v, 'f', digits);
}

}  // namespace

// The rows of a 160 x 225 panel (the two plane edits beside their labels, the
// four boxes, the two buttons) in a grid, so that the panel widens to the
// longest check box text of the font in use rather than cutting it.
void IntersectControlUi::setupUi(QDockWidget *dock)
{
    dockWidgetContents = dockform::fixedPanel(dock, "IntersectControl", 160, 225);
    QGridLayout *grid = dockform::gridOn(dockWidgetContents, 3, 3);
    grid->setVerticalSpacing(1);
    lineEdit_point = inGrid<QLineEdit>(grid, "lineEdit_point", 0, 1);
    label_point = inGrid<QLabel>(grid, "label_point", 0, 0);
    lineEdit_normal = inGrid<QLineEdit>(grid, "lineEdit_normal", 1, 1);
    lineEdit_normal->setEnabled(true);
    label_normal = inGrid<QLabel>(grid, "label_normal", 1, 0);
    reloadSelectButton = inGrid<QPushButton>(grid, "reloadSelectButton", 6, 0, 2);
    checkBox_smooth = inGrid<QCheckBox>(grid, "checkBox_smooth", 2, 0, 2);
    // Stays disabled until initialize finds a current model with grids.
    checkBox_smooth->setEnabled(false);
    checkBox_smooth->setCheckable(true);
    checkBox_smooth->setChecked(false);
    pushButton_OK = inGrid<QPushButton>(grid, "pushButton_OK", 7, 0, 2);
    checkBox_clipping_r = inGrid<QCheckBox>(grid, "checkBox_clipping_r", 3, 0, 2);
    checkBox_clipping_r->setChecked(false);
    checkBox_include = inGrid<QCheckBox>(grid, "checkBox_include", 4, 0, 2);
    checkBox_invert = inGrid<QCheckBox>(grid, "checkBox_invert", 5, 0, 2);
    // Rows 0 to 7 hold the widgets; the empty row 8 takes up spare height so that they stay
    // together at the top.
    grid->setRowStretch(8, 1);
    // These starting texts last until initialize meets a model that has a clip plane.
    lineEdit_point->setText(QStringLiteral("1;1;4"));
    lineEdit_normal->setText(QStringLiteral("1;0;0"));
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    // Links slots named on_, object name, _ and signal, which is how on_reloadSelectButton_clicked
    // gets its signal. Renaming either the button object or the slot would break the link.
    QMetaObject::connectSlotsByName(dock);
}

void IntersectControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("IntersectControl", "Intersection"));
    label_point->setText(QCoreApplication::translate("IntersectControl", "Point:"));
    label_normal->setText(QCoreApplication::translate("IntersectControl", "Normal:"));
    reloadSelectButton->setText(QCoreApplication::translate("IntersectControl", "LoadFromSel"));
    checkBox_smooth->setText(QCoreApplication::translate("IntersectControl", "Smooth Intersection"));
    pushButton_OK->setText(QCoreApplication::translate("IntersectControl", "Apply"));
    checkBox_clipping_r->setText(QCoreApplication::translate("IntersectControl", "Draw clipping rectangle"));
    checkBox_include->setText(QCoreApplication::translate("IntersectControl", "Include intersected primitives"));
    checkBox_invert->setText(QCoreApplication::translate("IntersectControl", "Invert normal"));
    // Has to come after the texts are set, because the size needed depends on them.
    dockform::fitToContents(dock, 160, 225);
}

IntersectControl::IntersectControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new IntersectControlUi)
{
    ui->setupUi(this);
    connect(ui->lineEdit_point, &QLineEdit::returnPressed, this, &IntersectControl::ChangeView);
    connect(ui->lineEdit_normal, &QLineEdit::returnPressed, this, &IntersectControl::ChangeView);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &IntersectControl::ChangeView);
    // Uses clicked rather than toggled, so that unticking the box from code, as cutGrids does,
    // does not run ChangeSurf.
    connect(ui->checkBox_clipping_r, &QCheckBox::clicked, this, &IntersectControl::ChangeSurf);
    initialize();
    show();
}

IntersectControl::~IntersectControl()
{
    delete ui;
}

QString IntersectControl::pointText(const _DREAL3 &p)
{
    return fixed(p.x, 2) + ';' + fixed(p.y, 2) + ';' + fixed(p.z, 2);
}

QString IntersectControl::normalText(const _DREAL3 &n)
{
    return fixed(n.x, 3) + ';' + fixed(n.y, 3) + ';' + fixed(n.z, 2);
}

bool IntersectControl::parseTriple(const QString &text, _DREAL3 &v)
{
    // Empty parts are dropped before counting, so "1;;1;4" still reads as 1, 1, 4. "1;1" fails and
    // leaves v as it was.
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    // A part that is no number reads as 0, as every typed number does.
    v.x = parts.at(0).toDouble();
    v.y = parts.at(1).toDouble();
    v.z = parts.at(2).toDouble();
    return true;
}

void IntersectControl::get_point(_DREAL3 &p)
{
    // The result can be ignored because a malformed text leaves p unchanged: editedPlane fills it
    // with the plane's exact point beforehand, and that value then stands.
    parseTriple(ui->lineEdit_point->text(), p);
}

void IntersectControl::get_normal(_DREAL3 &n)
{
    parseTriple(ui->lineEdit_normal->text(), n);
}

void IntersectControl::set_point(const _DREAL3 &p)
{
    ui->lineEdit_point->setText(pointText(p));
}

void IntersectControl::set_normal(const _DREAL3 &n)
{
    ui->lineEdit_normal->setText(normalText(n));
}

// The edits show the plane rounded to two or three decimals.  A text the
// panel wrote itself stands for the plane's exact value: reading it back
// would round away every small step of a drag, and the plane would stick.
void IntersectControl::editedPlane(_DREAL3 &point, _DREAL3 &normal)
{
    // Callers must have checked that there is a current model and that it has a clip plane.
    const ClipPlane *plane = glWidget->models.current()->clipPlane;
    point = plane->point;
    normal = plane->normal;
    // A plane at x = 1.2345 is shown as 1.23. While the text still matches, 1.2345 is kept; once
    // the user types something else, the typed numbers count.
    if (ui->lineEdit_point->text() != pointText(point))
        get_point(point);
    const QString n = ui->lineEdit_normal->text();
    // The normal may have been written in either of two formats, by set_normal through normalText
    // or by initialize through pointText, so a match with either one keeps the exact value.
    if (n != normalText(normal) && n != pointText(normal))
        get_normal(normal);
}

void IntersectControl::ChangeSurf()
{
    ModelClass *m = glWidget->models.current();
    if (ui->checkBox_clipping_r->isChecked() && m && m->clipPlane) {
        ClipPlane *plane = m->clipPlane;
        _DREAL3 point, normal;
        editedPlane(point, normal);
        // A plane that takes no edits keeps its place, but its polygon is still rebuilt below.
        if (plane->acceptEdits) {
            plane->normal = normal;
            plane->point = point;
        }
        m->clearSelection();
        // Follows the new point and normal, since the call passes the model's bounding box alone
        // and the plane has to supply the rest.
        plane->buildPolygon(m->bboxMin, m->bboxMax);
        plane->transform->reset();
    }
    // Runs even when the box is unticked, so that the rectangle also disappears from the view at
    // once.
    glWidget->repaint();
}

QString IntersectControl::statusText() const
{
    Orvix *w = glWidget->mainWindow;
    return w && w->ui.statusbar ? w->ui.statusbar->currentMessage() : QString();
}

void IntersectControl::showStatus(const QString &text)
{
    Orvix *w = glWidget->mainWindow;
    if (w && w->ui.statusbar)
        w->ui.statusbar->showMessage(text, 0);
}

void IntersectControl::ChangeView()
{
    ChangeSurf();
    // The earlier message is put back on both ways out, because a timeout of 0 leaves the building
    // message up until something replaces it.
    const QString kept = statusText();
    showStatus(tr("Building model..."));
    // The scene has nothing to cut and no plane of its own to move.
    ModelListClass &list = glWidget->models;
    ModelClass *m = list.currentIndex > 0 ? list.current() : nullptr;
    if (m && m->clipPlane) {
        _DREAL3 point, normal;
        // Read again here because ChangeSurf takes over the edits just while the clipping
        // rectangle is ticked, whereas the cut needs them in either case.
        editedPlane(point, normal);
        glWidget->makeCurrent();
        if (m->grids.isEmpty()) {
            // The address of x stands for the whole triple, which relies on x, y and z lying next
            // to each other in _DREAL3.
            m->clipByPlane(&point.x, &normal.x, ui->checkBox_include->isChecked(), ui->checkBox_invert->isChecked());
            m->viewState.cutState = 2;
            glWidget->refreshActions();
        } else if (!cutGrids(m, point, normal)) {
            // cutGrids has already warned the user by now, so restoring the status text is enough.
            showStatus(kept);
            return;
        }
    }
    showStatus(kept);
    Orvix *w = glWidget->mainWindow;
    // With colour lines on, the colour size panel's ChangeView is called in place of a plain
    // repaint.
    if (w && w->ui.actionViewColorLines && w->ui.actionViewColorLines->isChecked() && w->ui.colorSizeControl)
        w->ui.colorSizeControl->ChangeView();
    else
        glWidget->repaint();
}

bool IntersectControl::cutGrids(ModelClass *m, const _DREAL3 &point, const _DREAL3 &normal)
{
    ui->checkBox_clipping_r->setChecked(false);
    ModelClass *result = nullptr;
    // The new model is given list names from this number on. The counter itself moves in adoptCut,
    // so a failed cut uses up none.
    const int base = glWidget->nextListBase;
    int code;
    if (ui->checkBox_smooth->isChecked())
        code = m->setSmoothIntersection(point, normal, result, m, base, glWidget->settings.onlyIntersectPlane);
    else
        code = m->setCubesIntersection(false, point, normal, result, m, base, ui->checkBox_include->isChecked(),
                                       ui->checkBox_invert->isChecked());
    // Running out of memory also leaves no model; it must not pass for an
    // empty cut, nor be read as a result.
    if (code < 0 || !result) {
        // A negative code means that the plane met no points; a code of 0 or more without a model
        // is the memory case.
        const QString text = code < 0 ? tr("There is no points") : tr("Error: there is no memory.");
        QMessageBox::warning(this, tr("Warning"), text, QMessageBox::Ok);
        return false;
    }
    adoptCut(m, result);
    return true;
}

void IntersectControl::adoptCut(ModelClass *source, ModelClass *result)
{
    const ViewSettings &s = glWidget->settings;
    // The new model takes its display settings from the view, not from the source model.
    result->drawAllPoints = s.drawAllPoints;
    result->shadeType = s.shade_type;
    result->funcIsolines = s.func_isolines;
    ModelListClass &list = glWidget->models;
    list.append(result, source);
    glWidget->applyColors();
    // The result was appended last, so count - 1 is its index. initialize below reads the current
    // model and therefore has to wait for this switch.
    list.setCurrent(list.count() - 1);
    glWidget->refreshActions();
    initialize();
    Orvix *w = glWidget->mainWindow;
    if (list.count() == 2 && w && !w->ui.objectsControl)
        w->addObjectsControl();
    // Sets aside five display list names for each zone: from a base of 100, a result with 3 zones
    // moves the next free name to 115.
    glWidget->nextListBase += 5 * result->zoneCount();
}

void IntersectControl::initialize()
{
    const ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    if (m->clipPlane) {
        // Written with pointText, one of the two forms that editedPlane recognises as the panel's
        // own.
        ui->lineEdit_normal->setText(pointText(m->clipPlane->normal));
        ui->lineEdit_point->setText(pointText(m->clipPlane->point));
    }
    const bool grids = !m->grids.isEmpty();
    // Disabling alone would leave the tick in place, and it would count again for the next model
    // with grids.
    if (!grids)
        ui->checkBox_smooth->setChecked(false);
    ui->checkBox_smooth->setEnabled(grids);
}

// A pick made before a splice, cut or filter may point past the zone's
// vertices now, so it is checked before it is read.
void IntersectControl::on_reloadSelectButton_clicked()
{
    const ModelClass *m = glWidget->models.current();
    if (!m || m->pickMode != 1 || m->pickZoneKind <= 0)
        return;
    const int z = m->pickZone;
    const BasicClass *zone = nullptr;
    // Kind 1 counts within the meshes and kind 2 within the grids. Another kind, or a zone index
    // out of range, leaves zone null and the edits untouched.
    if (m->pickZoneKind == 1 && z >= 0 && z < m->meshes.size())
        zone = m->meshes.at(z);
    else if (m->pickZoneKind == 2 && z >= 0 && z < m->grids.size())
        zone = m->grids.at(z);
    const int e = m->pickElement;
    if (!zone || !zone->xyz || e < 0 || e >= zone->CountOfVertices)
        return;
    // Fills in the point and leaves the normal alone. setText emits no returnPressed, so the plane
    // does not move until the user applies it. The vertex is rounded on the way: 1.234 becomes
    // 1.23.
    ui->lineEdit_point->setText(pointText(zone->xyz[e]));
}
