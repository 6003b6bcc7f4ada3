/*
 * Builds the main window and keeps the view's layout in step with the docks around it. The
 * constructor sets up the ui record first, then the recent-file slots, then the first panel, since
 * each step uses pointers set before it. One macro generates the add and remove pair of each panel
 * on top of attachPanel and detachPanel. Window resizes and dock signals both end in
 * layoutViewArea.
 */
#include "app/orvix.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QResizeEvent>

#include "panels/colorsizecontrol.h"
#include "panels/functioncontrol.h"
#include "panels/gradientcontrol.h"
#include "panels/intersectcontrol.h"
#include "panels/isocontrol.h"
#include "panels/materialscontrol.h"
#include "panels/objectscontrol.h"
#include "panels/opacitycontrol.h"
#include "panels/pointcontrol.h"
#include "panels/stereo3dcontrol.h"
#include "view/glwidget.h"

Orvix::Orvix(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    // Where the save dialog starts until loaded settings supply another folder.
    lastFolder = QDir::currentPath();
    ui.setupUi(this);
    // Inserting before the same action each time keeps the order: slot 0 on top, slot 9 just above
    // the clear command.
    for (int i = 0; i < 10; ++i) {
        QAction *action = new QAction(this);
        action->setVisible(false);
        action->setText(QString::number(i));
        connect(action, &QAction::triggered, this, &Orvix::openRecentFile);
        ui.menuRecentFiles->insertAction(ui.actionClearRecentFiles, action);
        ui.recentFileActions[i] = action;
    }
    ui.menuRecentFiles->setEnabled(false);
    addObjectsControl();
}

// The base class deletes the docks only after this body has run and ui is gone, so their
// connections have to be cut here.
Orvix::~Orvix()
{
    // Docks hidden while the window's widgets go must not re-place the view.
    for (QDockWidget *dock : findChildren<QDockWidget *>())
        disconnect(dock, nullptr, this, nullptr);
    // The light submenu has no Qt parent, so nothing else would delete it.
    delete ui.lightMenu;
    ui.lightMenu = nullptr;
}

void Orvix::resizeEvent(QResizeEvent *event)
{
    ui.layoutViewArea(this);
    QMainWindow::resizeEvent(event);
}

void Orvix::resizeSlot()
{
    ui.layoutViewArea(this);
}

// Connects before addDockWidget, so signals raised while the dock is being placed already lay out
// the view.
void Orvix::attachPanel(QDockWidget *panel, Qt::DockWidgetArea area, bool watchFeatures)
{
    ui.menuPanels->addAction(panel->toggleViewAction());
    if (watchFeatures) {
        connect(panel, &QDockWidget::featuresChanged, this, &Orvix::resizeSlot);
        connect(panel, &QDockWidget::visibilityChanged, this, &Orvix::resizeSlot);
        connect(panel, &QDockWidget::dockLocationChanged, this, &Orvix::resizeSlot);
    } else {
        connect(panel, &QDockWidget::dockLocationChanged, this, &Orvix::resizeSlot);
        connect(panel, &QDockWidget::visibilityChanged, this, &Orvix::resizeSlot);
    }
    addDockWidget(area, panel);
}

// A panel may be removed from inside one of its own slots (the opacity panel
// through the view's bar update, for one), so it is only scheduled for
// deletion; the caller forgets its pointer at once.
void Orvix::detachPanel(QDockWidget *panel)
{
    // Every add calls remove first, so a panel that does not exist yet arrives here as null.
    if (!panel)
        return;
    // Cut first, because removeDockWidget hides the dock and would otherwise trigger a layout
    // halfway through the removal.
    disconnect(panel, nullptr, this, nullptr);
    // The dock lives until its deferred deletion, and its menu entry would linger as long.
    ui.menuPanels->removeAction(panel->toggleViewAction());
    removeDockWidget(panel);
    panel->deleteLater();
}

// Panel serves as both class name and method suffix: IsoControl with isoControl yields
// addIsoControl and removeIsoControl, which orvix.h must declare.
#define ORVIX_PANEL(Panel, field, area, watch)             \
    void Orvix::add##Panel()                               \
    {                                                      \
        remove##Panel();                                   \
        ui.field = new Panel(this, ui.glWidget);           \
        attachPanel(ui.field, area, watch);                \
    }                                                      \
    void Orvix::remove##Panel()                            \
    {                                                      \
        detachPanel(ui.field);                             \
        ui.field = nullptr;                                \
    }

ORVIX_PANEL(ObjectsControl, objectsControl, Qt::LeftDockWidgetArea, false)
ORVIX_PANEL(GradientControl, gradientControl, Qt::LeftDockWidgetArea, false)
ORVIX_PANEL(OpacityControl, opacityControl, Qt::LeftDockWidgetArea, false)
ORVIX_PANEL(FunctionControl, functionControl, Qt::RightDockWidgetArea, true)
ORVIX_PANEL(IsoControl, isoControl, Qt::RightDockWidgetArea, false)
ORVIX_PANEL(ColorSizeControl, colorSizeControl, Qt::RightDockWidgetArea, false)
ORVIX_PANEL(IntersectControl, intersectControl, Qt::RightDockWidgetArea, false)
ORVIX_PANEL(Stereo3DControl, stereo3DControl, Qt::LeftDockWidgetArea, false)
ORVIX_PANEL(MaterialsControl, materialsControl, Qt::RightDockWidgetArea, false)
ORVIX_PANEL(PointControl, pointControl, Qt::RightDockWidgetArea, false)

#undef ORVIX_PANEL
