// unfinished: the panel's controls come later
#include "panels/stereo3dcontrol.h"

Stereo3DControl::Stereo3DControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Stereo3DControl"));

    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new QWidget(this));
    setMinimumWidth(160);
    show();
}

// unfinished: the panel's controls come later
void Stereo3DControl::ChangeView() {}
