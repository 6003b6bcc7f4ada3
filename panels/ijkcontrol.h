#pragma once
// The "Slices" dock panel: I, J and K node planes of the active model's
// grids, one grid or all, with their grid lines.

#include <QDockWidget>

class GLWidget;
class ModelClass;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

struct IJKControlUi {
    QWidget *dockWidgetContents = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label_I = nullptr;
    QLabel *label_J = nullptr;
    QLabel *label_K = nullptr;
    QSpinBox *spinBox_I = nullptr;
    QSpinBox *spinBox_J = nullptr;
    QSpinBox *spinBox_K = nullptr;
    QLabel *label_zone = nullptr;
    QSpinBox *spinBox_zone = nullptr;
    QPushButton *pushButton_off = nullptr;
    QPushButton *pushButton_on = nullptr;
    QCheckBox *checkBox_edges = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class IJKControl : public QDockWidget
{
    Q_OBJECT
public:
    IJKControl(QWidget *mainWindow, GLWidget *view);
    ~IJKControl() override;

    GLWidget *glWidget;
    IJKControlUi *ui;

    // Hands the panel's slices to the model when any of them is a plane (at
    // least 0); the other display commands call it before they rebuild.
    bool giveSlices(ModelClass *model) const;

public slots:
    void ChangeView();
    void ChangeIJK();
    void DrawEdges();

private:
    void fitSliceRanges(const ModelClass *m);
    void followColorLines(ModelClass *m);
    void hideOtherGrids(ModelClass *m, int zone);
    void restoreEdgeMode(ModelClass *m);
    // The slices in effect: the spin boxes, or none while switched off.
    void currentSlices(int slices[3]) const;
    QSpinBox *sliceBox(int axis) const;
};
