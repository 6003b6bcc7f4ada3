#pragma once
// The "Intersection" dock panel: the active model's clip plane as a point and
// a normal typed as "x;y;z", whether the plane is shown, and the cut itself
// (in place for meshes, a derived child model for grids).

#include <QDockWidget>
#include <QStringList>

#include "model/types.h"

class GLWidget;
class ModelClass;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct IntersectControlUi {
    QWidget *dockWidgetContents = nullptr;
    QLineEdit *lineEdit_point = nullptr;
    QLabel *label_point = nullptr;
    QLineEdit *lineEdit_normal = nullptr;
    QLabel *label_normal = nullptr;
    QPushButton *reloadSelectButton = nullptr;
    QCheckBox *checkBox_smooth = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QCheckBox *checkBox_clipping_r = nullptr;
    QCheckBox *checkBox_include = nullptr;
    QCheckBox *checkBox_invert = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class IntersectControl : public QDockWidget
{
    Q_OBJECT
public:
    IntersectControl(QWidget *mainWindow, GLWidget *view);
    ~IntersectControl() override;

    GLWidget *glWidget;
    QStringList list;
    IntersectControlUi *ui;

    // "x;y;z" as the edits show a point and a normal.
    static QString pointText(const _DREAL3 &p);
    static QString normalText(const _DREAL3 &n);
    // Three numbers separated by ";" (empty parts dropped) into v; any other
    // count of parts leaves v as it was.  True when v was written.
    static bool parseTriple(const QString &text, _DREAL3 &v);

public slots:
    void get_point(_DREAL3 &p);
    void get_normal(_DREAL3 &n);
    void set_point(const _DREAL3 &p);
    void set_normal(const _DREAL3 &n);
    void ChangeView();
    void ChangeSurf();
    void initialize();
    void on_reloadSelectButton_clicked();

private:
    void editedPlane(_DREAL3 &point, _DREAL3 &normal);
    // The cut of a model with grids; false when nothing was added.
    bool cutGrids(ModelClass *model, const _DREAL3 &point, const _DREAL3 &normal);
    void adoptCut(ModelClass *source, ModelClass *result);
    void showStatus(const QString &text);
    QString statusText() const;
};
