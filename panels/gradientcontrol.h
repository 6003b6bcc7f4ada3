#pragma once
// The "Gradient" dock panel: the colour legend of the function that colours
// the active model, painted from the view's colour table on every repaint.

#include <QDockWidget>

class GLWidget;
class QPaintEvent;
class QPainter;
class QWidget;

struct GradientControlUi {
    QWidget *dockWidgetContents = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class GradientControl : public QDockWidget
{
    Q_OBJECT
public:
    GradientControl(QWidget *mainWindow, GLWidget *view);
    ~GradientControl() override;

    GLWidget *glWidget;
    GradientControlUi *ui;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBar(QPainter &painter);
    void paintTicks(QPainter &painter);
};
