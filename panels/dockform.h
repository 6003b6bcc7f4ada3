#pragma once
// The hand-written forms of the small side panels: each widget at a fixed
// place, inside a dock that neither grows nor shrinks.

#include <QDockWidget>
#include <QGridLayout>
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

// A form of rows in a grid: the dock keeps the form's size where its texts
// fit there, and is widened or heightened to what the grid needs in the font
// in use where they do not (longer translations, larger fonts).
inline QGridLayout *gridOn(QWidget *contents, int margin = 0, int spacing = 0)
{
    auto *grid = new QGridLayout(contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(spacing);
    return grid;
}

// A named child of the grid's widget in the given cell, spanning `span`
// columns.
template <typename W>
W *inGrid(QGridLayout *grid, const char *name, int row, int column, int span = 1)
{
    W *widget = new W(grid->parentWidget());
    widget->setObjectName(QString::fromLatin1(name));
    grid->addWidget(widget, row, column, 1, span);
    return widget;
}

// Fixes the dock at width x height or at the least size its contents' layout
// needs with the texts it now shows, whichever is larger.  Called after every
// translation of the texts.
inline void fitToContents(QDockWidget *dock, int width, int height)
{
    dock->setMinimumSize(0, 0);
    dock->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize size = dock->minimumSizeHint().expandedTo(QSize(width, height));
    dock->setMinimumSize(size);
    dock->setMaximumSize(size);
    dock->resize(size);
}

}  // namespace dockform
