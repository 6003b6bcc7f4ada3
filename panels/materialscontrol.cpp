/*
 * Chooses which material numbers of the active model are drawn, and renumbers them. The selected
 * rows are the choice: ChangeView copies them into the model's shownMaterials, has the meshes
 * rebuild their faces from it and then rebuilds the display lists. initWithoutDraw refills the
 * list and notes its owner in listedModel, which followActiveModel compares with the current model
 * whenever the model list reports an update. After a renumbering the order is collect, refill,
 * redraw, because each step reads what the one before it wrote.
 */
#include "panels/materialscontrol.h"

#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/modellist.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

// ---- form ----------------------------------------------------------------------

// The list over two columns of buttons, as in a 160 x 155 panel, in a grid so
// that a longer translation widens the panel instead of cutting its text.
void MaterialsControlUi::setupUi(QDockWidget *dock)
{
    dockWidgetContents = dockform::fixedPanel(dock, "MaterialsControl", 160, 155, Qt::AllDockWidgetAreas);
    QGridLayout *grid = dockform::gridOn(dockWidgetContents);
    listWidget_material = new QListWidget(dockWidgetContents);
    listWidget_material->setObjectName(QStringLiteral("listWidget_material"));
    listWidget_material->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listWidget_material->setLayoutMode(QListView::SinglePass);
    listWidget_material->setCurrentRow(-1);
    grid->addWidget(listWidget_material, 0, 0, 1, 2);

    // One row per button: the member that receives it, its object name and its grid cell. A new
    // button needs a member and a row here, and a text in retranslateUi.
    struct Button {
        QPushButton *MaterialsControlUi::*field;
        const char *name;
        int row, column;
    };
    static const Button buttons[] = {
        {&MaterialsControlUi::pushButton_apply, "pushButton_apply", 1, 1},
        {&MaterialsControlUi::pushButton_selectAll, "pushButton_selectAll", 1, 0},
        {&MaterialsControlUi::pushButton_deselectAll, "pushButton_deselectAll", 2, 0},
        {&MaterialsControlUi::pushButton_change, "pushButton_change", 2, 1},
    };
    for (const Button &b : buttons) {
        QPushButton *button = new QPushButton(dockWidgetContents);
        // The name is more than a label: connectSlotsByName finds the Change button's slot through
        // it.
        button->setObjectName(QString::fromLatin1(b.name));
        grid->addWidget(button, b.row, b.column);
        this->*b.field = button;
    }
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    // This is what connects the Change button to on_pushButton_change_clicked; the other three are
    // connected in the constructor. The buttons must already be named and sit below the dock.
    QMetaObject::connectSlotsByName(dock);
}

void MaterialsControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("MaterialsControl", "Materials"));
    pushButton_apply->setText(QCoreApplication::translate("MaterialsControl", "Apply"));
    pushButton_selectAll->setText(QCoreApplication::translate("MaterialsControl", "SelectAll"));
    pushButton_deselectAll->setText(QCoreApplication::translate("MaterialsControl", "DeselectAll"));
    pushButton_change->setText(QCoreApplication::translate("MaterialsControl", "Change"));
    // Comes after the texts are set, since the size needed depends on them.
    dockform::fitToContents(dock, 160, 155);
}

// ---- life cycle ----------------------------------------------------------------

MaterialsControl::MaterialsControl(QWidget *mainWindow, GLWidget *view_)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view_), ui(new MaterialsControlUi), view(view_)
{
    qDebug() << "MaterialsControl";
    ui->setupUi(this);
    initWithoutDraw();
    // initWithoutDraw has just selected every row, so opening the panel makes the active model
    // draw all its materials.
    ChangeView();
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &MaterialsControl::ChangeView);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &MaterialsControl::SelectAll);
    connect(ui->pushButton_deselectAll, &QPushButton::clicked, this, &MaterialsControl::DeSelectAll);
    connect(ui->listWidget_material, &QListWidget::itemSelectionChanged, this, &MaterialsControl::EnableButton);
    if (view)
        connect(&view->models, &ModelListClass::updateList, this, &MaterialsControl::followActiveModel);
    show();
}

MaterialsControl::~MaterialsControl()
{
    delete ui;
}

// ---- list ----------------------------------------------------------------------

void MaterialsControl::initWithoutDraw()
{
    qDebug() << "initFields";
    QListWidget *list = ui->listWidget_material;
    list->clear();
    ModelClass *m = view ? view->models.current() : nullptr;
    // Noted even when there is no model, so that followActiveModel can tell a real switch from
    // other list updates and leave a selection not yet applied alone.
    listedModel = m;
    if (m)
        for (int material : m->materials)
            list->addItem(QString::number(material));
    list->selectAll();
}

// Apply acts on the active model, so the list must be that model's: another
// model's numbers would hide all of its faces.  The rows chosen are the ones
// the model draws (all of them while it has no choice of its own).
void MaterialsControl::followActiveModel()
{
    ModelClass *m = view ? view->models.current() : nullptr;
    if (m == listedModel)
        return;
    initWithoutDraw();
    if (!m || m->shownMaterials.isEmpty())
        return;
    QListWidget *list = ui->listWidget_material;
    // All rows start selected, so this loop takes away the hidden ones: with materials 1, 2 and 5
    // and only 2 shown, rows 1 and 5 are deselected.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(m->shownMaterials.contains(list->item(i)->text().toInt(nullptr, 10)));
}

void MaterialsControl::initFields()
{
    initWithoutDraw();
    ChangeView();
}

// The row texts are the only place the list keeps its numbers, so they are parsed back in the base
// they were written in.
QList<int> MaterialsControl::selectedMaterials() const
{
    QList<int> out;
    for (QListWidgetItem *item : ui->listWidget_material->selectedItems())
        out.append(item->text().toInt(nullptr, 10));
    return out;
}

// Draws only the chosen materials of the active model.
void MaterialsControl::ChangeView()
{
    // With one entry or none there is only the scene, which has no materials to filter.
    if (!view || view->models.count() <= 1)
        return;
    ModelClass *m = view->models.current();
    if (!m)
        return;
    view->makeCurrent();
    m->shownMaterials.clear();
    m->clearSelection();
    m->shownMaterials = selectedMaterials();
    for (MeshClass *mesh : m->meshes)
        mesh->constructFaces(m->shownMaterials);
    m->rebuildColoring = true;
    m->sliceI = m->sliceJ = m->sliceK = -1;
    // Comes last so that the lists are built from the new faces, colouring flag and slice values.
    m->buildDisplayLists();
    view->repaint();
}

void MaterialsControl::SelectAll()
{
    ui->listWidget_material->selectAll();
}

void MaterialsControl::DeSelectAll()
{
    ui->listWidget_material->clearSelection();
}

void MaterialsControl::EnableButton()
{
    // An empty choice must not be applied: followActiveModel reads an empty shownMaterials as no
    // choice at all and would select every row.
    ui->pushButton_apply->setEnabled(!ui->listWidget_material->selectedItems().isEmpty());
}

// ---- renumbering ---------------------------------------------------------------

bool MaterialsControl::askMaterial(const QString &label, int &value)
{
    // On cancel getInt returns the starting value 0, which is also a valid number, so callers must
    // go by the result and not by value.
    bool ok = false;
    value = QInputDialog::getInt(this, tr("Change Materil Number"), label, 0, 0, largestMaterial, 1, &ok);
    return ok;
}

void MaterialsControl::on_pushButton_change_clicked()
{
    if (!view || view->models.count() < 1)
        return;
    // The prompts run their own event loops, during which the model may go.
    const QPointer<ModelClass> m(view->models.current());
    if (!m)
        return;
    // Taken before any prompt opens, so a list refilled meanwhile cannot change which materials
    // are renumbered.
    const QList<int> chosen = selectedMaterials();
    int oldMaterial = 0;
    int newMaterial = 0;
    // Without selected rows the old number is asked for as well; with rows, all of them get the
    // one new number, so 2 and 5 both turned into 7 become a single material.
    if (chosen.isEmpty()) {
        if (!askMaterial(tr("Input old material number:"), oldMaterial) || !m)
            return;
        if (!askMaterial(tr("Input new material number:"), newMaterial) || !m)
            return;
        // Tested before anything is changed, so a mistyped old number leaves the model as it was.
        if (!m->materials.contains(oldMaterial)) {
            QMessageBox::critical(this, tr("Error"), tr("Old material does not exist in original model!"),
                                  QMessageBox::Ok);
            return;
        }
        view->makeCurrent();
        m->replaceMaterial(oldMaterial, newMaterial);
    } else {
        if (!askMaterial(tr("Input new material number:"), newMaterial) || !m || !view)
            return;
        view->makeCurrent();
        // All replacements have the same target, so their order does not matter: with 2 and 5
        // chosen and 5 as the new number, 2 becomes 5 and 5 stays.
        for (int material : chosen)
            m->replaceMaterial(material, newMaterial);
    }
    if (!view || !m)
        return;
    // The refill reads the model's materials, so they are collected first. It also selects every
    // row, so materials hidden before the renumbering are drawn again.
    m->collectMaterials();
    initWithoutDraw();
    ChangeView();
}
