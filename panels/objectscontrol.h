#pragma once
// The model tree of the view: one row per model with its name, an eye and a
// colour swatch, and the commands that act on the selected rows (show or
// hide, colour, rename, delete, join).

#include <QDockWidget>
#include <QPointer>

class GLWidget;
class ModelClass;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class ObjectsControlUi
{
public:
    QWidget *dockWidgetContents = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QTreeWidget *treeWidget_objects = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class ObjectsControl : public QDockWidget
{
    Q_OBJECT
public:
    ObjectsControl(QWidget *mainWindow, GLWidget *view);
    ~ObjectsControl() override;

    GLWidget *glWidget;
    QMenu *contextMenu = nullptr;
    ObjectsControlUi *ui = nullptr;

    // While held (nested holds count), changes of the model list only mark
    // the tree for one rebuild when the last hold is released.
    void holdRefresh();
    void releaseRefresh();

    // The model a row stands for (null for rows without one).
    static ModelClass *modelOf(const QTreeWidgetItem *item);

public slots:
    void updateFields();
    void itemClicked(QTreeWidgetItem *item, int column);
    void itemDoubleClicked(QTreeWidgetItem *item, int column);
    void contextMenuSelectElement();
    void contextMenuShowhideElement();
    void contextMenuChangeColorElement(ModelClass *model);
    void contextMenuChangeColorElement();
    void contextMenuChangeNameElement();
    void contextMenuDeleteElement();
    void contextMenuJoinSelected();
    void ShowContexMenu();

private:
    void rebuildTree();
    void retire();
    void claimRow(ModelClass *model);
    void fillRow(ModelClass *model, int index);
    void placeSwatch(ModelClass *model);
    void nestChildren(ModelClass *model);
    void expandActiveAncestors();
    void selectActiveRow();
    void visibilityChanged(ModelClass *model);
    void toggleModels(const QList<QPointer<ModelClass>> &chosen);
    void flushPendingRefresh();
    void listChanged();
    QList<QPointer<ModelClass>> selectedModels() const;
    void joinPlacement(ModelClass *m);

    // Outlives neither the view nor its list: the window may destroy the view
    // before this panel.
    QPointer<GLWidget> view;
    // Toggles of many models at once refresh the tree and the view once.
    int batchDepth = 0;
    bool refreshPending = false;
    bool repaintPending = false;
    // The active model the selection last followed, and whether the tree
    // itself is making a model active.
    QPointer<ModelClass> followedModel;
    bool choosingInTree = false;
    int holdDepth = 0;
};
