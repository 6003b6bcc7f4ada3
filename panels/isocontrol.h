#pragma once
// The "Isosurfaces control" dock panel: isosurface models of the current
// vertex function, at evenly spaced values or at a typed list of values.

#include <QDockWidget>
#include <QStringList>

#include <vector>

class GLWidget;
class ModelClass;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

struct IsoControlUi {
    QWidget *dockWidgetContents = nullptr;
    QCheckBox *checkBox_uniformity = nullptr;
    QLabel *label_count = nullptr;
    QLabel *label_count2 = nullptr;
    QSpinBox *spinBox_count = nullptr;
    QLineEdit *lineEdit_count = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class IsoControl : public QDockWidget
{
    Q_OBJECT
public:
    IsoControl(QWidget *mainWindow, GLWidget *view);
    ~IsoControl() override;

    GLWidget *glWidget;
    QStringList list;
    IsoControlUi *ui;

    // The iso values the panel asks for over the model's current vertex
    // function: n values splitting its range into n + 1 equal steps, or the
    // typed list ("1;;2;" is 1 and 2).  Empty when there is nothing to ask.
    std::vector<float> isoValues(const ModelClass *model) const;

public slots:
    void initFields();
    void ChangeIsoMode();
    ModelClass *ChangeViewInModel(ModelClass *model);
    void ChangeView();
};
