// unfinished: the panel's controls come later
#include "panels/gradientcontrol.h"

GradientControl::GradientControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GradientControl"));
    setWindowTitle(tr("Gradient"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new QWidget(this));
    setMinimumWidth(160);
    show();
}

