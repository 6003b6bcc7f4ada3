#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class ColorSizeControl : public QDockWidget
{
    Q_OBJECT
public:
    ColorSizeControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;

public slots:
    void ChangeView();
};
