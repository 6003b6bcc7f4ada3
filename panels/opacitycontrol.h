#pragma once
// The "Opacity" dock panel: one slider, 0 to 255, for the active model.

#include <QDockWidget>

class GLWidget;
class QSlider;
class QVBoxLayout;
class QWidget;

struct OpacityControlUi {
    QWidget *dockWidgetContents = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QSlider *horizontalSlider = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class OpacityControl : public QDockWidget
{
    Q_OBJECT
public:
    OpacityControl(QWidget *mainWindow, GLWidget *view);
    ~OpacityControl() override;

    GLWidget *glWidget;
    OpacityControlUi *ui;

    // The slider follows the active model's opacity.
    void refresh();

public slots:
    void ChangeView();

private:
    int activeOpacity() const;
};
