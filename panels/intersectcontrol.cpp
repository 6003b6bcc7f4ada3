// unfinished: the panel's controls come later
#include "panels/intersectcontrol.h"

#include <QCheckBox>

IntersectControl::IntersectControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IntersectControl"));
    setWindowTitle(tr("Intersection"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new QWidget(this));
    setMinimumWidth(160);
    // The view finds the clip-edit switch by its object name.
    auto *clipping = new QCheckBox(widget());
    clipping->setObjectName(QStringLiteral("checkBox_clipping_r"));
    clipping->setText(tr("Draw clipping rectangle"));
    clipping->setGeometry(3, 80, 161, 17);
    show();
}

// unfinished: the panel's controls come later
void IntersectControl::ChangeView() {}

// unfinished: the panel's controls come later
void IntersectControl::ChangeSurf() {}
