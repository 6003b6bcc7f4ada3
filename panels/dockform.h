#pragma once
// The hand-written forms of the small side panels: each widget at a fixed
// place, inside a dock that neither grows nor shrinks.

#include <QDockWidget>
#include <QRect>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

namespace dockform {

// A named child at fixed pixel coordinates of its parent.
template <typename W>
W *place(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    W *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(QRect(x, y, w, h));
    return widget;
}

// Sizes the dock to exactly width x height, names it unless the owner already
// has, and returns its empty contents widget for the form to fill. The owner
// hands the contents to the dock once filled.
inline QWidget *fixedPanel(QDockWidget *dock, const char *name, int width, int height,
                           Qt::DockWidgetAreas areas = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QString::fromLatin1(name));
    dock->resize(width, height);
    dock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    dock->setMinimumSize(width, height);
    dock->setMaximumSize(width, height);
    dock->setAllowedAreas(areas);

    QWidget *contents = new QWidget();
    contents->setObjectName(QStringLiteral("dockWidgetContents"));
    return contents;
}

}  // namespace dockform
