#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class Stereo3DControl : public QDockWidget
{
    Q_OBJECT
public:
    Stereo3DControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;

public slots:
    void ChangeView();
};
