#pragma once
// The "Functions" dock panel: which function of the active model colours its
// faces, vertex or cell functions, the function's range in MIN and MAX, and
// the range filter that keeps only the cells whose value lies in the range.

#include <QDockWidget>
#include <QPointer>

class GLWidget;
class ModelClass;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct FunctionControlUi {
    QWidget *dockWidgetContents = nullptr;
    QComboBox *comboBox = nullptr;
    QCheckBox *checkBox_inCells = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEdit_min = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lineEdit_max = nullptr;
    QCheckBox *checkBox_all = nullptr;
    QPushButton *pushButton = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class FunctionControl : public QDockWidget
{
    Q_OBJECT
public:
    FunctionControl(QWidget *mainWindow, GLWidget *view);
    ~FunctionControl() override;

    GLWidget *glWidget;
    FunctionControlUi *ui;

public slots:
    void initCheckBox();
    void ChangeView();
    void initFields();
    void ChangeFunc();
    void initialize();
    void on_checkBox_all_toggled(bool checked);
    void on_pushButton_clicked();
    void on_lineEdit_min_returnPressed();
    void on_lineEdit_max_returnPressed();

private:
    // The active model, null while the scene is active.
    ModelClass *activeModel() const;
    void followActiveModel();
    // MIN and MAX brought into lo..hi; the values are returned exactly as
    // chosen, since the edits show only six digits.
    void boundRange(float lo, float hi, double &min, double &max);
    // Runs the filter; false (after the warning) when nothing passed it.
    bool filter(ModelClass *m, double min, double max, ModelClass *&result);
    void applyAll(ModelClass *m, float lo, float hi);
    void applyTyped(ModelClass *m, float lo, float hi);
    void adoptResult(ModelClass *m, ModelClass *result);
    void dropResult(ModelClass *m, ModelClass *result);

    // The model whose functions the combo box lists.
    QPointer<ModelClass> listedModel;
};
