// unfinished: the panel's controls come later
#include "panels/pointcontrol.h"

PointControl::PointControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PointControl"));

    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new QWidget(this));
    setMinimumWidth(160);
    show();
}

// unfinished: the panel's controls come later
void PointControl::setPoint(float x, float y, float z)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(z)
}
