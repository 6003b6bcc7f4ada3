// The settings file "~/.Orvix/config.ini": window placement, the file
// history, three view switches and the view's own settings block.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>

#include "app/orvix.h"
#include "app/prompts.h"
#include "view/glwidget.h"

namespace {

QString settingsPath()
{
    return QDir::homePath() + "/.Orvix/config.ini";
}

// A hand-edited value that is not a number keeps the key's default rather
// than putting the window at 0 or giving it no size.
int intValue(const QSettings &s, const QString &key, int fallback)
{
    bool ok = false;
    const int v = s.value(key, fallback).toInt(&ok);
    return ok ? v : fallback;
}

using ActionField = QAction *MainWindowUi::*;

// Group "View": written from the actions, never read back.
const struct {
    const char *key;
    ActionField action;
} viewKeys[] = {
    {"Axes", &MainWindowUi::actionShowAxes},
    {"ViewTransparent", &MainWindowUi::actionViewTransparent},
    {"ShowIn3D", &MainWindowUi::actionShowIn3D},
};

}  // namespace

int Orvix::loadSettings(bool askReopen)
{
    ui.statusbar->showMessage(tr("Load settings"));
    QSettings settings(settingsPath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        ui.statusbar->clearMessage();
        return 1;
    }
    settings.beginGroup(QStringLiteral("Window"));
    if (settings.value(QStringLiteral("Maximized"), true).toBool()) {
        showMaximized();
    } else if (settings.value(QStringLiteral("FullScreen"), false).toBool()) {
        showFullScreen();
    } else {
        move(intValue(settings, QStringLiteral("PositionX"), 50), intValue(settings, QStringLiteral("PositionY"), 50));
        resize(intValue(settings, QStringLiteral("Width"), 750), intValue(settings, QStringLiteral("Height"), 550));
    }
    settings.endGroup();
    settings.beginGroup(QStringLiteral("Stats"));
    lastFolder = settings.value(QStringLiteral("LastFolder"), QDir::currentPath()).toString();
    lastFile = settings.value(QStringLiteral("LastFile"), QString()).toString();
    recentFiles = settings.value(QStringLiteral("RecentFiles")).toStringList();
    settings.endGroup();
    updateRecentFileActions();
    ui.glWidget->readConfig(&settings);
    ui.statusbar->clearMessage();
    if (askReopen && QFile::exists(lastFile)) {
        lastFolder = QFileInfo(lastFile).absolutePath();
        if (Prompts::current().question(this, tr("Do you want reopen last file?"), lastFile))
            openModelFile(lastFile);
        ui.statusbar->clearMessage();
    }
    return 0;
}

void Orvix::saveSettings()
{
    ui.statusbar->showMessage(tr("Saving settings"));
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file Qt cannot parse is replaced whole; only a file we may not touch
    // (or a folder in its place) stops the save, so a damaged file never
    // survives the next close.
    QSettings::Status found = QSettings::NoError;
    {
        QSettings probe(path, QSettings::IniFormat);
        found = probe.status();
    }
    if (found == QSettings::FormatError) {
        QFile::remove(path);
    } else if (found != QSettings::NoError) {
        ui.statusbar->clearMessage();
        return;
    }
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError) {
        ui.statusbar->clearMessage();
        return;
    }
    settings.clear();
    settings.beginGroup(QStringLiteral("Window"));
    settings.setValue(QStringLiteral("Maximized"), isMaximized());
    settings.setValue(QStringLiteral("FullScreen"), isFullScreen());
    settings.setValue(QStringLiteral("PositionX"), x());
    settings.setValue(QStringLiteral("PositionY"), y());
    settings.setValue(QStringLiteral("Width"), width());
    settings.setValue(QStringLiteral("Height"), height());
    settings.endGroup();
    settings.beginGroup(QStringLiteral("Stats"));
    settings.setValue(QStringLiteral("LastFolder"), lastFolder);
    settings.setValue(QStringLiteral("LastFile"), lastFile);
    settings.setValue(QStringLiteral("RecentFiles"), recentFiles);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("View"));
    for (const auto &k : viewKeys)
        settings.setValue(QLatin1String(k.key), (ui.*k.action)->isChecked());
    settings.endGroup();
    ui.glWidget->settings.write(&settings);
    settings.sync();
}

void Orvix::closeEvent(QCloseEvent *event)
{
    saveSettings();
    event->accept();
}
