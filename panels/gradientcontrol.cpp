/*
 * Draws a vertical colour bar with ticks, value labels and the function's name straight onto the
 * dock widget. Each paint event asks the current model for the range of its chosen function and
 * takes the colours from the view's scale, so no copy is kept here that could go stale. With no
 * model or no function, the dock shows no legend.
 */
#include "panels/gradientcontrol.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QVector>

#include "model/modelclass.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

namespace {

// Bar and label places in the dock's own pixels.
constexpr int barTop = 25;
// The ticks and labels repeat these places as plain numbers, so moving the bar means moving them
// too.
constexpr int barBottom = 225;

QString shown(double value)
{
    return QString::number(value, 'g', 6);
}

}  // namespace

void GradientControlUi::setupUi(QDockWidget *dock)
{
    dock->setEnabled(true);
    dockWidgetContents = dockform::fixedPanel(dock, "GradientControl", 160, 250);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void GradientControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("GradientControl", "Gradient"));
}

GradientControl::GradientControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new GradientControlUi)
{
    ui->setupUi(this);
    show();
}

GradientControl::~GradientControl()
{
    delete ui;
}

void GradientControl::paintEvent(QPaintEvent *event)
{
    QDockWidget::paintEvent(event);
    const ModelClass *m = glWidget->models.current();
    if (!m || m->functionKind == funcNone)
        return;
    QPainter painter(this);
    paintBar(painter);
    paintTicks(painter);

    float lo = 0, hi = 0;
    m->functionRange(m->functionKind, m->currentFunction, lo, hi);
    // The five inner labels cut the range into six equal steps, highest first. For a range of 0 to
    // 6, k = 1 shows 5 at y = 58 and k = 5 shows 1 at y = 191.
    const double max = hi, min = lo;
    for (int k = 1; k <= 5; ++k)
        painter.drawText(QPoint(45, int(k * 33.3 + 25)), shown(max - k * (max - min) / 6.0));
    painter.setFont(QFont(QStringLiteral("Arial"), 12, 75));
    painter.drawText(QPoint(45, 35), shown(max));
    painter.drawText(QPoint(45, 230), shown(min));

    // The index counts within the list of its own kind; one outside that list leaves out the title
    // but keeps the bar and numbers.
    const QStringList &names = m->functionKind == funcCell ? m->cellFunctionNames : m->vertexFunctionNames;
    if (m->currentFunction >= 0 && m->currentFunction < names.size()) {
        painter.setFont(QFont(QStringLiteral("Arial"), 14, 75));
        painter.drawText(QPoint(2, 20), names.at(m->currentFunction));
    }
}

// Entry 0 of the table at the bottom, the last entry at the top.
void GradientControl::paintBar(QPainter &painter)
{
    const ColorScale &scale = glWidget->colorScale;
    const int n = scale.colorCount;
    QLinearGradient gradient(0, barTop, 0, barBottom);
    for (int i = 0; scale.table && i < n; ++i) {
        // Entries are four bytes apart and the fourth byte is not used. With n = 5, entry 1 goes
        // to 3/4 of the way down.
        const unsigned char *c = scale.table + 4 * i;
        // One entry has no span to spread over: it fills the whole bar.
        const double at = n > 1 ? double(n - i - 1) / (n - 1) : 0.0;
        gradient.setColorAt(at, QColor(c[0], c[1], c[2], 255));
        if (n == 1)
            gradient.setColorAt(1.0, QColor(c[0], c[1], c[2], 255));
    }
    painter.setBrush(gradient);
    const QRect bar(2, barTop, 30, barBottom - barTop);
    painter.drawRects(&bar, 1);
}

void GradientControl::paintTicks(QPainter &painter)
{
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    QVector<QRect> ticks = {QRect(32, 25, 10, 3), QRect(32, 222, 10, 3), QRect(32, 124, 10, 2)};
    for (int i = 0; i < 5; ++i) {
        // The upper ticks fall at y = 41, 57, 74, 90 and 107, the lower ones 100 pixels further
        // down.
        ticks << QRect(32, int(i * 16.6 + 41), 5, 1);
        ticks << QRect(32, int(i * 16.6 + 141), 5, 1);
    }
    painter.drawRects(ticks);
}
