// unfinished: the panel's controls come later
#include "panels/objectscontrol.h"

#include <QTreeWidget>

ObjectsControl::ObjectsControl(QWidget *mainWindow, GLWidget *view) : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ObjectsControl"));
    setWindowTitle(tr("Objects"));

    // The view finds the tree by its object name.
    auto *tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("treeWidget_objects"));
    setWidget(tree);
    setMinimumWidth(160);
    show();
}

// unfinished: the panel's controls come later
void ObjectsControl::updateFields() {}

// unfinished: the panel's controls come later
void ObjectsControl::contextMenuDeleteElement() {}
