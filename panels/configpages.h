#pragma once
// The four pages of the preferences dialog.  Each page shows a part of the
// view's settings block, one control per setting; the dialog reads the
// controls back when the user applies.  The pages have no meta-object of
// their own, so their texts are translated in the context "QWidget".

#include <QList>
#include <QWidget>

#include "model/viewsettings.h"

class ConfigDialog;
class GLWidget;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// A spin box that shows one integer setting.
struct IntSetting {
    QSpinBox *box;
    int ViewSettings::*field;
};

// A switch shown as a radio pair (`off` checked for false) or as a check box
// (`off` null).
struct BoolSetting {
    QAbstractButton *on;
    QAbstractButton *off;
    bool ViewSettings::*field;
};

// Sets the controls from the settings and back.  Radio pairs are set off
// button first, so an exclusive pair always ends with the right one checked.
void showInt(const IntSetting &b, const ViewSettings &s);
void storeInt(const IntSetting &b, ViewSettings &s);
void showBool(const BoolSetting &b, const ViewSettings &s);
void storeBool(const BoolSetting &b, ViewSettings &s);

class ConfigurationPage : public QWidget
{
public:
    ConfigurationPage(GLWidget *view, QWidget *parent = nullptr);

    GLWidget *glWidget;
    QSpinBox *pointThicknessBox;
    QSpinBox *selPointThicknessBox;
    QSpinBox *lineThicknessBox;
    QSpinBox *boundLineThicknessBox;
    QSpinBox *axisThicknessBox;
    QSpinBox *isolineWidthBox;
    QRadioButton *drawAllPointsButton;
    QRadioButton *drawVisiblePointsButton;
    QRadioButton *phongButton;
    QRadioButton *gouraudButton;
    QRadioButton *functionColorIsolinesButton;
    QRadioButton *solidColorIsolinesButton;
    QDoubleSpinBox *isolineBrightnessBox;

    // The five thicknesses (not the isoline width, which is applied later).
    QList<IntSetting> thicknesses() const;
    // Points and shading; the isoline colour pair is applied later.
    QList<BoolSetting> switches() const;
    BoolSetting isolineColors() const;
};

class SelectionPage : public QWidget
{
public:
    SelectionPage(GLWidget *view, QWidget *parent = nullptr);

    GLWidget *glWidget;
    QRadioButton *selectAllMaterialsButton;
    QRadioButton *selectActiveMaterialButton;
    QRadioButton *allPointsButton;
    QRadioButton *anyPointButton;
    QRadioButton *allPrimitivesButton;
    QRadioButton *visiblePrimitivesButton;
    QCheckBox *neighboursOnFlyBox;

    QList<BoolSetting> switches() const;
};

class SettingsPage : public QWidget
{
public:
    SettingsPage(GLWidget *view, QWidget *parent = nullptr);

    GLWidget *glWidget;
    QCheckBox *saveColorAsMatBox;
    QCheckBox *saveMatInOffBox;
    QCheckBox *bspBox;
    QRadioButton *joinButtons[3];
    QCheckBox *onlyLastModelBox;
    QCheckBox *scaleToScreenBox;
    QCheckBox *autocenterBox;
    QCheckBox *materialsAsCellFunctionsBox;
    QCheckBox *copyTransformBox;
    QSpinBox *printingQualityBox;
    QCheckBox *onlyIntersectPlaneBox;
    QComboBox *languageBox;

    QList<BoolSetting> switches() const;
    IntSetting printingQuality() const;
    // 0, 1 or 2 from the checked join button.
    int join() const;
    // Any value but 0 and 1 checks the third button.
    void showJoin(int value);
};

class ColorsPage : public QWidget
{
public:
    ColorsPage(GLWidget *view, ConfigDialog *dialog);

    static const int rowCount = 12;
    // The colour strings of the rows, top to bottom.
    static QString ColorSettings::*const rowFields[rowCount];

    GLWidget *glWidget;
    // Each label's text is the working copy of its colour.
    QLabel *colorLabels[rowCount];
    QCheckBox *grayScaleBox;
};
