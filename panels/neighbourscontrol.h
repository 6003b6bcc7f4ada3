/*
 * Couples a dock widget with a plain struct holding its controls, reached through ui. The slots
 * carry no arguments, so what they act on has to come from those controls or from glWidget. The
 * private helpers get the model passed in instead, and three of them share one parameter list of
 * model, layer count and ring flag.
 */
#pragma once
// The "Neighbours" dock panel: selects the cells around the picked cell or
// vertex, or around a cell given by its number, and sets the pick from
// numbers.

#include <QDockWidget>
#include <QString>

// Pointers are enough for these types here; code that dereferences one needs its full header.
// QDockWidget and QString are included because a base class and an array held by value need
// complete types.
class GLWidget;
class ModelClass;
class MeshClass;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// Pointers start null, so none may be used before setupUi has run. The struct has no destructor:
// deleting it frees no widget, which is left to the Qt parent.
struct NeighboursControlUi {
    QWidget *dockWidgetContents = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QRadioButton *radioButton_grow = nullptr;
    QRadioButton *radioButton_picked = nullptr;
    QRadioButton *radioButton_numbered = nullptr;
    QRadioButton *radioButton_setPick = nullptr;
    // Numbered-cell group.
    QWidget *widget_numbered = nullptr;
    QLabel *label_zone = nullptr;
    QSpinBox *spinBox_zone = nullptr;
    QLabel *label_type = nullptr;
    QComboBox *comboBox_type = nullptr;
    QLabel *label_cell = nullptr;
    QSpinBox *spinBox_cell = nullptr;
    QLabel *label_ijk = nullptr;
    QSpinBox *spinBox_i = nullptr;
    QSpinBox *spinBox_j = nullptr;
    QSpinBox *spinBox_k = nullptr;
    // Pick group.
    QWidget *widget_pick = nullptr;
    QLabel *label_pickZone = nullptr;
    QSpinBox *spinBox_pickZone = nullptr;
    QLabel *label_pickVertex = nullptr;
    QSpinBox *spinBox_pickVertex = nullptr;
    // Layer group.
    QWidget *widget_layer = nullptr;
    QLabel *label_layers = nullptr;
    QSpinBox *spinBox_layers = nullptr;
    QCheckBox *checkBox_layer = nullptr;
    QPushButton *pushButton_apply = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class NeighboursControl : public QDockWidget
{
    Q_OBJECT
public:
    NeighboursControl(QWidget *mainWindow, GLWidget *view);
    ~NeighboursControl() override;

    // A plain pointer does not turn null when the view is destroyed, so the view must outlive each
    // use made through it.
    GLWidget *glWidget;
    NeighboursControlUi *ui;
    // Pyramids, prisms, hexahedra, tetrahedra.
    QString typeNames[4];

public slots:
    // These names lack the on_object_signal form, so connectSlotsByName cannot wire them; each
    // needs an explicit connect.
    void ChangeViewOF();
    void ChangeViewOD();
    void ChangeSelType();
    void ChangeItemType();
    void ChangeZoneNum();
    void ChangeZoneVertNum();

private:
    void growPicked(ModelClass *m, int layers, bool ringOnly);
    void aroundPickedVertex(ModelClass *m, int layers, bool ringOnly);
    void aroundNumberedCell(ModelClass *m, int layers, bool ringOnly);
    void setPickFromNumbers(ModelClass *m);
    void fitGridCell(ModelClass *m, int zone);
    void fitMeshCell(MeshClass *mesh);
    void showZoneControls(bool on);
    void fitZoneRange(const ModelClass *m);
    int currentCode() const;
    MeshClass *numberedMesh(const ModelClass *m) const;
    void redraw(ModelClass *m);
};
