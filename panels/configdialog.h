/*
 * Declares a modal-style front end whose public slots are driven by buttons and by the page list,
 * while the private helpers work on the page widgets. The pages hold the values being edited, so
 * the dialog's slots move data between those controls and the settings reached through glWidget.
 */
#pragma once
// The preferences dialog: four pages chosen from a column of icons, showing
// the view's settings block.  Nothing reaches the view before "Apply" or
// "Ok"; both also save every settings group.

#include <QDialog>
#include <QString>

class ColorsPage;
class ConfigurationPage;
class GLWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class SelectionPage;
class SettingsPage;

class ConfigDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfigDialog(GLWidget *view);

    GLWidget *glWidget;
    QListWidget *contentsWidget;
    QStackedWidget *pagesWidget;
    ConfigurationPage *configurationPage;
    SelectionPage *selectionPage;
    SettingsPage *settingsPage;
    ColorsPage *colorsPage;
    QPushButton *okButton;
    QPushButton *cancelButton;
    QPushButton *applyButton;
    QPushButton *resetButton;
    QPushButton *reloadButton;

public slots:
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);
    // The twelve parameterless colour slots are reached through member pointers in the colour
    // page's row table, one per row. They must therefore stay public and keep the signature
    // void(); renaming one means changing that table too.
    void changeAxisColor();
    void changePointsColor();
    void changeLinesColor();
    void changeBackgroundColor();
    void changeFrontFacesColor();
    void changeBackFacesColor();
    void changeBoundaryEdgesColor();
    void changeSelectionColor();
    void changeClipPlaneColor();
    void changeSelectionEdgesColor();
    void changePointCellNumbersColor();
    void changeIsolinesColor();
    void createIcons();
    void ok_config();
    void reset_config();
    void reload_config();
    void apply_config();

private:
    void setColorLabel(QString colorName, QLabel *label);
    void pickColor(QLabel *label);
    QLabel *colorLabel(int row) const;
    void showSettings();
    void applyGrayScale(bool gray);
    void askLanguage();
    void rebuildModels();
    void refreshColorLines(int width, double brightness);
};
