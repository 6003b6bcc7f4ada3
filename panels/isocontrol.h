#pragma once
// unfinished: the panel's controls come later

#include <QDockWidget>

class GLWidget;

// unfinished: the panel's controls come later
class IsoControl : public QDockWidget
{
    Q_OBJECT
public:
    IsoControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;

public slots:
    void ChangeView();
};
