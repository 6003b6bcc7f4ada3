#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class GradientControl : public QDockWidget
{
    Q_OBJECT
public:
    GradientControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;

public slots:

};
