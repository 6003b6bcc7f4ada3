#pragma once
// The "Stereo 3D settings" dock panel: the factors of the stereo frustum of
// the active model, ortho or frustum projection, and swapped eyes.

#include <QDockWidget>

class GLWidget;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;

struct Stereo3DControlUi {
    QWidget *dockWidgetContents = nullptr;
    QWidget *layoutWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label_eye_x = nullptr;
    QDoubleSpinBox *set_eye_x = nullptr;
    QLabel *label_eye_z = nullptr;
    QDoubleSpinBox *set_eye_z = nullptr;
    QLabel *label_focus_z = nullptr;
    QDoubleSpinBox *set_focus_z = nullptr;
    QRadioButton *rb_frustrum = nullptr;
    QRadioButton *rb_ortho = nullptr;
    QCheckBox *checkBox_invertChanel = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class Stereo3DControl : public QDockWidget
{
    Q_OBJECT
public:
    Stereo3DControl(QWidget *mainWindow, GLWidget *view);
    ~Stereo3DControl() override;

    GLWidget *glWidget;
    Stereo3DControlUi *ui;

public slots:
    void ChangeView();
    void on_checkBox_invertChanel_toggled(bool checked);

private:
    void nameFactors(bool orthographic);
};
