// unfinished: the panel's controls come later
#include "panels/materialscontrol.h"

MaterialsControl::MaterialsControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MaterialsControl"));
    setWindowTitle(tr("Materials"));

    setWidget(new QWidget(this));
    setMinimumWidth(160);
    show();
}

// unfinished: the panel's controls come later
void MaterialsControl::ChangeView() {}

// unfinished: the panel's controls come later
void MaterialsControl::initFields() {}

// unfinished: the panel's controls come later
void MaterialsControl::initWithoutDraw() {}
