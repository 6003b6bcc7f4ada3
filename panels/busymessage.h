#pragma once
// The status bar of the view's main window shows a panel's message while an
// operation runs and then the message it had before, on every way out.

#include <QStatusBar>
#include <QString>

#include "app/orvix.h"
#include "view/glwidget.h"

class BusyMessage
{
public:
    BusyMessage(GLWidget *view, const QString &text)
        : bar(view && view->mainWindow ? view->mainWindow->ui.statusbar : nullptr)
    {
        if (!bar)
            return;
        kept = bar->currentMessage();
        bar->showMessage(text);
    }
    ~BusyMessage()
    {
        if (bar)
            bar->showMessage(kept);
    }
    BusyMessage(const BusyMessage &) = delete;
    BusyMessage &operator=(const BusyMessage &) = delete;

private:
    QStatusBar *bar;
    QString kept;
};
