#pragma once
// The main window the interactive benchmarks drive, started from a fresh home
// folder so no earlier run's settings change what is timed.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/orvix.h"
#include "common/glcontext.h"
#include "view/glwidget.h"

void orvixInitResources();

namespace orvix::bench {

// The application, its resources and an empty home folder; with `settings`,
// the home holds that configuration as if written by an earlier session.
inline void freshHome(const char *settings = nullptr)
{
    orvix::test::app();
    orvixInitResources();
    const QString home = orvix::test::tempDir();
    qputenv("HOME", home.toLocal8Bit());
    if (!settings)
        return;
    QDir().mkpath(home + "/.Orvix");
    QFile file(home + "/.Orvix/config.ini");
    if (file.open(QIODevice::WriteOnly))
        file.write(settings);
}

// A shown, unmaximised window of w x h with its settings read. A window the
// display never exposes comes back as it is, for the caller to time anyway.
inline Orvix *openWindow(int w, int h)
{
    Orvix *window = new Orvix;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return window;
    window->loadSettings(false);
    window->showNormal();
    window->resize(w, h);
    QCoreApplication::processEvents();
    return window;
}

// Deletes the models before the window goes (the list itself deletes none).
inline void closeWindow(Orvix *window)
{
    GLWidget *view = window->ui.glWidget;
    view->makeCurrent();
    for (int i = view->models.count() - 1; i >= 1; --i)
        view->models.remove(i);
    delete window;
}

}  // namespace orvix::bench
