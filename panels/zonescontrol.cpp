/*
 * Lists the current model's zones and hands the ids of the selected ones to the model for drawing.
 * initFields fills labels and ids row for row with the list, selects everything and applies that
 * at once through ChangeView; later selections wait for the apply button. ChangeView also brings
 * the IJK and materials panels up to date if the main window has them.
 */
#include "panels/zonescontrol.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/orvix.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "panels/ijkcontrol.h"
#include "panels/materialscontrol.h"
#include "view/glwidget.h"

namespace {

// A zone without a name is listed by its number, so an unnamed zone with id 7 appears as "7".
QString zoneLabel(const BasicClass *zone)
{
    return zone->name.isEmpty() ? QString::number(zone->zoneId) : zone->name;
}

}  // namespace

void ZonesControlUi::setupUi(QDockWidget *dock)
{
    buildInto(dock, "ZonesControl");
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void ZonesControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("ZonesControl", "Zones"));
    pushButton_selectAll->setText(QCoreApplication::translate("ZonesControl", "Select all"));
    pushButton_deselectAll->setText(QCoreApplication::translate("ZonesControl", "Deselect all"));
    pushButton_apply->setText(QCoreApplication::translate("ZonesControl", "Apply"));
}

ZonesControl::ZonesControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new ZonesControlUi)
{
    ui->setupUi(this);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &ZonesControl::SelectAll);
    connect(ui->pushButton_deselectAll, &QPushButton::clicked, this, &ZonesControl::DeSelectAll);
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &ZonesControl::ChangeView);
    initFields();
    show();
}

ZonesControl::~ZonesControl()
{
    delete ui;
}

void ZonesControl::SelectAll()
{
    ui->listWidget->selectAll();
}

void ZonesControl::DeSelectAll()
{
    ui->listWidget->clearSelection();
}

void ZonesControl::initFields()
{
    if (glWidget->models.count() > 0) {
        // The two lists and the widget are emptied together, because ChangeView relies on row n of
        // the widget matching ids[n].
        labels.clear();
        ids.clear();
        ui->listWidget->clear();
        if (const ModelClass *m = glWidget->models.current()) {
            // Grids first, then meshes, as the model lists them to the user.
            QList<const BasicClass *> zones;
            for (const GridClass *g : m->grids)
                zones << g;
            for (const MeshClass *mesh : m->meshes)
                zones << mesh;
            for (const BasicClass *zone : zones) {
                labels << zoneLabel(zone);
                ids << zone->zoneId;
            }
        }
        ui->listWidget->addItems(labels);
    }
    ui->listWidget->selectAll();
    ChangeView();
}

void ZonesControl::ChangeView()
{
    // With one entry or none in models, nothing is applied and the call ends here.
    if (glWidget->models.count() <= 1)
        return;
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    m->clearSelection();
    // Rebuilt from scratch in row order: with ids 3, 5, 9 and the first and last rows selected it
    // becomes 3, 9. With no row selected it stays empty.
    m->zoneIds.clear();
    // The row names the zone: two zones may carry the same name.
    for (int row = 0; row < ui->listWidget->count() && row < ids.size(); ++row)
        if (ui->listWidget->item(row)->isSelected())
            m->zoneIds << ids.at(row);
    m->rebuildColoring = true;
    m->sliceI = m->sliceJ = m->sliceK = -1;
    // The cast gives null if the top window is not an Orvix; the two panel updates are then
    // skipped, but the drawing is still refreshed.
    auto *window = qobject_cast<Orvix *>(glWidget->topWindow());
    if (window && window->ui.ijkControl)
        window->ui.ijkControl->giveSlices(m);
    // The display lists go into whichever OpenGL context is current, so this must come before
    // buildDisplayLists.
    glWidget->makeCurrent();
    m->buildDisplayLists();
    if (window && window->ui.materialsControl)
        window->ui.materialsControl->initFields();
    glWidget->repaint();
}
