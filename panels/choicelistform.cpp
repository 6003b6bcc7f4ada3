/*
 * Fills a dock with a multi-selection list and three buttons below it. The buttons get object
 * names but neither texts nor connections here, so the panel that owns the form has to supply both
 * after buildInto().
 */
#include "panels/choicelistform.h"

#include <QDockWidget>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Buttons stack in the order of the calls, since each one is appended to the layout.
QPushButton *button(QWidget *parent, const char *name, QVBoxLayout *layout)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

}  // namespace

void ChoiceListUi::buildInto(QDockWidget *dock, const char *name)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QLatin1String(name));
    dock->resize(160, 260);
    dock->setMinimumSize(160, 260);
    // Equal minimum and maximum widths pin the dock at 160 pixels; 16777215 is Qt's own maximum
    // widget size, so the height has no practical limit.
    dock->setMaximumSize(160, 16777215);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    listWidget = new QListWidget(dockWidgetContents);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    verticalLayout->addWidget(listWidget);
    pushButton_selectAll = button(dockWidgetContents, "pushButton_selectAll", verticalLayout);
    pushButton_deselectAll = button(dockWidgetContents, "pushButton_deselectAll", verticalLayout);
    pushButton_apply = button(dockWidgetContents, "pushButton_apply", verticalLayout);
    // The contents widget was created without a parent; from here the dock owns it, and with it
    // the list and buttons.
    dock->setWidget(dockWidgetContents);
}
