/*
 * Ties a slider running from 0 to 255 to the opacity of the view's current model. Slider changes
 * go through ChangeView to the view, while refresh carries the model's value back into the slider.
 * The form must exist before the constructor sets the start value, and the signal is connected
 * only after that.
 */
#include "panels/opacitycontrol.h"

#include <QCoreApplication>
#include <QSlider>
#include <QVBoxLayout>

#include "model/modelclass.h"
#include "view/glwidget.h"

void OpacityControlUi::setupUi(QDockWidget *dock)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QStringLiteral("OpacityControl"));
    dock->setEnabled(true);
    dock->resize(160, 44);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(dock->sizePolicy().hasHeightForWidth());
    dock->setSizePolicy(policy);
    // Equal minimum and maximum heights pin the panel at 44 pixels, while its width stays free.
    dock->setMinimumSize(160, 44);
    dock->setMaximumSize(99999, 44);
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalSlider = new QSlider(dockWidgetContents);
    horizontalSlider->setObjectName(QStringLiteral("horizontalSlider"));
    QSizePolicy sliderPolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    sliderPolicy.setHeightForWidth(horizontalSlider->sizePolicy().hasHeightForWidth());
    horizontalSlider->setSizePolicy(sliderPolicy);
    horizontalSlider->setMinimumSize(50, 10);
    horizontalSlider->setMaximumSize(333333, 16777215);
    // The maximum must be raised before the value is set: QSlider stops at 99 by default and would
    // clamp 110.
    horizontalSlider->setMaximum(255);
    horizontalSlider->setValue(110);
    horizontalSlider->setOrientation(Qt::Horizontal);
    verticalLayout->addWidget(horizontalSlider);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void OpacityControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("OpacityControl", "Opacity"));
}

OpacityControl::OpacityControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new OpacityControlUi)
{
    ui->setupUi(this);
    // A model that is still opaque would open the panel at the right end,
    // where moving the slider seems to do nothing: start half way instead.
    const int value = activeOpacity();
    // An opacity of 0.99 gives 252 and starts at 128, while 0.98 gives 249 and is kept. Having no
    // current model gives 255, so that starts at 128 too.
    ui->horizontalSlider->setValue(value > 250 ? 128 : value);
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &OpacityControl::ChangeView);
    // The start value was set before the connect, so no signal carried it; this call hands it to
    // the view.
    glWidget->changeOpacity(ui->horizontalSlider->value());
    show();
}

OpacityControl::~OpacityControl()
{
    // Only the struct goes here; the widgets are children of the dock and go with it.
    delete ui;
}

int OpacityControl::activeOpacity() const
{
    const ModelClass *m = glWidget->models.current();
    // The cast truncates: 0.5 gives 127.5 and returns 127.
    return m ? int(m->viewState.opacity * 255) : 255;
}

void OpacityControl::refresh()
{
    // A differing value emits valueChanged, so ChangeView also runs and sends the truncated number
    // to the view; an equal value emits nothing.
    ui->horizontalSlider->setValue(activeOpacity());
}

void OpacityControl::ChangeView()
{
    glWidget->changeOpacity(ui->horizontalSlider->value());
}
