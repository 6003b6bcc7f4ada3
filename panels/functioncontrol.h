#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class FunctionControl : public QDockWidget
{
    Q_OBJECT
public:
    FunctionControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;

public slots:
    void ChangeView();
    void initFields();
};
