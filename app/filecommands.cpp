// File commands of the main window.  The start-up road (first scene list of
// the working folder, one path through the loader, the failure message) is
// complete; the other commands are unfinished.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include "app/orvix.h"
#include "app/prompts.h"
#include "formats/loadentry.h"
#include "model/modellist.h"
#include "view/glwidget.h"

namespace {

// The message of a loader's result code, in the main window's words.
QString loadMessage(int code)
{
    const char *text = orvix::formats::errorText(code);
    return Orvix::tr(text && *text ? text : orvix::formats::errorText(1));
}

bool isSceneList(const QString &path)
{
    return path.endsWith(QLatin1String(".hx"), Qt::CaseInsensitive);
}

}  // namespace

bool Orvix::openModelFile(QString path)
{
    GLWidget *view = ui.glWidget;
    if (isSceneList(path)) {
        QStringList names;
        const int result = view->loadHxScript(path, names);
        // An unreadable scene list would otherwise open nothing and say nothing.
        if (result != 0) {
            setWindowTitle(tr("Orvix v1.1.256"));
            Prompts::current().message(path + ": " + loadMessage(result));
            return false;
        }
        const QString folder = QFileInfo(path).absolutePath();
        for (const QString &name : names)
            openModelFile(folder + "/" + name);
        lastFile = path;
        view->models.setCurrent(1);
        view->moveCenter();
        view->transformAll();
        view->callResizeGL();
        view->updateGL();
        return false;
    }
    ui.statusbar->showMessage(tr("Loading file..."));
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    previousFile = lastFile;
    if (!previousFile.isEmpty()) {
        recentFiles.removeAll(previousFile);
        recentFiles.prepend(previousFile);
        updateRecentFileActions();
    }
    const int result = view->loadModel(path);
    if (result == 0) {
        lastFile = path;
        ui.syncViewActions();
        view->update();
        QApplication::restoreOverrideCursor();
        return true;
    }
    setWindowTitle(tr("Orvix v1.1.256"));
    Prompts::current().message(path + ": " + loadMessage(result));
    QApplication::restoreOverrideCursor();
    return false;
}

void Orvix::openFirstHxFile()
{
    const QStringList found = QDir().entryList({QStringLiteral("*.hx")}, QDir::Files);
    if (found.isEmpty()) {
        setWindowTitle(tr("Orvix v1.1.256"));
        Prompts::current().message(tr("There is no .hx files in this folder."));
        return;
    }
    openModelFile(found.first());
}

void Orvix::updateRecentFileActions()
{
    for (int i = recentFiles.size() - 1; i >= 0; --i)
        if (!QFile::exists(recentFiles.at(i)))
            recentFiles.removeAt(i);
    for (int i = 0; i < 10; ++i) {
        QAction *action = ui.recentFileActions[i];
        if (!action)
            continue;
        const bool shown = i < recentFiles.size();
        if (shown) {
            action->setText(recentFiles.at(i));
            action->setData(recentFiles.at(i));
        }
        action->setVisible(shown);
    }
    ui.menuRecentFiles->setEnabled(!recentFiles.isEmpty());
}

// unfinished
void Orvix::about() {}

// unfinished
void Orvix::preferences() {}

// unfinished
void Orvix::model_info() {}

// unfinished
void Orvix::openFile() {}

// unfinished
void Orvix::refreshFile() {}

void Orvix::clearRecentFileList()
{
    recentFiles.clear();
    updateRecentFileActions();
}

// unfinished
void Orvix::openRecentFile() {}

// unfinished
void Orvix::closeFile() {}

// unfinished
void Orvix::changeShowFullScreen() {}
