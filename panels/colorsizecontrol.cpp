/*
 * Lets the user set the size and kind of the view's colour table and redraws what depends on it. A
 * change in the connected controls runs ChangeView(), which first writes them into the view's
 * colorScale, then regenerates the active model's colour lines if they are shown, and last adds or
 * removes the legend. The table has to come first because the lines are generated from it.
 * ChangeInterface() stands apart: it shows or hides the exact-value field and redraws nothing
 * else.
 */
#include "panels/colorsizecontrol.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "app/orvix.h"
#include "model/modelclass.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

using dockform::place;

namespace {

// The table always keeps two entries at least: the legend spreads its
// colours over count - 1 steps.
QSpinBox *sizeBox(QWidget *parent, const char *name, int x, int y, int value)
{
    QSpinBox *box = place<QSpinBox>(parent, name, x, y, 50, 22);
    box->setRange(2, 110);
    box->setValue(value);
    return box;
}

}  // namespace

void ColorSizeControlUi::setupUi(QDockWidget *dock)
{
    dockWidgetContents = dockform::fixedPanel(dock, "ColorSizeControl", 160, 130);
    // The boxes start 4 pixels in, not 7, so that "Lines without colors"
    // fits the panel in the wider fonts of a plain X display too.
    checkBox_exact = place<QCheckBox>(dockWidgetContents, "checkBox_exact", 4, 3, 144, 17);
    checkBox_exact->setFocusPolicy(Qt::StrongFocus);
    spinBox_func_size = sizeBox(dockWidgetContents, "spinBox_func_size", 110, 17, 3);
    label_func_size = place<QLabel>(dockWidgetContents, "label_func_size", 2, 21, 111, 16);
    spinBox_palette_size = sizeBox(dockWidgetContents, "spinBox_palette_size", 110, 36, 4);
    label_palette_size = place<QLabel>(dockWidgetContents, "label_palette_size", 2, 40, 111, 16);
    checkBox_repeat = place<QCheckBox>(dockWidgetContents, "checkBox_repeat", 4, 55, 144, 17);
    checkBox_color = place<QCheckBox>(dockWidgetContents, "checkBox_color", 4, 69, 156, 17);
    label_exact = place<QLabel>(dockWidgetContents, "label_exact", 0, 87, 91, 16);
    lineEdit_exact = place<QLineEdit>(dockWidgetContents, "lineEdit_exact", 86, 86, 71, 20);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

// The context "ColorSizeControl" and the English source text together form the lookup key.
// Changing either without updating the translations makes the English text appear.
void ColorSizeControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("ColorSizeControl", "Color size control"));
    checkBox_exact->setText(QCoreApplication::translate("ColorSizeControl", "Use exact value"));
    label_func_size->setText(QCoreApplication::translate("ColorSizeControl", "Function size"));
    label_palette_size->setText(QCoreApplication::translate("ColorSizeControl", "Palette size"));
    checkBox_repeat->setText(QCoreApplication::translate("ColorSizeControl", "Repeat colors"));
    checkBox_color->setText(QCoreApplication::translate("ColorSizeControl", "Lines without colors"));
    label_exact->setText(QCoreApplication::translate("ColorSizeControl", "Isoline value:"));
}

ColorSizeControl::ColorSizeControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view)
{
    ui.setupUi(this);
    // The controls take over the view's current scale before any signal is connected. Connected
    // earlier, the first setValue() would run ChangeView() and write the remaining, still unset
    // controls back over the scale.
    const ColorScale &scale = glWidget->colorScale;
    ui.spinBox_func_size->setValue(scale.colorCount);
    ui.spinBox_palette_size->setValue(scale.paletteSize);
    ui.checkBox_repeat->setChecked(scale.repeatColors != 0);
    ui.checkBox_color->setChecked(scale.linesWithoutColors != 0);
    // valueChanged may be overloaded for int and QString, depending on the Qt version, so the int
    // form is picked explicitly.
    const auto sized = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(ui.spinBox_func_size, sized, this, &ColorSizeControl::ChangeView);
    connect(ui.spinBox_palette_size, sized, this, &ColorSizeControl::ChangeView);
    connect(ui.checkBox_repeat, &QCheckBox::toggled, this, &ColorSizeControl::ChangeView);
    connect(ui.checkBox_color, &QCheckBox::toggled, this, &ColorSizeControl::ChangeView);
    // The typed value takes effect on Enter, not on each keystroke.
    connect(ui.lineEdit_exact, &QLineEdit::returnPressed, this, &ColorSizeControl::ChangeView);
    // Ticking the box does not regenerate the lines; they switch kind at the next ChangeView().
    connect(ui.checkBox_exact, &QCheckBox::toggled, this, &ColorSizeControl::ChangeInterface);
    // ChangeInterface() runs on a toggle and the box starts unticked, so the starting state has to
    // be set by hand.
    ui.label_exact->hide();
    ui.lineEdit_exact->hide();
    show();
}

void ColorSizeControl::ChangeInterface()
{
    const bool exact = ui.checkBox_exact->isChecked();
    ui.label_exact->setVisible(exact);
    ui.lineEdit_exact->setVisible(exact);
}

double ColorSizeControl::exactShare() const
{
    const ModelClass *m = glWidget->models.current();
    float lo = 0, hi = 0;
    // The range of the function the faces show, cell or vertex.
    if (!m || !m->functionRange(m->functionKind, m->currentFunction, lo, hi) || !(lo < hi))
        return 0;
    // Empty or non-numeric text reads as 0 and is then placed in the range like a typed 0.
    const double v = ui.lineEdit_exact->text().toDouble();
    // For a range of 2 to 10, a typed 4 gives (4 - 2) / (10 - 2) = 0.25. The share is not clamped:
    // 12 gives 1.25.
    return (v - double(lo)) / (double(hi) - double(lo));
}

void ColorSizeControl::writeScale()
{
    ColorScale &scale = glWidget->colorScale;
    scale.repeatColors = ui.checkBox_repeat->isChecked() ? 1 : 0;
    // With a palette of 4 and a function size of 12, repeating gives a table of 12 colours;
    // without repeating it has 4, and the function size box is ignored.
    scale.paletteSize = ui.spinBox_palette_size->value();
    // Without repeats one cycle of the palette is the whole table.
    scale.colorCount = scale.repeatColors ? ui.spinBox_func_size->value() : scale.paletteSize;
    scale.linesWithoutColors = ui.checkBox_color->isChecked() ? 1 : 0;
    // The upload makes GL calls, which need this view's context to be current.
    glWidget->makeCurrent();
    scale.build(glWidget->settings.isoline_V, glWidget->settings.grayScaleTexture);
    scale.upload();
}

void ColorSizeControl::ChangeView()
{
    writeScale();
    ModelClass *m = glWidget->models.current();
    // The new table is already in place at this point; without function colours on the faces there
    // are no lines, legend or repaint to bring up to date.
    if (!m || m->faceMode() != faceFunction)
        return;
    if (m->showColorLines()) {
        // One isoline at the typed value replaces the set of lines derived from the colour table.
        if (ui.checkBox_exact->isChecked())
            m->generateIsoLines(exactShare());
        else
            m->generateColorLines(&glWidget->colorScale);
        m->rebuildColoring = true;
        m->sliceI = m->sliceJ = m->sliceK = -1;
        m->buildDisplayLists();
    }
    followGradient();
    glWidget->repaint();
}

// The legend belongs to coloured function display only.
void ColorSizeControl::followGradient()
{
    Orvix *w = glWidget->mainWindow;
    if (!w)
        return;
    const bool colours = glWidget->colorScale.linesWithoutColors == 0;
    // The pointer tells whether the legend exists, so repeated calls neither add a second one nor
    // remove one that is absent.
    if (colours && !w->ui.gradientControl)
        w->addGradientControl();
    else if (!colours && w->ui.gradientControl)
        w->removeGradientControl();
    // Tested afresh, because the calls above may have created or removed the legend.
    if (w->ui.gradientControl)
        glWidget->repaintGradient();
}
