#pragma once
// The form shared by the zone and primitive panels: a multi-selection list
// with "select all", "deselect all" and "apply" buttons under it, in a dock
// 160 pixels wide that may grow taller.

class QDockWidget;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct ChoiceListUi {
    QWidget *dockWidgetContents = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QListWidget *listWidget = nullptr;
    QPushButton *pushButton_selectAll = nullptr;
    QPushButton *pushButton_deselectAll = nullptr;
    QPushButton *pushButton_apply = nullptr;

    // Builds the child widgets into the dock, naming it `name` unless its
    // owner already has; the texts are set by the panel's own retranslation.
    void buildInto(QDockWidget *dock, const char *name);
};
