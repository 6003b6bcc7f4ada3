#pragma once
// The "Primitives" dock panel: which cell types of the active model's meshes
// are drawn.

#include <QDockWidget>
#include <QString>
#include "panels/choicelistform.h"

class GLWidget;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct PrimitivesControlUi : ChoiceListUi {
    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class PrimitivesControl : public QDockWidget
{
    Q_OBJECT
public:
    PrimitivesControl(QWidget *mainWindow, GLWidget *view);
    ~PrimitivesControl() override;

    GLWidget *glWidget;
    PrimitivesControlUi *ui;
    // One flag per cell-type code: some mesh of the active model has cells
    // of that code.
    unsigned char typeFlags[110];
    // Pyramids, prisms, hexahedra, tetrahedra.
    QString typeNames[4];

public slots:
    void SelectAll();
    void DeSelectAll();
    void EnableButton();
    void ChangeView();
    void initFields();
};
