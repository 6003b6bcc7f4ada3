// unfinished: the panel's controls come later
#include "panels/functioncontrol.h"

FunctionControl::FunctionControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FunctionControl"));
    setWindowTitle(tr("Functions"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new QWidget(this));
    setMinimumWidth(160);
    show();
}

// unfinished: the panel's controls come later
void FunctionControl::ChangeView() {}

// unfinished: the panel's controls come later
void FunctionControl::initFields() {}
