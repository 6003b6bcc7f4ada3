// The settings file "~/.Orvix/config.ini": window placement, the file
// history, three view switches and the view's own settings block.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "app/orvix.h"
#include "app/prompts.h"
#include "formats/readerutil.h"
#include "view/glwidget.h"

#include <algorithm>

namespace {

QString settingsPath()
{
    return QDir::homePath() + "/.Orvix/config.ini";
}

// A hand-edited value that is not a number, or lies outside lo..hi, keeps
// the key's default rather than putting the window at 0 or far away, or
// giving it no size or one the window system cannot hold.
int intValue(const QSettings &s, const char *key, int fallback, int lo, int hi)
{
    bool ok = false;
    const int v = s.value(QLatin1String(key), fallback).toInt(&ok);
    return ok && v >= lo && v <= hi ? v : fallback;
}

// X11 coordinates and sizes are 16-bit; the screen decides the rest.
const int farthest = 32767;

// Anything but a regular file in place of the settings (a FIFO, a device, a
// folder) is left alone: reading it could block or never end.
bool usableSettingsFile(const QString &path)
{
    return !QFileInfo::exists(path) || orvix::formats::isRegularFile(path);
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
    if (!usableSettingsFile(settingsPath())) {
        ui.statusbar->clearMessage();
        return 1;
    }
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
        fitOnScreen(QRect(intValue(settings, "PositionX", 50, -farthest, farthest),
                          intValue(settings, "PositionY", 50, -farthest, farthest),
                          intValue(settings, "Width", 750, 1, farthest), intValue(settings, "Height", 550, 1, farthest)));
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
        if (Prompts::current().question(this, tr("Do you want reopen last file?"), lastFile)) {
            reopenedFile = QFileInfo(lastFile).canonicalFilePath();
            openModelFile(lastFile);
        }
        ui.statusbar->clearMessage();
    }
    return 0;
}

void Orvix::saveSettings()
{
    ui.statusbar->showMessage(tr("Saving settings"));
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!usableSettingsFile(path)) {
        ui.statusbar->clearMessage();
        return;
    }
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

// The window as the file asks, but whole on the screen it would show on and
// never larger than it (a window far larger than the screen is more than
// the window system can back).
void Orvix::fitOnScreen(const QRect &wanted)
{
    QScreen *screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        move(wanted.topLeft());
        resize(wanted.size());
        return;
    }
    const QRect room = screen->availableGeometry();
    const int w = std::max(minimumWidth(), std::min(wanted.width(), room.width()));
    const int h = std::max(minimumHeight(), std::min(wanted.height(), room.height()));
    const int x = std::max(room.left(), std::min(wanted.x(), room.left() + room.width() - w));
    const int y = std::max(room.top(), std::min(wanted.y(), room.top() + room.height() - h));
    move(x, y);
    resize(w, h);
}

void Orvix::closeEvent(QCloseEvent *event)
{
    saveSettings();
    event->accept();
}
