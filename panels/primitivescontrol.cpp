/*
 * Lets the user choose which cell types of the current model are drawn. initFields scans the
 * meshes for the codes that occur and rebuilds the list from them, and ChangeView turns the
 * selected rows back into codes, stores them in the meshes and rebuilds what is drawn. Changing
 * the selection by itself only switches the apply button on or off.
 */
#include "panels/primitivescontrol.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "model/meshclass.h"
#include "model/modelclass.h"
#include "panels/celltypelabels.h"
#include "view/glwidget.h"

void PrimitivesControlUi::setupUi(QDockWidget *dock)
{
    buildInto(dock, "PrimitivesControl");
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void PrimitivesControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("PrimitivesControl", "Primitives"));
    pushButton_selectAll->setText(QCoreApplication::translate("PrimitivesControl", "Select all"));
    pushButton_deselectAll->setText(QCoreApplication::translate("PrimitivesControl", "Deselect all"));
    pushButton_apply->setText(QCoreApplication::translate("PrimitivesControl", "Apply"));
}

PrimitivesControl::PrimitivesControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new PrimitivesControlUi)
{
    std::memset(typeFlags, 0, sizeof typeFlags);
    typeNames[celltypes::slotPyramid] = tr("Pyramids");
    typeNames[celltypes::slotPrism] = tr("Prisms");
    typeNames[celltypes::slotHexahedron] = tr("Hexahedrons");
    typeNames[celltypes::slotTetrahedron] = tr("Tetrahedrons");
    ui->setupUi(this);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &PrimitivesControl::SelectAll);
    connect(ui->pushButton_deselectAll, &QPushButton::clicked, this, &PrimitivesControl::DeSelectAll);
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &PrimitivesControl::ChangeView);
    // Connected before initFields runs, so the selection made there already reaches EnableButton.
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &PrimitivesControl::EnableButton);
    initFields();
    show();
}

PrimitivesControl::~PrimitivesControl()
{
    delete ui;
}

void PrimitivesControl::SelectAll()
{
    ui->listWidget->selectAll();
}

void PrimitivesControl::DeSelectAll()
{
    ui->listWidget->clearSelection();
}

void PrimitivesControl::EnableButton()
{
    ui->pushButton_apply->setEnabled(!ui->listWidget->selectedItems().isEmpty());
}

void PrimitivesControl::initFields()
{
    std::memset(typeFlags, 0, sizeof typeFlags);
    // An index of 0 or below skips the scan, and the list is then built from flags that are all
    // zero.
    if (glWidget->models.currentIndex > 0) {
        const ModelClass *m = glWidget->models.current();
        if (!m || m->meshes.isEmpty())
            return;
        // One mesh with cells of a code is enough to set its flag. The loop writes up to
        // codeCount, which must therefore not exceed the 110 entries of typeFlags.
        for (const MeshClass *mesh : m->meshes)
            for (int c = 0; c < MeshClass::codeCount; ++c)
                if (mesh->cellCount[c] > 0)
                    typeFlags[c] = 1;
    }
    ui->listWidget->clear();
    ui->listWidget->addItems(celltypes::entries(typeFlags, typeNames));
    // Selects every row again, whatever was chosen before. The meshes' showType is not touched
    // until ChangeView runs.
    ui->listWidget->selectAll();
}

void PrimitivesControl::ChangeView()
{
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    m->clearSelection();
    bool shown[MeshClass::codeCount] = {};
    for (const QListWidgetItem *item : ui->listWidget->selectedItems()) {
        // Maps the row's text back to its code with the same typeNames that built it; a negative
        // result is skipped.
        const int code = celltypes::entryCode(item->text(), typeNames);
        if (code >= 0)
            shown[code] = true;
    }
    for (MeshClass *mesh : m->meshes) {
        std::copy(shown, shown + MeshClass::codeCount, mesh->showType);
        mesh->constructFaces(m->shownMaterials);
    }
    m->rebuildColoring = true;
    m->sliceI = m->sliceJ = m->sliceK = -1;
    // Display lists are created in the current OpenGL context, so the view's own context has to be
    // current before they are built.
    glWidget->makeCurrent();
    m->buildDisplayLists();
    glWidget->repaint();
}
