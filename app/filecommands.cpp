// File commands of the main window: the open dialog and the road that loads
// one path, scene lists, recent files, refresh and close, full screen and
// the About box.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>

#include "app/orvix.h"
#include "app/prompts.h"
#include "formats/hx.h"
#include "formats/loadentry.h"
#include "model/modellist.h"
#include "panels/configdialog.h"
#include "panels/objectscontrol.h"
#include "view/glwidget.h"

// The build may stamp these; a plain build shows what it can know itself.
#ifndef ORVIX_BUILD_NUMBER
#define ORVIX_BUILD_NUMBER "256"
#endif
#ifndef ORVIX_COMMIT_ID
#define ORVIX_COMMIT_ID "0000000000000000000000000000000000000000"
#endif
#ifndef ORVIX_COMMIT_TIME
#define ORVIX_COMMIT_TIME "unknown"
#endif

namespace {

const char *const programName = "Orvix";
const char *const programVersion = "1.1.256";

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

// One name for every way of writing a path (links, "..", relative paths);
// a path that does not exist keeps its absolute form.
QString canonicalKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// True when `key` was not in `set` yet (it is now).
bool insertNew(QSet<QString> &set, const QString &key)
{
    const int before = set.size();
    set.insert(key);
    return set.size() != before;
}

// The failures of one scene list in one box: a list naming thousands of
// missing files must not stack thousands of boxes.
QString failureSummary(const QStringList &failures)
{
    const int shown = 20;
    QString text = QStringList(failures.mid(0, shown)).join(QLatin1Char('\n'));
    if (failures.size() > shown)
        text += QLatin1Char('\n') + Orvix::tr("... and %1 more").arg(failures.size() - shown);
    return text;
}

// The recent list after each of `moved`, in turn, was taken out of it and
// put in front, as each load of a list does, but in one pass: a list of
// thousands of surfaces would otherwise search the growing list each time.
QStringList movedToFront(const QStringList &recent, const QStringList &moved)
{
    QStringList result;
    QSet<QString> taken;
    for (int i = moved.size() - 1; i >= 0; --i)
        if (insertNew(taken, moved.at(i)))
            result << moved.at(i);
    for (const QString &path : recent)
        if (!taken.contains(path))
            result << path;
    return result;
}

// While a scene list loads, the objects tree is rebuilt and the view drawn
// and centred once at its end, not on every model the list adds (which made
// a long list quadratic).
class ListLoadHold
{
public:
    ListLoadHold(ObjectsControl *panel, GLWidget *view) : panel(panel), view(view)
    {
        if (panel)
            panel->holdRefresh();
        view->beginLoadBatch();
    }
    ~ListLoadHold()
    {
        view->endLoadBatch();
        if (panel)
            panel->releaseRefresh();
    }
    ListLoadHold(const ListLoadHold &) = delete;
    ListLoadHold &operator=(const ListLoadHold &) = delete;

private:
    QPointer<ObjectsControl> panel;
    GLWidget *view;
};

// The build time in the form "Tue_25_Jun_2013_00:47:12_+0000", taken from
// the compiler's clock unless the build stamped its own.
QString buildTime()
{
#ifdef ORVIX_BUILD_TIME
    return QStringLiteral(ORVIX_BUILD_TIME);
#else
    const QString stamp = QString::fromLatin1(__DATE__ " " __TIME__).simplified();
    const QDateTime t = QLocale::c().toDateTime(stamp, QStringLiteral("MMM d yyyy hh:mm:ss"));
    if (!t.isValid())
        return stamp;
    return QLocale::c().toString(t, QStringLiteral("ddd_dd_MMM_yyyy_hh:mm:ss_")) + QStringLiteral("+0000");
#endif
}

}  // namespace

bool Orvix::openModelFile(QString path)
{
    if (isSceneList(path)) {
        openSceneList(path);
        return false;
    }
    if (listOpen && !insertNew(listOpen->surfaces, canonicalKey(path)))
        return false;
    GLWidget *view = ui.glWidget;
    ui.statusbar->showMessage(tr("Loading file..."));
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    previousFile = lastFile;
    if (listOpen) {
        if (!previousFile.isEmpty())
            listOpen->recent << previousFile;
    } else if (!previousFile.isEmpty()) {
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
    reportLoadFailure(path, result);
    QApplication::restoreOverrideCursor();
    return false;
}

// A failure inside a scene list waits for the list's summary box; a file
// opened on its own is reported at once.
void Orvix::reportLoadFailure(const QString &path, int code)
{
    setWindowTitle(tr("Orvix v1.1.256"));
    const QString text = path + ": " + loadMessage(code);
    if (listOpen)
        listOpen->failures << text;
    else
        Prompts::current().message(text);
}

void Orvix::openSceneList(const QString &path)
{
    ListOpen session;
    const bool outermost = !listOpen;
    if (outermost)
        listOpen = &session;
    GLWidget *view = ui.glWidget;
    if (insertNew(listOpen->lists, canonicalKey(path))) {
        int result = 0;
        {
            ListLoadHold hold(ui.objectsControl, view);
            QStringList names;
            result = view->loadHxScript(path, names);
            for (const QString &name : names)
                openModelFile(orvix::formats::hxMemberPath(path, name));
        }
        if (result != 0) {
            // An unreadable scene list would otherwise open nothing and say nothing.
            reportLoadFailure(path, result);
        } else {
            lastFile = path;
            view->models.setCurrent(1);
            view->moveCenter();
            view->transformAll();
            view->callResizeGL();
            view->updateGL();
        }
    }
    if (!outermost)
        return;
    listOpen = nullptr;
    if (!session.recent.isEmpty()) {
        recentFiles = movedToFront(recentFiles, session.recent);
        updateRecentFileActions();
    }
    if (!session.failures.isEmpty())
        Prompts::current().message(failureSummary(session.failures));
}

void Orvix::openFirstHxFile()
{
    const QStringList found = QDir().entryList({QStringLiteral("*.hx")}, QDir::Files);
    if (found.isEmpty()) {
        setWindowTitle(tr("Orvix v1.1.256"));
        Prompts::current().message(tr("There is no .hx files in this folder."));
        return;
    }
    // Answering the reopen question with Yes may already have loaded it.
    if (!reopenedFile.isEmpty() && canonicalKey(found.first()) == reopenedFile)
        return;
    openModelFile(found.first());
}

// The separator that keeps "Clear list" apart from the paths.  The menu's
// leading one is hidden by Qt, so it is its own, put in once: a refresh
// never adds another.
void Orvix::separateClearRecentFiles()
{
    QMenu *menu = ui.menuRecentFiles;
    const QList<QAction *> entries = menu->actions();
    const int at = entries.indexOf(ui.actionClearRecentFiles);
    if (at > 0 && !entries.at(at - 1)->isSeparator())
        menu->insertSeparator(ui.actionClearRecentFiles);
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
    if (!recentFiles.isEmpty())
        separateClearRecentFiles();
    ui.menuRecentFiles->setEnabled(!recentFiles.isEmpty());
}

void Orvix::openPaths(QStringList paths)
{
    if (!paths.isEmpty() && isSceneList(paths.first())) {
        // A scene list names its own members; whatever else was chosen with
        // it is left alone.
        openModelFile(paths.first());
    } else {
        for (const QString &path : paths) {
            lastFile = path;
            lastFolder = QFileInfo(path).absolutePath();
            openModelFile(path);
        }
    }
    ui.statusbar->clearMessage();
}

void Orvix::openFile()
{
    ui.statusbar->showMessage(tr("Opening file"));
    const QStringList chosen =
        Prompts::current().openFileNames(this, tr("Open File"), lastFolder, QStringLiteral("All models(*surf *hx)"));
    if (chosen.isEmpty()) {
        ui.statusbar->clearMessage();
        return;
    }
    openPaths(chosen);
}

void Orvix::openRecentFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    lastFile = action->data().toString();
    lastFolder = QFileInfo(lastFile).absolutePath();
    openModelFile(lastFile);
    ui.statusbar->clearMessage();
}

void Orvix::refreshFile()
{
    if (lastFile.isNull())
        return;
    const QString kept = lastFile;
    ui.glWidget->removeMesh();
    lastFile = kept;
    ui.statusbar->showMessage(tr("Reopening file"));
    openModelFile(lastFile);
    ui.statusbar->clearMessage();
}

void Orvix::clearRecentFileList()
{
    recentFiles.clear();
    updateRecentFileActions();
}

void Orvix::closeFile()
{
    ui.glWidget->removeMesh();
}

void Orvix::changeShowFullScreen()
{
    if (ui.actionShowFullScreen->isChecked())
        showFullScreen();
    else
        showMaximized();
}

QString Orvix::aboutTitle()
{
    return tr("About %1 v %2").arg(QLatin1String(programName), QLatin1String(programVersion));
}

QString Orvix::aboutText()
{
    return tr("The <b>%1</b> is 3d viewer.<br/>").arg(QLatin1String(programName))
           + tr("Current version %2<br/>").arg(QLatin1String(programVersion))
           + tr("Build #%1, build time %2<br/>").arg(QStringLiteral(ORVIX_BUILD_NUMBER), buildTime())
           + tr("Commit #%1, commit time %2<br/>").arg(QStringLiteral(ORVIX_COMMIT_ID), QStringLiteral(ORVIX_COMMIT_TIME))
           + tr("Compiled in %3 %4.").arg(QStringLiteral(__TIME__), QStringLiteral(__DATE__));
}

void Orvix::about()
{
    QMessageBox::about(this, aboutTitle(), aboutText());
}

void Orvix::preferences()
{
    ConfigDialog dialog(ui.glWidget);
    dialog.exec();
}

void Orvix::model_info()
{
    QString title;
    const QString text = ui.glWidget->modelInfo(title);
    QMessageBox::about(this, title, text);
}
