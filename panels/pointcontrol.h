#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class PointControl : public QDockWidget
{
    Q_OBJECT
public:
    PointControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;
    void setPoint(float x, float y, float z);
public slots:

};
