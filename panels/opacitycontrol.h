#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class OpacityControl : public QDockWidget
{
    Q_OBJECT
public:
    OpacityControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;
    void refresh();
public slots:
    void ChangeView();
};
