#pragma once
// The "Zones" dock panel: which zones of the active model are drawn.

#include <QDockWidget>
#include <QList>
#include <QStringList>

#include "panels/choicelistform.h"

class GLWidget;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct ZonesControlUi : ChoiceListUi {
    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class ZonesControl : public QDockWidget
{
    Q_OBJECT
public:
    ZonesControl(QWidget *mainWindow, GLWidget *view);
    ~ZonesControl() override;

    GLWidget *glWidget;
    ZonesControlUi *ui;
    // The list entries and the zone id behind each, row for row.
    QStringList labels;
    QList<int> ids;

public slots:
    void SelectAll();
    void DeSelectAll();
    void ChangeView();
    void initFields();
};
