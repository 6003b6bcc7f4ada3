#pragma once
// The main window: menus, tool bar, status bar, the 3-D view in the middle
// and the dock panels around it.

#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>

#include "app/mainwindowui.h"

class QCloseEvent;
class QDockWidget;
class QResizeEvent;

class Orvix : public QMainWindow
{
    Q_OBJECT
public:
    explicit Orvix(QWidget *parent = nullptr);
    ~Orvix() override;

    QStringList recentFiles;
    QString lastFile;
    QString lastFolder;
    QString previousFile;
    MainWindowUi ui;

    // Dock panels, created on demand; each add replaces an existing panel.
    void addObjectsControl();
    void removeObjectsControl();
    void addGradientControl();
    void removeGradientControl();
    void addOpacityControl();
    void removeOpacityControl();
    void addFunctionControl();
    void removeFunctionControl();
    void addIsoControl();
    void removeIsoControl();
    void addColorSizeControl();
    void removeColorSizeControl();
    void addIntersectControl();
    void removeIntersectControl();
    void addStereo3DControl();
    void removeStereo3DControl();
    void addMaterialsControl();
    void removeMaterialsControl();
    void addPointControl();
    void removePointControl();

    // --- File commands and settings (app/filecommands.cpp, app/settingsfile.cpp) ---
    int loadSettings(bool askReopen);
    void saveSettings();
    bool openModelFile(QString path);
    void updateRecentFileActions();
    void openFirstHxFile();
    // The open command after its dialog: the chosen paths in order, or only
    // the first when it is a scene list.
    void openPaths(QStringList paths);
    // Title and text of the About box.
    QString aboutTitle();
    QString aboutText();

public slots:
    void resizeSlot();

    // --- File commands and settings (app/filecommands.cpp, app/settingsfile.cpp) ---
    void about();
    void preferences();
    void model_info();
    void openFile();
    void refreshFile();
    void clearRecentFileList();
    void openRecentFile();
    void closeFile();
    void changeShowFullScreen();

    // --- Saving (app/savecommands.cpp) ---
    void saveAsMESH();
    void saveAsOFF();
    void saveAsVTK();
    void saveAsOBJ();
    void saveAsPLY();
    void saveAsDAT();
    void saveAsStarCD();
    void saveAsBinarySTL();
    void saveAsTextSTL();
    void saveAs(QString filter, bool binary);
    void saveAs(QString filter);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One open of a scene list, the lists it names included: the lists read
    // so far and the surfaces loaded so far (canonical paths), so a list
    // naming itself or a cycle of lists ends and each file loads once; the
    // failures, shown together in one box at the end, and the recent-list
    // moves, applied together at the end.
    struct ListOpen {
        QSet<QString> lists;
        QSet<QString> surfaces;
        QStringList failures;
        // The files that went to the front of the recent list, in turn.
        QStringList recent;
    };
    ListOpen *listOpen = nullptr;
    // The file the reopen question loaded at start-up (canonical path), which
    // the first scene list of the working folder does not load again.
    QString reopenedFile;

    void openSceneList(const QString &path);
    void reportLoadFailure(const QString &path, int code);
    void fitOnScreen(const QRect &wanted);
    void attachPanel(QDockWidget *panel, Qt::DockWidgetArea area, bool watchFeatures = false);
    void detachPanel(QDockWidget *panel);
    void separateClearRecentFiles();
};
