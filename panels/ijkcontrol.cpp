/*
 * Cuts the active model's grids by node planes and rebuilds what the view draws. Changes to the
 * spin boxes and the on/off buttons lead to ChangeView, which fits the limits to the model, builds
 * either the surface or the slice triangles, and ends in DrawEdges, which adds or drops the grid
 * lines and refreshes the view. An index of -1 means no plane on that axis or, for the zone, no
 * single grid chosen. Both rebuild steps take their planes from currentSlices, so triangles and
 * lines agree.
 */
#include "panels/ijkcontrol.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cstdlib>

#include "app/orvix.h"
#include "model/gridclass.h"
#include "model/modelclass.h"
#include "view/glwidget.h"

namespace {

template <typename W>
W *placed(QWidget *parent, const char *name, QGridLayout *layout, int row, int column, int span = 1)
{
    // The parent owns the widget from here on, so the pointers kept in the Ui struct are for
    // access and are not deleted through it.
    W *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget, row, column, 1, span);
    return widget;
}

QSpinBox *sliceSpinBox(QWidget *parent, const char *name, QGridLayout *layout, int row)
{
    auto *box = placed<QSpinBox>(parent, name, layout, row, 1);
    // Just -1 and 0 can be chosen until fitSliceRanges raises the limit to suit a model; the
    // minimum stays at -1, the value for no plane.
    box->setRange(-1, 0);
    box->setValue(-1);
    return box;
}

MainWindowUi *windowUi(GLWidget *view)
{
    // Gives null when the top window is no Orvix, so callers have to test the result before they
    // reach for an action.
    auto *window = qobject_cast<Orvix *>(view->topWindow());
    return window ? &window->ui : nullptr;
}

bool checked(const QAction *action)
{
    return action && action->isChecked();
}

// Edge mode of the main window's edge actions: contour, surface or none.
int edgeModeOfActions(const MainWindowUi *ui)
{
    // Contour is asked first and wins if both actions are checked. Without a main window the mode
    // is edgeNone.
    if (ui && checked(ui->actionViewContourEdges))
        return edgeContour;
    if (ui && checked(ui->actionViewSurfaceEdges))
        return edgeSurface;
    return edgeNone;
}

// The spin box keeps its value when it still fits; signals stay quiet so
// that moving a limit does not start another rebuild.
void setLimit(QSpinBox *box, int maximum)
{
    const QSignalBlocker quiet(box);
    if (box->value() > maximum)
        box->setValue(maximum);
    box->setMaximum(maximum);
}

void setSlices(ModelClass *m, const int s[3])
{
    m->sliceI = s[0];
    m->sliceJ = s[1];
    m->sliceK = s[2];
}

}  // namespace

void IJKControlUi::setupUi(QDockWidget *dock)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QStringLiteral("IJKControl"));
    dock->resize(160, 190);
    // Equal minimum and maximum sizes keep the dock from being resized.
    dock->setMinimumSize(160, 190);
    dock->setMaximumSize(160, 190);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    QWidget *c = dockWidgetContents;
    gridLayout = new QGridLayout(c);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label_I = placed<QLabel>(c, "label_I", gridLayout, 0, 0);
    spinBox_I = sliceSpinBox(c, "spinBox_I", gridLayout, 0);
    label_J = placed<QLabel>(c, "label_J", gridLayout, 1, 0);
    spinBox_J = sliceSpinBox(c, "spinBox_J", gridLayout, 1);
    label_K = placed<QLabel>(c, "label_K", gridLayout, 2, 0);
    spinBox_K = sliceSpinBox(c, "spinBox_K", gridLayout, 2);
    label_zone = placed<QLabel>(c, "label_zone", gridLayout, 3, 0);
    spinBox_zone = sliceSpinBox(c, "spinBox_zone", gridLayout, 3);
    pushButton_off = placed<QPushButton>(c, "pushButton_off", gridLayout, 4, 0);
    // Off starts checked to agree with the spin boxes, which start at -1.
    pushButton_off->setCheckable(true);
    pushButton_off->setChecked(true);
    pushButton_on = placed<QPushButton>(c, "pushButton_on", gridLayout, 4, 1);
    pushButton_on->setCheckable(true);
    checkBox_edges = placed<QCheckBox>(c, "checkBox_edges", gridLayout, 5, 0, 2);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void IJKControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("IJKControl", "Slices"));
    // These texts reset the ranges to 0, so fitSliceRanges has to run afterwards to show the real
    // last indices.
    label_I->setText(QStringLiteral("I [0:0]"));
    label_J->setText(QStringLiteral("J [0:0]"));
    label_K->setText(QStringLiteral("K [0:0]"));
    label_zone->setText(QCoreApplication::translate("IJKControl", "Zone"));
    pushButton_off->setText(QCoreApplication::translate("IJKControl", "Off"));
    pushButton_on->setText(QCoreApplication::translate("IJKControl", "On"));
    checkBox_edges->setText(QCoreApplication::translate("IJKControl", "Draw grid lines"));
}

IJKControl::IJKControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new IJKControlUi)
{
    ui->setupUi(this);
    // Connected after setupUi, so that giving the boxes their first values starts no rebuild.
    for (QSpinBox *box : {ui->spinBox_I, ui->spinBox_J, ui->spinBox_K})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &IJKControl::ChangeIJK);
    connect(ui->spinBox_zone, QOverload<int>::of(&QSpinBox::valueChanged), this, &IJKControl::ChangeView);
    // The two buttons are each other's opposite.
    connect(ui->pushButton_off, &QPushButton::clicked, this, [this](bool on) {
        // setChecked emits toggled but not clicked, so the other button's handler stays quiet and
        // one click causes one rebuild.
        ui->pushButton_on->setChecked(!on);
        ChangeView();
    });
    connect(ui->pushButton_on, &QPushButton::clicked, this, [this](bool on) {
        ui->pushButton_off->setChecked(!on);
        ChangeView();
    });
    connect(ui->checkBox_edges, &QCheckBox::clicked, this, &IJKControl::DrawEdges);
    ChangeView();
    show();
}

IJKControl::~IJKControl()
{
    delete ui;
}

// The axis must be 0, 1 or 2, for I, J and K in that order.
QSpinBox *IJKControl::sliceBox(int axis) const
{
    QSpinBox *const boxes[3] = {ui->spinBox_I, ui->spinBox_J, ui->spinBox_K};
    return boxes[axis];
}

// The three values go over as a set, with -1 for an axis without a plane: boxes at 3, -1 and -1
// give the model just those values and return true. With no plane at all, or a null model, nothing
// is written and the result is false.
bool IJKControl::giveSlices(ModelClass *model) const
{
    int s[3];
    for (int a = 0; a < 3; ++a)
        s[a] = sliceBox(a)->value();
    if (!model || (s[0] < 0 && s[1] < 0 && s[2] < 0))
        return false;
    setSlices(model, s);
    return true;
}

// The boxes keep their numbers while the panel is off, so switching it on again brings back the
// same planes, as far as they still fit the model.
void IJKControl::currentSlices(int slices[3]) const
{
    const bool off = ui->pushButton_off->isChecked();
    for (int a = 0; a < 3; ++a)
        slices[a] = off ? -1 : sliceBox(a)->value();
}

// Choosing a plane switches the panel on, and clearing the last one switches it off. The buttons
// must be set before ChangeView, because currentSlices reads the Off button to decide whether the
// boxes count.
void IJKControl::ChangeIJK()
{
    const bool none = ui->spinBox_I->value() == -1 && ui->spinBox_J->value() == -1 && ui->spinBox_K->value() == -1;
    ui->pushButton_on->setChecked(!none);
    ui->pushButton_off->setChecked(none);
    ChangeView();
}

// Colour lines follow the surface only: they are offered while no slice is
// asked for and the faces show a function, and dropped otherwise.
void IJKControl::followColorLines(ModelClass *m)
{
    MainWindowUi *w = windowUi(glWidget);
    if (!w || !w->actionViewColorLines)
        return;
    const bool noSlice = ui->spinBox_I->value() < 0 && ui->spinBox_J->value() < 0 && ui->spinBox_K->value() < 0;
    if (!noSlice)
        return;
    if (checked(w->actionViewFacesFunction)) {
        w->actionViewColorLines->setEnabled(true);
        return;
    }
    // Unchecking the action also matters to ChangeView, which reads it right after this call to
    // decide whether to generate the lines again.
    if (w->actionViewColorLines->isChecked()) {
        m->setShowColorLines(false);
        m->clearColorLines();
    }
    w->actionViewColorLines->setChecked(false);
    w->actionViewColorLines->setEnabled(false);
}

void IJKControl::fitSliceRanges(const ModelClass *m)
{
    // A zone number the model does not have would name no grid.
    setLimit(ui->spinBox_zone, int(m->grids.size()) - 1);
    // Read after the limit was applied, so the number is below the grid count and at(zone) stays
    // in range. A model without grids leaves -1 as the sole choice.
    const int zone = ui->spinBox_zone->value();
    // Node indices start at 0: a size of 5 gives the last index 4 and the label "I [0:4]".
    int last[3] = {m->maxI - 1, m->maxJ - 1, m->maxK - 1};
    if (zone >= 0) {
        const GridClass *g = m->grids.at(zone);
        last[0] = g->sizeI - 1;
        last[1] = g->sizeJ - 1;
        last[2] = g->sizeK - 1;
    }
    QLabel *const names[3] = {ui->label_I, ui->label_J, ui->label_K};
    const char *const prefix[3] = {"I [0:", "J [0:", "K [0:"};
    for (int a = 0; a < 3; ++a) {
        names[a]->setText(QLatin1String(prefix[a]) + QString::number(last[a]) + QLatin1Char(']'));
        // Qt lowers a spin box's minimum when the maximum drops below it; the floor of -1 keeps
        // the value for no plane as the minimum.
        setLimit(sliceBox(a), std::max(last[a], -1));
    }
}

// Must run after buildDisplayLists, since it deletes a list of the grids not chosen, and with the
// GL context current. A base of 0 is passed over, because base + 2 would then name list 2, which
// may belong to something else.
void IJKControl::hideOtherGrids(ModelClass *m, int zone)
{
    for (int g = 0; g < m->grids.size(); ++g) {
        if (g == zone)
            continue;
        GridClass *grid = m->grids.at(g);
        grid->triangleVertexCount = 0;
        if (grid->displayListBase != 0)
            glDeleteLists(grid->displayListBase + 2, 1);
    }
}

void IJKControl::ChangeView()
{
    ModelClass *m = glWidget->models.current();
    // With one entry in the list, or no current model, the rebuild is skipped and control goes
    // straight to DrawEdges.
    if (glWidget->models.count() > 1 && m) {
        m->clearSelection();
        followColorLines(m);
        fitSliceRanges(m);
        if (ui->pushButton_off->isChecked())
            ui->pushButton_on->setChecked(false);
        int s[3];
        currentSlices(s);
        const int zone = ui->spinBox_zone->value();
        const int state[4] = {s[0], s[1], s[2], zone};
        std::copy(state, state + 4, m->viewState.ijkState);
        MainWindowUi *w = windowUi(glWidget);
        const bool colorLines = w && checked(w->actionViewColorLines);
        if (colorLines)
            m->clearColorLines();
        m->rebuildColoring = true;
        // The model carries no slice while its triangles are built. The planes are put back in the
        // slice branch, after the grids have been cut, and stay at -1 for the plain surface.
        m->sliceI = m->sliceJ = m->sliceK = -1;
        glWidget->makeCurrent();
        if (s[0] < 0 && s[1] < 0 && s[2] < 0) {
            m->prepareData();
            if (colorLines)
                m->generateColorLines(&glWidget->colorScale);
        } else {
            for (GridClass *grid : m->grids)
                grid->intersectIJK(s[0], s[1], s[2]);
            setSlices(m, s);
        }
        // Comes after either branch, so that the lists are made from the new triangles.
        m->buildDisplayLists();
        if (zone != -1)
            hideOtherGrids(m, zone);
    }
    DrawEdges();
}

// Needed when slice lines go away: edgeSlice is set by this panel, so the mode to fall back to is
// read from the main window's edge actions.
void IJKControl::restoreEdgeMode(ModelClass *m)
{
    m->setEdgeMode(edgeModeOfActions(windowUi(glWidget)));
}

void IJKControl::DrawEdges()
{
    qDebug() << "DrawEdges";
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    // The model's slices must match the triangles now built, so a panel that
    // is switched off hands over no slice even when its spin boxes hold one.
    int s[3];
    currentSlices(s);
    const bool noLines = !ui->checkBox_edges->isChecked() || (s[0] == -1 && s[1] == -1 && s[2] == -1);
    glWidget->makeCurrent();
    if (noLines) {
        // Slice lines exist to be removed just in this mode; in another mode the model is left
        // alone and merely redrawn.
        if (m->edgeMode() == edgeSlice) {
            for (GridClass *grid : m->grids) {
                grid->edgeVertexCount = 0;
                // The buffer is released with free, so it has to come from the C allocator.
                // Clearing the count and the pointer keeps a later pass from reading or freeing it
                // again.
                std::free(grid->edgeVertices);
                grid->edgeVertices = nullptr;
            }
            restoreEdgeMode(m);
            setSlices(m, s);
            // Lines alone have changed here, so the lists are rebuilt without the recolouring that
            // ChangeView asks for.
            m->rebuildColoring = false;
            m->buildDisplayLists();
        }
    } else {
        restoreEdgeMode(m);
        for (GridClass *grid : m->grids)
            grid->constructIntersectEdges(s[0], s[1], s[2], 3 * grid->edgeVertexCount);
        // Set once the lines have been constructed; the mode also tells a later call that there
        // are slice lines to drop.
        m->setEdgeMode(edgeSlice);
        setSlices(m, s);
        m->rebuildColoring = false;
        m->buildDisplayLists();
    }
    // Also serves ChangeView, which does not refresh the view itself.
    glWidget->updateGL();
}
