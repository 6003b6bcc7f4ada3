#pragma once
// The "Point control" dock panel: the coordinates of the picked vertex of
// the active model, editable and saved back with "Save".

#include <QDockWidget>
#include <QStringList>

class GLWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct PointControlUi {
    QWidget *dockWidgetContents = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lnEd_X = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lnEd_Y = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lnEd_Z = nullptr;
    QPushButton *pushButton = nullptr;

    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);
};

class PointControl : public QDockWidget
{
    Q_OBJECT
public:
    PointControl(QWidget *mainWindow, GLWidget *view);
    ~PointControl() override;

    GLWidget *glWidget;
    QStringList list;
    PointControlUi *ui;

    void setPoint(float x, float y, float z);

public slots:
    void on_pushButton_clicked();
    void on_lnEd_X_returnPressed();
    void on_lnEd_Y_returnPressed();
    void on_lnEd_Z_returnPressed();

private:
    // What setPoint showed, so that an edit left alone goes back as the
    // value it stood for rather than as its six-digit text.
    float given[3] = {0, 0, 0};
    QString shownText[3];
    double typed(int axis, const QLineEdit *edit) const;
};
