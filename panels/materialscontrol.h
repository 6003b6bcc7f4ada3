#pragma once
// The material numbers of the active model: which of them are drawn, and
// renumbering them.

#include <QDockWidget>
#include <QPointer>

class GLWidget;
class ModelClass;
class QListWidget;
class QPushButton;

class MaterialsControlUi
{
public:
    QWidget *dockWidgetContents = nullptr;
    QListWidget *listWidget_material = nullptr;
    QPushButton *pushButton_apply = nullptr;
    QPushButton *pushButton_selectAll = nullptr;
    QPushButton *pushButton_deselectAll = nullptr;
    QPushButton *pushButton_change = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class MaterialsControl : public QDockWidget
{
    Q_OBJECT
public:
    MaterialsControl(QWidget *mainWindow, GLWidget *view);
    ~MaterialsControl() override;

    GLWidget *glWidget;
    MaterialsControlUi *ui = nullptr;

    // The largest number the renumbering prompts accept.
    static const int largestMaterial = 21474444;

public slots:
    void SelectAll();
    void DeSelectAll();
    void EnableButton();
    void on_pushButton_change_clicked();
    void ChangeView();
    void initFields();
    void initWithoutDraw();

private:
    bool askMaterial(const QString &label, int &value);
    QList<int> selectedMaterials() const;
    void followActiveModel();

    QPointer<GLWidget> view;
    // The model whose materials the list shows.
    QPointer<ModelClass> listedModel;
};
