// unfinished: the panel's controls come later
#include "panels/opacitycontrol.h"

OpacityControl::OpacityControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OpacityControl"));
    setWindowTitle(tr("Opacity"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new QWidget(this));
    setMinimumWidth(160);
    show();
}

// unfinished: the panel's controls come later
void OpacityControl::ChangeView() {}

// unfinished: the panel's controls come later
void OpacityControl::refresh() {}
