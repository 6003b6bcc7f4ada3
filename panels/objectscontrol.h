#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>
class GLWidget;

// unfinished: the panel's controls come later
class ObjectsControl : public QDockWidget
{
    Q_OBJECT
public:
    ObjectsControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;
public slots:
    void updateFields();
    void contextMenuDeleteElement();
};
