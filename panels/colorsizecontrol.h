#pragma once
// The "Color size control" dock panel: the size and kind of the view's
// colour table, the colour lines of the active model and its exact isoline.

#include <QDockWidget>

class GLWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

struct ColorSizeControlUi {
    QWidget *dockWidgetContents = nullptr;
    QCheckBox *checkBox_exact = nullptr;
    QSpinBox *spinBox_func_size = nullptr;
    QLabel *label_func_size = nullptr;
    QSpinBox *spinBox_palette_size = nullptr;
    QLabel *label_palette_size = nullptr;
    QCheckBox *checkBox_repeat = nullptr;
    QCheckBox *checkBox_color = nullptr;
    QLabel *label_exact = nullptr;
    QLineEdit *lineEdit_exact = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class ColorSizeControl : public QDockWidget
{
    Q_OBJECT
public:
    ColorSizeControl(QWidget *mainWindow, GLWidget *view);

    GLWidget *glWidget;
    ColorSizeControlUi ui;

    // The typed isoline value as a share of the shown function's range: 0 at
    // its minimum, 1 at its maximum, 0 for a range without extent.
    double exactShare() const;

public slots:
    void ChangeView();
    void ChangeInterface();

private:
    void writeScale();
    void followGradient();
};
