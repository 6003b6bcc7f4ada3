#include "panels/objectscontrol.h"

#include "app/prompts.h"
#include "model/clipplane.h"
#include "model/modelclass.h"
#include "model/modellist.h"
#include "model/transform.h"
#include "view/glwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Width of the eye and of the swatch column.
const int eyeColumnWidth = 22;

// The eye of a row, by visibility.  Each icon is made once: a new icon
// never compares equal to the old one, so setting it again would make the
// tree lay out the row anew on every refresh.
const QIcon &eyeIcon(bool visible)
{
    static const QIcon icons[2] = {QIcon(QStringLiteral(":/hide")), QIcon(QStringLiteral(":/show"))};
    return icons[visible ? 1 : 0];
}

void setEye(QTreeWidgetItem *row, bool visible)
{
    const QIcon &icon = eyeIcon(visible);
    if (row->icon(1).cacheKey() != icon.cacheKey())
        row->setIcon(1, icon);
}

QString swatchStyle(const ModelClass *model)
{
    QColor c;
    model->color(c);
    return QStringLiteral("QLabel { margin:1px;background:") + c.name() + QStringLiteral(";border:#000000;}");
}

// Takes a row out of wherever it hangs so it can be put somewhere else.
void detachRow(QTreeWidgetItem *row)
{
    if (QTreeWidgetItem *up = row->parent())
        up->removeChild(row);
    else if (QTreeWidget *tree = row->treeWidget())
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(row));
}

// 3 / extent fits a model into the view; a flat or empty model keeps its
// size instead of being scaled to infinity.
float fitScale(float extent)
{
    const float f = 3.0f / extent;
    return extent > 0 && std::isfinite(f) ? f : 1.0f;
}

}  // namespace

// ---- form ----------------------------------------------------------------------

void ObjectsControlUi::setupUi(QDockWidget *dock)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QStringLiteral("ObjectsControl"));
    dock->setWindowModality(Qt::NonModal);
    dock->resize(225, 230);
    dock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    dock->setMinimumSize(225, 210);
    dock->setMaximumSize(88888, 230);

    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    dockWidgetContents->setLayoutDirection(Qt::LeftToRight);
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    treeWidget_objects = new QTreeWidget(dockWidgetContents);
    treeWidget_objects->setObjectName(QStringLiteral("treeWidget_objects"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setVerticalStretch(90);
    treeWidget_objects->setSizePolicy(policy);
    treeWidget_objects->setAutoFillBackground(false);
    treeWidget_objects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new QTreeWidgetItem(treeWidget_objects);
    verticalLayout->addWidget(treeWidget_objects);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void ObjectsControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("ObjectsControl", "Objects"));
    QTreeWidgetItem *header = treeWidget_objects->headerItem();
    header->setText(0, QCoreApplication::translate("ObjectsControl", "name"));
    header->setText(1, QCoreApplication::translate("ObjectsControl", "v", "visible"));
    if (QTreeWidgetItem *row = treeWidget_objects->topLevelItem(0)) {
        row->setText(0, QCoreApplication::translate("ObjectsControl", "name"));
        row->setText(1, QCoreApplication::translate("ObjectsControl", "+"));
    }
}

// ---- life cycle ----------------------------------------------------------------

ObjectsControl::ObjectsControl(QWidget *mainWindow, GLWidget *view_)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view_), ui(new ObjectsControlUi), view(view_)
{
    ui->setupUi(this);
    // A panel that replaces another takes the models over; the old one waits
    // for its deferred deletion and must not take the rows back meanwhile.
    if (mainWindow)
        for (ObjectsControl *old : mainWindow->findChildren<ObjectsControl *>(QString(), Qt::FindDirectChildrenOnly))
            if (old != this)
                old->retire();
    QTreeWidget *tree = ui->treeWidget_objects;
    tree->setColumnCount(3);
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    tree->setColumnWidth(0, 175);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The style's smallest section is wider than the eye and swatch columns.
    header->setMinimumSectionSize(eyeColumnWidth);
    for (int column : {1, 2}) {
        tree->setColumnWidth(column, eyeColumnWidth);
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    tree->setHeaderLabels({QStringLiteral("Name"), QString(), QString()});
    rebuildTree();
    tree->setExpandsOnDoubleClick(false);
    selectActiveRow();
    if (view) {
        connect(&view->models, &ModelListClass::updateList, this, &ObjectsControl::listChanged);
        connect(tree, &QTreeWidget::itemClicked, this, &ObjectsControl::itemClicked);
    }

    contextMenu = new QMenu(tree);
    struct Entry {
        const char *text;
        void (ObjectsControl::*slot)();
        bool onTree;
    };
    static const Entry entries[] = {
        {QT_TR_NOOP("Set active"), &ObjectsControl::contextMenuSelectElement, false},
        {QT_TR_NOOP("Show/Hide"), &ObjectsControl::contextMenuShowhideElement, true},
        {QT_TR_NOOP("Change color"), &ObjectsControl::contextMenuChangeColorElement, true},
        {QT_TR_NOOP("Delete"), &ObjectsControl::contextMenuDeleteElement, false},
        {QT_TR_NOOP("Join models"), &ObjectsControl::contextMenuJoinSelected, false},
        {QT_TR_NOOP("Change name"), &ObjectsControl::contextMenuChangeNameElement, true},
    };
    for (const Entry &e : entries) {
        auto *action = new QAction(tr(e.text), contextMenu);
        connect(action, &QAction::triggered, this, e.slot);
        if (e.onTree)
            tree->addAction(action);
    }
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(contextMenu, &QMenu::aboutToShow, this, &ObjectsControl::ShowContexMenu);
    show();
}

ObjectsControl::~ObjectsControl()
{
    retire();
    delete ui;
}

// The tree deletes its rows and swatches with itself; the models must not
// keep pointers to them, or deleting a model later would free them twice.
// Afterwards the panel no longer follows the list.
void ObjectsControl::retire()
{
    if (!view)
        return;
    QTreeWidget *tree = ui->treeWidget_objects;
    disconnect(&view->models, nullptr, this, nullptr);
    for (ModelClass *m : view->models.models) {
        disconnect(m, nullptr, this, nullptr);
        if (m->treeItem && m->treeItem->treeWidget() == tree)
            m->treeItem = nullptr;
        if (m->colorLabel && m->colorLabel->parentWidget() == tree->viewport())
            m->colorLabel = nullptr;
    }
    view = nullptr;
}

ModelClass *ObjectsControl::modelOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<ModelClass *>(item->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

// ---- refresh -------------------------------------------------------------------

void ObjectsControl::rebuildTree()
{
    QTreeWidget *tree = ui->treeWidget_objects;
    tree->clear();
    updateFields();
    if (!view)
        return;
    QList<QTreeWidgetItem *> roots;
    for (ModelClass *m : view->models.models)
        if (m->treeItem && !m->treeItem->parent() && !m->treeItem->treeWidget())
            roots.append(m->treeItem);
    tree->addTopLevelItems(roots);
    // Nesting the rows released the swatches placed before they were in the
    // tree; a second pass places them for good.
    updateFields();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->topLevelItem(i)->setExpanded(true);
}

// A row for the model, unless it already has one in this tree.  A row left
// in the tree of an earlier panel stays there and dies with it.
void ObjectsControl::claimRow(ModelClass *model)
{
    QTreeWidget *tree = ui->treeWidget_objects;
    if (model->treeItem && model->treeItem->treeWidget() && model->treeItem->treeWidget() != tree) {
        model->treeItem = nullptr;
        if (model->colorLabel && !model->colorLabel->parent())
            delete model->colorLabel;
        model->colorLabel = nullptr;
    }
    if (model->treeItem)
        return;
    model->treeItem = new QTreeWidgetItem(0);
    connect(model, &ModelClass::changeVisible, this, [this, model] { visibilityChanged(model); });
}

// The model's row holds the rows of its children in their order.  Rows that
// are already in place stay, so their swatches are not thrown away.
void ObjectsControl::nestChildren(ModelClass *model)
{
    QTreeWidgetItem *row = model->treeItem;
    QList<QTreeWidgetItem *> wanted;
    for (ModelClass *child : model->children)
        if (child->treeItem)
            wanted.append(child->treeItem);
    int kept = 0;
    while (kept < wanted.size() && kept < row->childCount() && row->child(kept) == wanted.at(kept))
        ++kept;
    if (kept == wanted.size() && kept == row->childCount())
        return;
    if (kept < row->childCount()) {
        row->takeChildren();
        kept = 0;
    }
    wanted = wanted.mid(kept);
    for (QTreeWidgetItem *childRow : wanted)
        detachRow(childRow);
    row->addChildren(wanted);
}

void ObjectsControl::fillRow(ModelClass *model, int index)
{
    QTreeWidgetItem *row = model->treeItem;
    row->setText(0, model->displayName());
    row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(model)));
    QFont font;
    if (view && index == view->models.currentIndex)
        font.setWeight(75);
    if (row->font(0) != font)
        row->setFont(0, font);
    row->setData(1, Qt::UserRole, index);
    setEye(row, model->visible);
    placeSwatch(model);
}

// The swatch shows the model colour.  The tree releases a swatch later when
// its row is taken out, so the model's pointer is cleared when the label
// goes, and a label that was never placed is ours to delete.
void ObjectsControl::placeSwatch(ModelClass *model)
{
    QTreeWidget *tree = ui->treeWidget_objects;
    QTreeWidgetItem *row = model->treeItem;
    QLabel *label = model->colorLabel;
    if (!label || tree->itemWidget(row, 2) != label) {
        if (label && !label->parent())
            delete label;
        label = new QLabel();
        label->setFixedHeight(18);
        label->setFixedWidth(18);
        connect(label, &QObject::destroyed, model, [model, label] {
            if (model->colorLabel == label)
                model->colorLabel = nullptr;
        });
        model->colorLabel = label;
        if (row->treeWidget() == tree)
            tree->setItemWidget(row, 2, label);
    }
    // A new style sheet costs a fresh polish of the label: only on a change.
    const QString style = swatchStyle(model);
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}

// Every ancestor row of the active model is opened so its row can be seen.
// The walk follows the parent links: looking each parent up in the list
// would cost a list scan per level.
void ObjectsControl::expandActiveAncestors()
{
    if (!view)
        return;
    const ModelListClass &list = view->models;
    ModelClass *m = list.currentIndex > 0 ? list.at(std::min(list.currentIndex, list.count() - 1)) : nullptr;
    for (int guard = list.count(); m && m != list.scene() && guard > 0; --guard) {
        ModelClass *up = m->parentModel;
        if (!up || !up->treeItem || up->treeItem->treeWidget() != ui->treeWidget_objects)
            break;
        up->treeItem->setExpanded(true);
        m = up;
    }
}

// The commands of the panel act on the selected rows, so a model made active
// elsewhere (a load, a scene list, a view command) takes the selection over
// alone.  A choice made in the tree keeps the rows picked there with it.
void ObjectsControl::selectActiveRow()
{
    ModelClass *active = view ? view->models.current() : nullptr;
    if (!active || !active->treeItem || active->treeItem->treeWidget() != ui->treeWidget_objects)
        return;
    if (active != followedModel && !choosingInTree)
        ui->treeWidget_objects->clearSelection();
    followedModel = active;
    active->treeItem->setSelected(true);
}

void ObjectsControl::updateFields()
{
    refreshPending = false;
    if (!view)
        return;
    const ModelListClass &list = view->models;
    for (int i = 0; i < list.count(); ++i)
        claimRow(list.at(i));
    for (int i = 0; i < list.count(); ++i)
        nestChildren(list.at(i));
    for (int i = 0; i < list.count(); ++i)
        fillRow(list.at(i), i);
    expandActiveAncestors();
    selectActiveRow();
    view->refreshActions();
}

// One model's eye at once; the rest of the refresh waits until the toggles
// of one command are over, so showing or hiding many models stays linear.
void ObjectsControl::visibilityChanged(ModelClass *model)
{
    if (model->treeItem && model->treeItem->treeWidget() == ui->treeWidget_objects)
        setEye(model->treeItem, model->visible);
    if (batchDepth > 0)
        repaintPending = true;
    if (refreshPending)
        return;
    refreshPending = true;
    if (batchDepth == 0)
        QTimer::singleShot(0, this, [this] { flushPendingRefresh(); });
}

void ObjectsControl::flushPendingRefresh()
{
    if (refreshPending)
        updateFields();
}

void ObjectsControl::listChanged()
{
    if (holdDepth > 0)
        refreshPending = true;
    else
        updateFields();
}

void ObjectsControl::holdRefresh()
{
    ++holdDepth;
}

void ObjectsControl::releaseRefresh()
{
    if (holdDepth > 0 && --holdDepth == 0)
        flushPendingRefresh();
}

// ---- clicks --------------------------------------------------------------------

void ObjectsControl::itemClicked(QTreeWidgetItem *item, int column)
{
    ModelClass *model = modelOf(item);
    if (!model || !view)
        return;
    const int index = view->models.indexOf(model);
    if (index <= 0)
        return;
    switch (column) {
    case 0: {
        const QScopedValueRollback<bool> inTree(choosingInTree, true);
        view->models.setCurrent(index);
        view->refreshActions();
        view->repaint();
        break;
    }
    case 1:
        contextMenuShowhideElement();
        break;
    case 2:
        contextMenuChangeColorElement(model);
        break;
    default:
        break;
    }
}

void ObjectsControl::itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    ModelClass *model = modelOf(item);
    if (!model || !view || column != 0)
        return;
    const QScopedValueRollback<bool> inTree(choosingInTree, true);
    view->models.setCurrent(view->models.indexOf(model));
    view->refreshActions();
    view->repaint();
}

// ---- context commands ----------------------------------------------------------

QList<QPointer<ModelClass>> ObjectsControl::selectedModels() const
{
    QList<QPointer<ModelClass>> out;
    for (QTreeWidgetItem *item : ui->treeWidget_objects->selectedItems())
        if (ModelClass *m = modelOf(item))
            out.append(m);
    return out;
}

void ObjectsControl::contextMenuSelectElement()
{
    const QList<QPointer<ModelClass>> chosen = selectedModels();
    if (!view || chosen.isEmpty())
        return;
    const QScopedValueRollback<bool> inTree(choosingInTree, true);
    view->models.setCurrent(view->models.indexOf(chosen.first()));
}

void ObjectsControl::contextMenuShowhideElement()
{
    toggleModels(selectedModels());
}

// Each toggle would repaint the whole view and refresh the whole tree; the
// list stays quiet during the loop and both happen once at the end.
void ObjectsControl::toggleModels(const QList<QPointer<ModelClass>> &chosen)
{
    if (!view)
        return;
    ModelListClass &list = view->models;
    ++batchDepth;
    {
        const QSignalBlocker quiet(&list);
        for (const QPointer<ModelClass> &m : chosen) {
            if (!m)
                continue;
            m->switchVisible();
            if (list.indexOf(m) != 0)
                continue;
            for (int i = 1; i < list.count(); ++i)
                if (list.at(i)->visible != m->visible)
                    list.at(i)->switchVisible();
        }
    }
    --batchDepth;
    const bool changed = repaintPending;
    repaintPending = false;
    if (refreshPending)
        updateFields();
    if (changed)
        list.repaint();
}

void ObjectsControl::contextMenuChangeColorElement(ModelClass *model)
{
    if (!model && view)
        model = view->models.current();
    if (!model)
        return;
    QColor initial;
    model->color(initial);
    const QPointer<ModelClass> target(model);
    const QColor chosen = Prompts::current().color(QColor(initial.name()), this);
    // The dialog runs its own event loop: the model may be gone by now.
    if (!chosen.isValid() || !target)
        return;
    model->setColor(chosen.red(), chosen.green(), chosen.blue());
    if (model->colorLabel)
        model->colorLabel->setStyleSheet(swatchStyle(model));
}

void ObjectsControl::contextMenuChangeColorElement()
{
    contextMenuChangeColorElement(nullptr);
}

void ObjectsControl::contextMenuChangeNameElement()
{
    const QPointer<ModelClass> active(view ? view->models.current() : nullptr);
    if (!active)
        return;
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Rename object"), tr("Enter new name"), QLineEdit::Normal,
                                               active->displayName(), &ok);
    // The dialog runs its own event loop: the model may be gone by now.
    if (!ok || text.isEmpty() || !active)
        return;
    active->setName(text);
    updateFields();
}

// The selected models are gathered before anything is deleted: a deletion
// takes the rows of the model's whole subtree with it, and a model chosen
// together with its ancestor is already gone when its turn comes.
void ObjectsControl::contextMenuDeleteElement()
{
    if (!view)
        return;
    const QList<QPointer<ModelClass>> chosen = selectedModels();
    if (chosen.isEmpty())
        return;
    ModelListClass &list = view->models;
    view->makeCurrent();
    int running = list.currentIndex;
    for (const QPointer<ModelClass> &m : chosen) {
        const int i = m ? list.indexOf(m) : -1;
        if (i <= 0)
            continue;
        const int descendants = m->countDescendants();
        // The list removes the whole subtree, grandchildren included, so no
        // entry is left pointing at a freed model.
        list.remove(i);
        running = list.count() >= i ? i - 1 : i;
        running -= descendants;
    }
    list.setCurrent(running);
    view->refreshActions();
    view->updateGL();
}

// The placement a loaded model would get: fitted to the view or at the
// active model's scale, on the active model's matrix when that is asked for.
void ObjectsControl::joinPlacement(ModelClass *m)
{
    const ModelListClass &list = view->models;
    m->clipPlane->buildPolygon(m->bboxMin, m->bboxMax);
    m->clipPlane->setMatrix(*m->transform);
    const float s = list.count() <= 1 || view->settings.scaleToScreen ? fitScale(m->maxExtent())
                                                                      : list.current()->transform->scale;
    m->transform->scaleBy(s);
    if (view->settings.tmatrix && list.currentIndex > 0) {
        for (int k = 0; k < 16; ++k)
            m->transform->matrix[k] = list.current()->transform->matrix[k];
        m->transform->updateLinearPart();
        m->transform->updateRotationPart();
    }
}

void ObjectsControl::contextMenuJoinSelected()
{
    if (!view)
        return;
    const QList<QPointer<ModelClass>> chosen = selectedModels();
    QList<int> indices;
    for (const QPointer<ModelClass> &m : chosen) {
        const int i = view->models.indexOf(m);
        if (i == 0)
            return;
        if (i > 0)
            indices.append(i);
    }
    if (indices.isEmpty())
        return;
    toggleModels(chosen);
    view->makeCurrent();
    ModelClass *m = view->joinModels(indices);
    if (m) {
        m->children.clear();
        m->setDisplayListBase(GLuint(view->nextListBase));
        if (m->prepareData() != 0) {
            // No list was handed out for a model that never joins the list.
            m->setDisplayListBase(0);
            delete m;
            m = nullptr;
        }
    }
    if (!m) {
        // Nothing was joined: the sources come back as they were.
        toggleModels(chosen);
        return;
    }
    m->rebuildColoring = true;
    joinPlacement(m);
    view->addModel(m, true);
}

void ObjectsControl::ShowContexMenu()
{
    qDebug() << "sdfsd";
}
