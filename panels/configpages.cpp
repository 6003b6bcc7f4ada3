/*
 * Builds the four preference pages from the view's current settings and describes how their
 * controls map to settings fields. Each constructor reads the settings once to fill its controls;
 * afterwards values move only when a caller passes the pairs returned by the pages to the show and
 * store functions. Join mode, language, isoline width and isoline brightness have no such pair and
 * need their own handling. On the colour page two tables share one row index, so a row's caption,
 * its slot and its colour field must stay in step.
 */
#include "panels/configpages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "panels/configdialog.h"
#include "view/glwidget.h"

void showInt(const IntSetting &b, const ViewSettings &s)
{
    // QSpinBox clamps to its range, so an out-of-range setting changes on a round trip: a
    // pointThickness of 45 in a box limited to 1..30 shows 30, and storeInt then writes 30.
    b.box->setValue(s.*b.field);
}

void storeInt(const IntSetting &b, ViewSettings &s)
{
    s.*b.field = b.box->value();
}

void showBool(const BoolSetting &b, const ViewSettings &s)
{
    const bool value = s.*b.field;
    // A null off marks a check box, which needs only the last line. For a pair going from false to
    // true, Qt ignores the attempt to uncheck the checked button of an exclusive group; checking
    // on afterwards is what releases off.
    if (b.off)
        b.off->setChecked(!value);
    b.on->setChecked(value);
}

void storeBool(const BoolSetting &b, ViewSettings &s)
{
    // Only the on button is read. In a radio pair exclusivity makes off its opposite, and a check
    // box has no off button, so one line serves both forms.
    s.*b.field = b.on->isChecked();
}

namespace {

QString text(const char *source)
{
    // The source text arrives here as a variable, which lupdate cannot extract. That is why the
    // callers wrap their literals in QT_TRANSLATE_NOOP with the context "QWidget", the same one
    // this lookup uses.
    return QWidget::tr(source);
}

QGroupBox *group(const char *title, QLayout *layout)
{
    auto *box = new QGroupBox(text(title));
    // Installing the layout makes the box the parent of the widgets in it, which were created
    // without one. Radio buttons are exclusive among siblings, so this also confines each choice
    // to its own group box.
    box->setLayout(layout);
    return box;
}

QSpinBox *spinRow(QGridLayout *grid, const char *label, int lo, int hi, int value)
{
    // A new QGridLayout already counts one row, so the first call uses row 1 and leaves row 0
    // empty; each later call takes the next row below.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(text(label)), row, 0);
    auto *box = new QSpinBox;
    // The range is set before the value, so the value is clamped to lo..hi rather than to the
    // default range of 0..99. A stored thickness of 0 in a 1..30 box starts as 1.
    box->setRange(lo, hi);
    box->setSingleStep(1);
    box->setValue(value);
    grid->addWidget(box, row, 1);
    return box;
}

// Button can be any widget type constructible from a QString. The new button has no parent until
// its layout is installed in a group box, which then owns it.
template <typename Button>
Button *addButton(QBoxLayout *layout, const char *label)
{
    auto *button = new Button(text(label));
    layout->addWidget(button);
    return button;
}

// A group of two radio buttons for a switch, the one for true on top unless
// falseFirst; the button of the current value is checked.
QGroupBox *radioPair(const char *title, const char *onText, const char *offText, bool value, QRadioButton *&on,
                     QRadioButton *&off, bool falseFirst = false)
{
    auto *layout = new QVBoxLayout;
    on = new QRadioButton(text(onText));
    off = new QRadioButton(text(offText));
    // falseFirst changes only the order on screen. on still stands for true, so the bindings
    // returned by the pages do not depend on which button is on top.
    layout->addWidget(falseFirst ? off : on);
    layout->addWidget(falseFirst ? on : off);
    (value ? on : off)->setChecked(true);
    return group(title, layout);
}

QCheckBox *checkBox(QBoxLayout *layout, const char *label, bool value)
{
    auto *box = addButton<QCheckBox>(layout, label);
    box->setChecked(value);
    return box;
}

}  // namespace

// ---- Draw ------------------------------------------------------------------

ConfigurationPage::ConfigurationPage(GLWidget *view, QWidget *parent) : QWidget(parent), glWidget(view)
{
    // The reference is used just for starting values. No control here is connected to the
    // settings, so edits stay in the widgets until something reads them back.
    const ViewSettings &s = view->settings;
    auto *thickness = new QGridLayout;
    pointThicknessBox = spinRow(thickness, QT_TRANSLATE_NOOP("QWidget", "Points thickness:"), 1, 30, s.pointThickness);
    selPointThicknessBox =
        spinRow(thickness, QT_TRANSLATE_NOOP("QWidget", "Selected points thickness:"), 1, 30, s.selPointThickness);
    lineThicknessBox = spinRow(thickness, QT_TRANSLATE_NOOP("QWidget", "Edges thickness:"), 1, 20, s.lineThickness);
    boundLineThicknessBox =
        spinRow(thickness, QT_TRANSLATE_NOOP("QWidget", "Boundary edges thickness:"), 1, 20, s.boundLineThickness);
    axisThicknessBox = spinRow(thickness, QT_TRANSLATE_NOOP("QWidget", "Axis thickness:"), 1, 20, s.axisThickness);
    isolineWidthBox = spinRow(thickness, QT_TRANSLATE_NOOP("QWidget", "Isolines width:"), 1, 10, s.isoline_width);

    auto *isolines = new QGridLayout;
    isolines->addWidget(new QLabel(text(QT_TRANSLATE_NOOP("QWidget", "Isolines brightness:"))), 0, 0);
    isolineBrightnessBox = new QDoubleSpinBox;
    isolineBrightnessBox->setRange(0, 1.0);
    isolineBrightnessBox->setSingleStep(0.01);
    // The box keeps its default of two decimals, matching the step of 0.01, so a finer value is
    // rounded: 0.537 becomes 0.54, and that is what reading the box returns.
    isolineBrightnessBox->setValue(s.isoline_V);
    isolines->addWidget(isolineBrightnessBox, 0, 1);

    auto *layout = new QVBoxLayout;
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "The thickness"), thickness));
    layout->addWidget(radioPair(QT_TRANSLATE_NOOP("QWidget", "Draw settings"),
                                QT_TRANSLATE_NOOP("QWidget", "Draw all points"),
                                QT_TRANSLATE_NOOP("QWidget", "Draw visible points"), s.drawAllPoints,
                                drawAllPointsButton, drawVisiblePointsButton));
    layout->addWidget(radioPair(QT_TRANSLATE_NOOP("QWidget", "Shading settings"),
                                QT_TRANSLATE_NOOP("QWidget", "Phong shading (normals for vertices)"),
                                QT_TRANSLATE_NOOP("QWidget", "Gouraud shading (normals for faces)"), s.shade_type,
                                phongButton, gouraudButton));
    layout->addWidget(radioPair(QT_TRANSLATE_NOOP("QWidget", "Isolines colors"),
                                QT_TRANSLATE_NOOP("QWidget", "Draw isolines with function colors"),
                                QT_TRANSLATE_NOOP("QWidget", "Draw isolines with colid color"), s.func_isolines,
                                functionColorIsolinesButton, solidColorIsolinesButton));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Isolines settings"), isolines));
    // The stretch takes the spare height, so the groups stay together at the top when the dialog
    // is taller than this page needs.
    layout->addStretch(1);
    setLayout(layout);
}

QList<IntSetting> ConfigurationPage::thicknesses() const
{
    // The entries are plain pointers to this page's widgets, so a returned list may be used only
    // while the page exists. Each box must be paired with the field its constructor value came
    // from, or a show and store would mix up two settings.
    return {{pointThicknessBox, &ViewSettings::pointThickness},
            {selPointThicknessBox, &ViewSettings::selPointThickness},
            {lineThicknessBox, &ViewSettings::lineThickness},
            {boundLineThicknessBox, &ViewSettings::boundLineThickness},
            {axisThicknessBox, &ViewSettings::axisThickness}};
}

QList<BoolSetting> ConfigurationPage::switches() const
{
    // The order inside an entry is true button, false button, field. Swapping the two buttons
    // would invert the setting both when shown and when stored.
    return {{drawAllPointsButton, drawVisiblePointsButton, &ViewSettings::drawAllPoints},
            {phongButton, gouraudButton, &ViewSettings::shade_type}};
}

BoolSetting ConfigurationPage::isolineColors() const
{
    return {functionColorIsolinesButton, solidColorIsolinesButton, &ViewSettings::func_isolines};
}

// ---- Selection -------------------------------------------------------------

SelectionPage::SelectionPage(GLWidget *view, QWidget *parent) : QWidget(parent), glWidget(view)
{
    const ViewSettings &s = view->settings;
    auto *layout = new QVBoxLayout;
    // The final true puts the "all" choice on top although it stands for false. With selActiveMat
    // true, the lower button, "Select active material", is the one checked.
    layout->addWidget(radioPair(QT_TRANSLATE_NOOP("QWidget", "By material selection"),
                                QT_TRANSLATE_NOOP("QWidget", "Select active material"),
                                QT_TRANSLATE_NOOP("QWidget", "Select all materials"), s.selActiveMat,
                                selectActiveMaterialButton, selectAllMaterialsButton, true));
    layout->addWidget(radioPair(QT_TRANSLATE_NOOP("QWidget", "By points selection"),
                                QT_TRANSLATE_NOOP("QWidget", "Select triangle, if all points are selected"),
                                QT_TRANSLATE_NOOP("QWidget", "Select triangle, if any point is selected"),
                                s.selAllPoints, allPointsButton, anyPointButton));
    layout->addWidget(radioPair(QT_TRANSLATE_NOOP("QWidget", "By visible selection"),
                                QT_TRANSLATE_NOOP("QWidget", "Select visible primitives"),
                                QT_TRANSLATE_NOOP("QWidget", "Select all primitives"), s.selVisiblePrims,
                                visiblePrimitivesButton, allPrimitivesButton, true));
    auto *neighbours = new QVBoxLayout;
    neighboursOnFlyBox = checkBox(neighbours, QT_TRANSLATE_NOOP("QWidget", "Finding neighbours on fly"), s.neighOnFly);
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Neighbours faces"), neighbours));
    layout->addStretch(1);
    setLayout(layout);
}

QList<BoolSetting> SelectionPage::switches() const
{
    // The true button comes first here even where the page shows it second, as for materials and
    // visible primitives. The neighbours entry has no off button because it is a check box.
    return {{selectActiveMaterialButton, selectAllMaterialsButton, &ViewSettings::selActiveMat},
            {allPointsButton, anyPointButton, &ViewSettings::selAllPoints},
            {visiblePrimitivesButton, allPrimitivesButton, &ViewSettings::selVisiblePrims},
            {neighboursOnFlyBox, nullptr, &ViewSettings::neighOnFly}};
}

// ---- Settings --------------------------------------------------------------

SettingsPage::SettingsPage(GLWidget *view, QWidget *parent) : QWidget(parent), glWidget(view)
{
    const ViewSettings &s = view->settings;

    auto *saving = new QVBoxLayout;
    saveColorAsMatBox =
        checkBox(saving, QT_TRANSLATE_NOOP("QWidget", "Save color as material (if possible)"), s.saveColorAsMat);
    saveMatInOffBox =
        checkBox(saving, QT_TRANSLATE_NOOP("QWidget", "Save material in OFF (if possible)"), s.saveMatInOFF);
    bspBox = checkBox(saving, QT_TRANSLATE_NOOP("QWidget", "Use BSP-sort"), s.isBSPenable);

    auto *join = new QVBoxLayout;
    // The array index is the stored join value: 0 for one zone with material numbers kept, 1 for
    // one zone with unique numbers, 2 for several zones. Reordering the buttons without remapping
    // would change the meaning of existing settings.
    joinButtons[0] = addButton<QRadioButton>(
        join, QT_TRANSLATE_NOOP("QWidget", "Join models in one zone without change material numbers"));
    joinButtons[1] = addButton<QRadioButton>(
        join, QT_TRANSLATE_NOOP("QWidget", "Join models in one zone with unique material numbers"));
    joinButtons[2] = addButton<QRadioButton>(
        join, QT_TRANSLATE_NOOP("QWidget", "Join models in several zone without change material numbers"));
    // This has to follow the creation of all three buttons, since showJoin touches each of them.
    // They have no common parent yet and so are not exclusive, but new buttons start unchecked and
    // only one gets checked here.
    showJoin(s.join);

    auto *open = new QVBoxLayout;
    onlyLastModelBox = checkBox(open, QT_TRANSLATE_NOOP("QWidget", "Show only last model"), s.visOnlyOneModel);
    onlyLastModelBox->setToolTip(text(QT_TRANSLATE_NOOP("QWidget", "Hide opened models (when opening new one)")));
    scaleToScreenBox = checkBox(open, QT_TRANSLATE_NOOP("QWidget", "Scale all models to screen"), s.scaleToScreen);
    autocenterBox = checkBox(open, QT_TRANSLATE_NOOP("QWidget", "Autocentering opening model"), s.autocenter);
    materialsAsCellFunctionsBox =
        checkBox(open, QT_TRANSLATE_NOOP("QWidget", "Load materials as cell functions"), s.loadAsCellFunc);
    copyTransformBox = checkBox(open, QT_TRANSLATE_NOOP("QWidget", "Copy transform matrix"), s.tmatrix);

    auto *printing = new QHBoxLayout;
    printing->addWidget(new QLabel(text(QT_TRANSLATE_NOOP("QWidget", "Printing quality:"))));
    printingQualityBox = new QSpinBox;
    // A stored quality outside 1..64 is pulled to the nearer end by setValue below, so 0 shows as
    // 1 and 100 as 64.
    printingQualityBox->setRange(1, 64);
    printingQualityBox->setSingleStep(1);
    printingQualityBox->setValue(s.printingQuality);
    printing->addWidget(printingQualityBox);

    auto *intersection = new QHBoxLayout;
    onlyIntersectPlaneBox =
        checkBox(intersection, QT_TRANSLATE_NOOP("QWidget", "Construct only intersection plane"), s.onlyIntersectPlane);

    auto *language = new QHBoxLayout;
    language->addWidget(new QLabel(text(QT_TRANSLATE_NOOP("QWidget", "Interface language:"))));
    languageBox = new QComboBox;
    // The language names are written in their own language.
    languageBox->addItem(QStringLiteral("English"));
    // The position in the list is the language number, 0 for English and 1 for Russian, so a new
    // language belongs at the end to keep stored numbers valid.
    languageBox->addItem(QStringLiteral("Русский"));
    // The entries must exist before this call. An index outside the list leaves the box with
    // nothing selected and a current index of -1.
    languageBox->setCurrentIndex(s.language);
    language->addWidget(languageBox);

    // The groups appear in the order they are added here, which differs from the order in which
    // they were built above.
    auto *layout = new QVBoxLayout;
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Printing settings"), printing));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Open settings"), open));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Saving settings"), saving));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Intersection settings"), intersection));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Join settings"), join));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Language settings"), language));
    layout->addStretch(1);
    setLayout(layout);
}

QList<BoolSetting> SettingsPage::switches() const
{
    // Only the page's bool settings are listed, all of them check boxes and so without an off
    // button. Printing quality, join mode and language have to be moved separately.
    return {{saveColorAsMatBox, nullptr, &ViewSettings::saveColorAsMat},
            {saveMatInOffBox, nullptr, &ViewSettings::saveMatInOFF},
            {bspBox, nullptr, &ViewSettings::isBSPenable},
            {onlyLastModelBox, nullptr, &ViewSettings::visOnlyOneModel},
            {scaleToScreenBox, nullptr, &ViewSettings::scaleToScreen},
            {autocenterBox, nullptr, &ViewSettings::autocenter},
            {materialsAsCellFunctionsBox, nullptr, &ViewSettings::loadAsCellFunc},
            {copyTransformBox, nullptr, &ViewSettings::tmatrix},
            {onlyIntersectPlaneBox, nullptr, &ViewSettings::onlyIntersectPlane}};
}

IntSetting SettingsPage::printingQuality() const
{
    // Returned as a binding rather than a number, so the same pair works with showInt to fill the
    // box and with storeInt to read it.
    return {printingQualityBox, &ViewSettings::printingQuality};
}

int SettingsPage::join() const
{
    if (joinButtons[0]->isChecked())
        return 0;
    // The third button is not tested: 2 is the answer when neither of the first two is checked,
    // which also covers the case of no checked button.
    return joinButtons[1]->isChecked() ? 1 : 2;
}

void SettingsPage::showJoin(int value)
{
    // Once the buttons share a group box, Qt refuses to uncheck the one that is checked. Going
    // from 2 to 0, the third button stays checked through this loop and is released when the first
    // is checked below.
    for (QRadioButton *b : joinButtons)
        b->setChecked(false);
    // The index is forced into 0..2 so it cannot leave the array. A value of 7 or -1 selects the
    // third button, and join() then gives back 2, not the original number.
    joinButtons[value == 0 || value == 1 ? value : 2]->setChecked(true);
}

// ---- Colors ----------------------------------------------------------------

QString ColorSettings::*const ColorsPage::rowFields[ColorsPage::rowCount] = {
    &ColorSettings::points,     &ColorSettings::edges,          &ColorSettings::background,
    &ColorSettings::frontFaces, &ColorSettings::backFaces,      &ColorSettings::boundaryEdges,
    &ColorSettings::selection,  &ColorSettings::selectionEdges, &ColorSettings::axis,
    &ColorSettings::clipPlane,  &ColorSettings::pointCell,      &ColorSettings::isolines,
};

namespace {

// Row i here and entry i of rowFields describe the same colour. Row 8, for example, is "Axis" with
// changeAxisColor and matches ColorSettings::axis. A new colour needs an entry at the same place
// in both tables and a larger rowCount; a missing entry would be zero-filled, leaving null
// pointers.
const struct {
    // Kept as untranslated source text, because this table is set up independently of any page;
    // the constructor translates it when it creates the caption.
    const char *name;
    void (ConfigDialog::*pick)();
} colorRows[ColorsPage::rowCount] = {
    {QT_TRANSLATE_NOOP("QWidget", "Points"), &ConfigDialog::changePointsColor},
    {QT_TRANSLATE_NOOP("QWidget", "Edges"), &ConfigDialog::changeLinesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Background"), &ConfigDialog::changeBackgroundColor},
    {QT_TRANSLATE_NOOP("QWidget", "Front faces"), &ConfigDialog::changeFrontFacesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Back faces"), &ConfigDialog::changeBackFacesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Boundary edges"), &ConfigDialog::changeBoundaryEdgesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Selected primitives"), &ConfigDialog::changeSelectionColor},
    {QT_TRANSLATE_NOOP("QWidget", "Selected edges"), &ConfigDialog::changeSelectionEdgesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Axis"), &ConfigDialog::changeAxisColor},
    {QT_TRANSLATE_NOOP("QWidget", "Clipping plane"), &ConfigDialog::changeClipPlaneColor},
    {QT_TRANSLATE_NOOP("QWidget", "Points and Cells numbers"), &ConfigDialog::changePointCellNumbersColor},
    {QT_TRANSLATE_NOOP("QWidget", "Isolines"), &ConfigDialog::changeIsolinesColor},
};

}  // namespace

// The dialog serves as parent and as receiver of the row buttons' clicks, so this page takes a
// ConfigDialog where the other pages accept a plain QWidget.
ColorsPage::ColorsPage(GLWidget *view, ConfigDialog *dialog) : QWidget(dialog), glWidget(view)
{
    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 160);
    // The colour labels in this column start empty, so without a minimum width the column could
    // shrink to almost nothing.
    grid->setColumnMinimumWidth(1, 160);
    for (int row = 0; row < rowCount; ++row) {
        grid->addWidget(new QLabel(text(colorRows[row].name)), row, 0);
        // The label gets no text here; unlike the grey scale box below, the colour rows are not
        // filled from the settings by this constructor.
        colorLabels[row] = new QLabel;
        grid->addWidget(colorLabels[row], row, 1);
        auto *button = new QPushButton(QStringLiteral("..."));
        grid->addWidget(button, row, 2);
        // clicked carries a bool, which Qt drops because the slot takes no arguments. The slot is
        // chosen by row from the table, so no button needs to know its own row number.
        connect(button, &QPushButton::clicked, dialog, colorRows[row].pick);
    }
    auto *texture = new QVBoxLayout;
    grayScaleBox =
        checkBox(texture, QT_TRANSLATE_NOOP("QWidget", "Use grey scale texture"), view->settings.grayScaleTexture);

    auto *layout = new QVBoxLayout;
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Colors"), grid));
    layout->addWidget(group(QT_TRANSLATE_NOOP("QWidget", "Texture settings"), texture));
    // The fixed 160 pixels add to the page's minimum height, while the stretch after them absorbs
    // any height beyond that.
    layout->addSpacing(160);
    layout->addStretch(1);
    setLayout(layout);
}
