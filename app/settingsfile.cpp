// The settings file "~/.Orvix/config.ini".  Reading at start-up is complete;
// writing is unfinished.
#include <QCloseEvent>
#include <QDir>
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
        move(settings.value(QStringLiteral("PositionX"), 50).toInt(),
             settings.value(QStringLiteral("PositionY"), 50).toInt());
        resize(settings.value(QStringLiteral("Width"), 750).toInt(),
               settings.value(QStringLiteral("Height"), 550).toInt());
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

// unfinished
void Orvix::saveSettings() {}

void Orvix::closeEvent(QCloseEvent *event)
{
    saveSettings();
    event->accept();
}
