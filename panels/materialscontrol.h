#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class MaterialsControl : public QDockWidget
{
    Q_OBJECT
public:
    MaterialsControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;

public slots:
    void ChangeView();
    void initFields();
    void initWithoutDraw();
};
