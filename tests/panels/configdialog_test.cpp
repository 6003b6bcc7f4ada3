// The preferences dialog on a running window with its home folder in a
// temporary place: every control through the settings block and the file
// into a fresh dialog, reload and reset, the colour labels, the grey colour
// table and the background seen in the frame buffer.

#include "panels_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>

#include <functional>
#include <memory>

#include "panels/configdialog.h"
#include "panels/configpages.h"

namespace orvix::test {
namespace {

using Dialog = std::unique_ptr<ConfigDialog>;

// Gives the tests dialogs over the running view and a direct look into the settings file. A value
// can then be checked in three separate places: the controls of a dialog, the view's settings
// block and the file.
class ConfigDialogTest : public PanelsFixture
{
protected:
    // A new dialog fills its controls from the view's settings, not from the file, so it shows
    // what was last applied or loaded. It is not yet on screen, and the caller owns it.
    Dialog dialog() { return Dialog(new ConfigDialog(view())); }

    // As the preferences command shows it: message boxes then have a window
    // on screen to stand over.
    Dialog shownDialog()
    {
        Dialog d = dialog();
        d->show();
        // An EXPECT, so a window that does not appear is reported while the dialog is still
        // returned to the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }

    QString file() const { return home + "/.Orvix/config.ini"; }

    QVariant stored(const QString &key) const
    {
        // Opened anew for each lookup. A missing key gives an invalid QVariant, which reads as
        // empty text, 0 or false.
        QSettings s(file(), QSettings::IniFormat);
        return s.value(key);
    }

    // The row is an index into the label array and follows the order of colorKeys below.
    static QLabel *colorLabel(const Dialog &d, int row) { return d->colorsPage->colorLabels[row]; }
};

// One control of the dialog: how a person changes it away from the default,
// the key and text that change leaves in the file, and how the control
// shows its value.
struct ControlCase {
    // Group and name with a slash between them, the form in which QSettings takes a key inside a
    // group.
    const char *key;
    std::function<void(ConfigDialog &)> change;
    const char *stored;
    // This may look at another control than the one changed: for drawAllPoints the all-points
    // button is clicked and its partner is seen to go off.
    std::function<QString(ConfigDialog &)> shown;
    const char *shownAfter;
};

// Button states become text so that they compare in the same way as the numbers of the spin boxes.
QString checked(const QAbstractButton *b)
{
    return b->isChecked() ? "on" : "off";
}

// The entries capture accessors and values but no dialog, so one table can change a first dialog
// and then be checked against a second.
std::vector<ControlCase> controlCases()
{
    using D = ConfigDialog;
    auto spin = [](QSpinBox *(*box)(D &), int value) {
        return [box, value](D &d) { box(d)->setValue(value); };
    };
    auto spinText = [](QSpinBox *(*box)(D &)) { return [box](D &d) { return QString::number(box(d)->value()); }; };
    // On a check box click() flips the present state, so the expected texts hold for a dialog that
    // starts from the missing-key defaults, and applying the table twice to one dialog would undo
    // part of it.
    auto click = [](QAbstractButton *(*b)(D &)) { return [b](D &d) { b(d)->click(); }; };
    auto state = [](QAbstractButton *(*b)(D &)) { return [b](D &d) { return checked(b(d)); }; };
// Each macro turns an expression on d into a plain function pointer. BUTTON returns the common
// base class, so check boxes, radio buttons and push buttons go through the same helpers.
#define BOX(expr) +[](D &d) -> QSpinBox * { return expr; }
#define BUTTON(expr) +[](D &d) -> QAbstractButton * { return expr; }
    return {
        {"Config/pointThickness", spin(BOX(d.configurationPage->pointThicknessBox), 7), "7",
         spinText(BOX(d.configurationPage->pointThicknessBox)), "7"},
        {"Config/selPointThickness", spin(BOX(d.configurationPage->selPointThicknessBox), 30), "30",
         spinText(BOX(d.configurationPage->selPointThicknessBox)), "30"},
        {"Config/lineThickness", spin(BOX(d.configurationPage->lineThicknessBox), 2), "2",
         spinText(BOX(d.configurationPage->lineThicknessBox)), "2"},
        {"Config/boundLineThickness", spin(BOX(d.configurationPage->boundLineThicknessBox), 20), "20",
         spinText(BOX(d.configurationPage->boundLineThicknessBox)), "20"},
        {"Config/axisThickness", spin(BOX(d.configurationPage->axisThicknessBox), 5), "5",
         spinText(BOX(d.configurationPage->axisThicknessBox)), "5"},
        {"Config/isoline_width", spin(BOX(d.configurationPage->isolineWidthBox), 9), "9",
         spinText(BOX(d.configurationPage->isolineWidthBox)), "9"},
        {"Config/printingQuality", spin(BOX(d.settingsPage->printingQualityBox), 64), "64",
         spinText(BOX(d.settingsPage->printingQualityBox)), "64"},
        {"Config/isoline_V", [](D &d) { d.configurationPage->isolineBrightnessBox->setValue(0.35); }, "0.35",
         [](D &d) { return QString::number(d.configurationPage->isolineBrightnessBox->value()); }, "0.35"},
        {"Config/drawAllPoints", click(BUTTON(d.configurationPage->drawAllPointsButton)), "true",
         state(BUTTON(d.configurationPage->drawVisiblePointsButton)), "off"},
        {"Config/shade_type", click(BUTTON(d.configurationPage->phongButton)), "true",
         state(BUTTON(d.configurationPage->phongButton)), "on"},
        {"Config/func_isolines", click(BUTTON(d.configurationPage->solidColorIsolinesButton)), "false",
         state(BUTTON(d.configurationPage->functionColorIsolinesButton)), "off"},
        {"Config/selActiveMat", click(BUTTON(d.selectionPage->selectActiveMaterialButton)), "true",
         state(BUTTON(d.selectionPage->selectActiveMaterialButton)), "on"},
        {"Config/selAllPoints", click(BUTTON(d.selectionPage->anyPointButton)), "false",
         state(BUTTON(d.selectionPage->anyPointButton)), "on"},
        {"Config/selVisiblePrims", click(BUTTON(d.selectionPage->allPrimitivesButton)), "false",
         state(BUTTON(d.selectionPage->visiblePrimitivesButton)), "off"},
        {"Config/neighOnFly", click(BUTTON(d.selectionPage->neighboursOnFlyBox)), "true",
         state(BUTTON(d.selectionPage->neighboursOnFlyBox)), "on"},
        {"Config/saveColorAsMat", click(BUTTON(d.settingsPage->saveColorAsMatBox)), "false",
         state(BUTTON(d.settingsPage->saveColorAsMatBox)), "off"},
        {"Config/saveMatInOFF", click(BUTTON(d.settingsPage->saveMatInOffBox)), "false",
         state(BUTTON(d.settingsPage->saveMatInOffBox)), "off"},
        {"Config/isBSPenable", click(BUTTON(d.settingsPage->bspBox)), "false",
         state(BUTTON(d.settingsPage->bspBox)), "off"},
        {"Config/visOnlyOneModel", click(BUTTON(d.settingsPage->onlyLastModelBox)), "true",
         state(BUTTON(d.settingsPage->onlyLastModelBox)), "on"},
        {"Config/scaleToScreen", click(BUTTON(d.settingsPage->scaleToScreenBox)), "false",
         state(BUTTON(d.settingsPage->scaleToScreenBox)), "off"},
        {"Config/autocenter", click(BUTTON(d.settingsPage->autocenterBox)), "false",
         state(BUTTON(d.settingsPage->autocenterBox)), "off"},
        {"Config/loadAsCellFunc", click(BUTTON(d.settingsPage->materialsAsCellFunctionsBox)), "false",
         state(BUTTON(d.settingsPage->materialsAsCellFunctionsBox)), "off"},
        {"Config/tmatrix", click(BUTTON(d.settingsPage->copyTransformBox)), "true",
         state(BUTTON(d.settingsPage->copyTransformBox)), "on"},
        {"Config/onlyIntersectPlane", click(BUTTON(d.settingsPage->onlyIntersectPlaneBox)), "false",
         state(BUTTON(d.settingsPage->onlyIntersectPlaneBox)), "off"},
        {"Config/join", click(BUTTON(d.settingsPage->joinButtons[1])), "1",
         state(BUTTON(d.settingsPage->joinButtons[1])), "on"},
        {"Config/grayScaleTexture", click(BUTTON(d.colorsPage->grayScaleBox)), "true",
         state(BUTTON(d.colorsPage->grayScaleBox)), "on"},
        {"Config/language", [](D &d) { d.settingsPage->languageBox->setCurrentIndex(1); }, "1",
         [](D &d) { return QString::number(d.settingsPage->languageBox->currentIndex()); }, "1"},
    };
#undef BOX
#undef BUTTON
}

// The twelve colour rows, top to bottom, with their keys.
const char *const colorKeys[ColorsPage::rowCount] = {
    "points", "edges", "background", "frontFaces", "backFaces", "boundaryEdges",
    "selection", "selectionEdges", "axis", "clipPlane", "pointCell", "isolines",
};

// A different colour for each row, within 0 to 255 for the twelve rows: row 3 is (35, 197, 9), or
// #23c509. name() writes lower case, as a picked colour is stored.
QString rowColor(int row)
{
    return QColor(10 * row + 5, 200 - row, 3 * row).name();
}

// Sets every control away from its default, and every colour through the
// colour dialog.
void changeEverything(ConfigDialog &d, ScriptedPrompts &prompts)
{
    for (const ControlCase &c : controlCases())
        c.change(d);
    // The order has to match colorKeys and the label rows. A picker in the wrong place would put
    // its colour into another row and fail there.
    void (ConfigDialog::*pickers[ColorsPage::rowCount])() = {
        &ConfigDialog::changePointsColor,         &ConfigDialog::changeLinesColor,
        &ConfigDialog::changeBackgroundColor,     &ConfigDialog::changeFrontFacesColor,
        &ConfigDialog::changeBackFacesColor,      &ConfigDialog::changeBoundaryEdgesColor,
        &ConfigDialog::changeSelectionColor,      &ConfigDialog::changeSelectionEdgesColor,
        &ConfigDialog::changeAxisColor,           &ConfigDialog::changeClipPlaneColor,
        &ConfigDialog::changePointCellNumbersColor, &ConfigDialog::changeIsolinesColor,
    };
    for (int row = 0; row < ColorsPage::rowCount; ++row) {
        // The scripted colour dialog answers with this, so it must be set before the picker runs.
        prompts.colour = QColor(rowColor(row));
        const auto pick = pickers[row];
        (d.*pick)();
    }
}

void expectShown(ConfigDialog &d, const char *when)
{
    // The check runs more than once in a test; the trace tells which stage a failure belongs to.
    SCOPED_TRACE(when);
    for (const ControlCase &c : controlCases())
        EXPECT_EQ(c.shown(d), c.shownAfter) << c.key;
    for (int row = 0; row < ColorsPage::rowCount; ++row)
        EXPECT_EQ(d.colorsPage->colorLabels[row]->text(), rowColor(row)) << colorKeys[row];
}

TEST_F(ConfigDialogTest, EveryControlGoesThroughTheFileIntoAFreshDialog)
{
    {
        Dialog d = shownDialog();
        changeEverything(*d, prompts);
        // The table also changes the language, which raises a question on apply. The answerer has
        // to exist before the click, as the box waits for an answer inside it.
        BoxAnswerer answer(QMessageBox::No);
        d->applyButton->click();
        // One box for the whole set of changes: of these settings the language alone asks.
        EXPECT_EQ(answer.seen.size(), 1);
    }
    EXPECT_TRUE(window->isVisible());
    // The dialog is gone by now, so these values come from the file and not from its controls.
    for (const ControlCase &c : controlCases()) {
        // The brightness is a float; the file may hold it at double precision.
        if (QString(c.stored).contains('.'))
            EXPECT_FLOAT_EQ(stored(c.key).toFloat(), QString(c.stored).toFloat()) << c.key;
        else
            EXPECT_EQ(stored(c.key).toString(), c.stored) << c.key;
    }
    for (int row = 0; row < ColorsPage::rowCount; ++row)
        EXPECT_EQ(stored(QString("Colors/") + colorKeys[row]).toString(), rowColor(row)) << colorKeys[row];

    // No file is read here: the controls must come out right from the settings that the first
    // dialog applied.
    Dialog fresh = dialog();
    expectShown(*fresh, "a fresh dialog over the settings block");

    // The block forgotten, the file read back by the dialog itself.
    view()->settings = ViewSettings();
    // This dialog opens with constructor values, so the reload click alone can account for the
    // changed values below.
    Dialog third = dialog();
    third->reloadButton->click();
    expectShown(*third, "after reload");
    // Reload has to refill the settings block as well as the controls. Row 11 is the isolines
    // colour.
    EXPECT_EQ(view()->settings.pointThickness, 7);
    EXPECT_EQ(view()->settings.colors.isolines, rowColor(11));
}

TEST_F(ConfigDialogTest, ResetDeletesTheFileAndShowsTheDefaults)
{
    {
        Dialog d = shownDialog();
        changeEverything(*d, prompts);
        BoxAnswerer answer(QMessageBox::No);
        d->apply_config();
    }
    // Without this the later check that the file is gone would pass even if it had never been
    // written.
    ASSERT_TRUE(QFile::exists(file()));
    // Opens with the changed values, so the defaults seen below are the work of the reset.
    Dialog d = dialog();
    d->resetButton->click();
    EXPECT_FALSE(QFile::exists(file()));
    const ViewSettings defaults;
    // The texts are taken while this table is built, which has to come after the reset click.
    const struct {
        const char *name;
        QString shown, expected;
    } cases[] = {
        {"points thickness", QString::number(d->configurationPage->pointThicknessBox->value()), "4"},
        {"isolines width", QString::number(d->configurationPage->isolineWidthBox->value()), "1"},
        {"printing quality", QString::number(d->settingsPage->printingQualityBox->value()), "4"},
        {"brightness", QString::number(d->configurationPage->isolineBrightnessBox->value()), "0.8"},
        {"visible points", checked(d->configurationPage->drawVisiblePointsButton), "on"},
        {"function-coloured isolines", checked(d->configurationPage->functionColorIsolinesButton), "on"},
        {"any point selects", checked(d->selectionPage->anyPointButton), "off"},
        // A file without the key selects visible primitives and sorts by BSP.
        {"visible primitives", checked(d->selectionPage->visiblePrimitivesButton), "on"},
        {"BSP sort", checked(d->settingsPage->bspBox), "on"},
        {"first join", checked(d->settingsPage->joinButtons[0]), "on"},
        {"grey scale", checked(d->colorsPage->grayScaleBox), "off"},
        {"front faces", colorLabel(d, 3)->text(), "#0000DD"},
        {"clip plane", colorLabel(d, 9)->text(), "#A0A0A0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.name;
    // changeEverything had turned this on, so reset must also put back the settings block.
    EXPECT_EQ(view()->settings.tmatrix, defaults.tmatrix);
    EXPECT_EQ(view()->settings.colors.background, "#000000");
}

TEST_F(ConfigDialogTest, ColorLabelsTakeTextThatStandsOutFromTheColor)
{
    // One channel at 0x80 or more is enough for black text: #0000FF takes black although its
    // average is 85, while #7F7F7F with an average of 127 takes white. Text that is no colour,
    // empty or #1, takes white.
    const struct {
        const char *color;
        const char *text;
    } cases[] = {
        {"#808080", "black"}, {"#7F7F7F", "white"}, {"#0000FF", "black"}, {"#000000", "white"},
        {"#00DD00", "black"}, {"#7f007f", "white"}, {"", "white"},          {"#1", "white"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.color);
        // Set before the dialog is made, because the labels are filled from the settings at that
        // point.
        view()->settings.colors.points = c.color;
        Dialog d = dialog();
        QLabel *label = colorLabel(d, 0);
        EXPECT_EQ(label->styleSheet(), QString(" color: %1;background-color: %2").arg(c.text, c.color));
        EXPECT_EQ(label->text(), c.color);
    }
}

TEST_F(ConfigDialogTest, PickedColorsAreLowerCaseAndACancelKeepsTheLabel)
{
    view()->settings.colors.edges = "#00DD00";
    Dialog d = dialog();
    QLabel *label = colorLabel(d, 1);
    // An invalid colour is what Qt's colour dialog returns on cancel.
    prompts.colour = QColor();
    d->changeLinesColor();
    EXPECT_EQ(label->text(), "#00DD00");
    // The style made at construction has no space after the semicolon and the one made by a pick
    // has one, so the exact text shows that the cancel did not restyle the label.
    EXPECT_EQ(label->styleSheet(), " color: black;background-color: #00DD00");
    prompts.colour = QColor(Qt::red);
    d->changeLinesColor();
    EXPECT_EQ(label->text(), "#ff0000");
    EXPECT_EQ(label->styleSheet(), " color: black; background-color: #ff0000");
    // Nothing reaches the view before it is applied.
    EXPECT_EQ(view()->settings.colors.edges, "#00DD00");
}

TEST_F(ConfigDialogTest, LanguageChangeAsksOnceAndNoKeepsTheProgramRunning)
{
    Dialog d = shownDialog();
    // Selecting index 1 below counts as a change only if the language in use is 0.
    ASSERT_EQ(view()->settings.language, 0);
    // The one answerer stays in place through the three applies and collects the boxes of them
    // all.
    BoxAnswerer answer(QMessageBox::No);
    // An apply without a language change must not ask.
    d->apply_config();
    EXPECT_TRUE(answer.seen.isEmpty());
    d->settingsPage->languageBox->setCurrentIndex(1);
    d->apply_config();
    // Each box is recorded as its title and text joined by a bar.
    EXPECT_EQ(answer.seen, QStringList{"Attention|To change language you must restart the program."});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stored("Config/language").toInt(), 1);
    // The first change is already in the settings, so the language no longer differs and the
    // question is not repeated.
    d->apply_config();
    EXPECT_EQ(answer.seen.size(), 1);
}

TEST_F(ConfigDialogTest, LanguageChangeWithYesClosesTheWindow)
{
    Dialog d = shownDialog();
    d->settingsPage->languageBox->setCurrentIndex(1);
    // Yes to the restart question closes the main window; the setting above is the same one that
    // No leaves running.
    BoxAnswerer answer(QMessageBox::Yes);
    d->apply_config();
    EXPECT_EQ(answer.seen.size(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConfigDialogTest, AnUnknownJoinValueChecksTheThirdButtonAndIsStoredAsTwo)
{
    // The language stays at 0, so the apply below raises no question and needs no answerer.
    writeSettings("[Config]\nlanguage=0\njoin=5\n[Window]\nMaximized=false\n");
    window->loadSettings(false);
    Dialog d = dialog();
    EXPECT_TRUE(d->settingsPage->joinButtons[2]->isChecked());
    EXPECT_FALSE(d->settingsPage->joinButtons[0]->isChecked());
    // Applying writes the index of the checked button, so the 5 in the file is replaced by 2.
    d->apply_config();
    EXPECT_EQ(view()->settings.join, 2);
    EXPECT_EQ(stored("Config/join").toInt(), 2);
}

// Entry 0 of the colour table is blue in colour and white in grey.
TEST_F(ConfigDialogTest, GreyScaleRebuildsTheColourTableBothWays)
{
    // Fetches the table from the view at each call, so a rebuilt table is seen. The first three
    // bytes are the red, green and blue of entry 0.
    auto first = [this] {
        const unsigned char *t = view()->colorScale.table;
        return QColor(t[0], t[1], t[2]).name();
    };
    ASSERT_EQ(first(), "#0000e5");
    Dialog d = dialog();
    // Checking the box is not enough by itself; the table is compared after the apply.
    d->colorsPage->grayScaleBox->setChecked(true);
    d->apply_config();
    EXPECT_EQ(first(), "#ffffff");
    d->colorsPage->grayScaleBox->setChecked(false);
    d->apply_config();
    EXPECT_EQ(first(), "#0000e5");

    // Grey in the file, then colour in the file: reload follows both.
    d->colorsPage->grayScaleBox->setChecked(true);
    d->apply_config();
    // Controls, settings and table are all grey at this point, and the file alone says colour.
    writeSettings("[Config]\nlanguage=0\ngrayScaleTexture=false\n[Window]\nMaximized=false\n");
    d->reload_config();
    // Reload must rebuild the table too; updating just the check box would leave the old greys in
    // use.
    EXPECT_EQ(first(), "#0000e5");
    EXPECT_FALSE(d->colorsPage->grayScaleBox->isChecked());
}

TEST_F(ConfigDialogTest, TheAppliedBackgroundIsWhatTheViewClearsTo)
{
    Dialog d = dialog();
    prompts.colour = QColor(0x20, 0xc0, 0x60);
    d->changeBackgroundColor();
    d->apply_config();
    EXPECT_EQ(view()->settings.colors.background, "#20c060");
    // Reads real pixels, so the colour is followed past the settings into what is drawn.
    const QImage frame = view()->grabFrameBuffer();
    ASSERT_FALSE(frame.isNull());
    const QColor seen = frame.pixelColor(3, 3);
    // One step of tolerance for rounding between the colour's floating point form and 8-bit
    // channels.
    EXPECT_NEAR(seen.red(), 0x20, 1);
    EXPECT_NEAR(seen.green(), 0xc0, 1);
    EXPECT_NEAR(seen.blue(), 0x60, 1);
}

// With colour lines on, the line width and brightness are the ones just
// read from the file, not the ones the controls showed before.
TEST_F(ConfigDialogTest, ReloadAndResetTakeTheColorLineValuesJustRead)
{
    window->ui.actionViewColorLines->setChecked(true);
    Dialog d = dialog();
    // These values are left in the controls without an apply. If reload took the line values from
    // the controls before refreshing them, 6 and 0.1 would win over the 3 and 0.3 of the file.
    d->configurationPage->isolineWidthBox->setValue(6);
    d->configurationPage->isolineBrightnessBox->setValue(0.1);
    writeSettings("[Config]\nlanguage=0\nisoline_width=3\nisoline_V=0.3\n[Window]\nMaximized=false\n");
    d->reload_config();
    EXPECT_EQ(view()->settings.isoline_width, 3);
    // The colour scale holds its own brightness, apart from the settings, so it is checked
    // separately.
    EXPECT_FLOAT_EQ(float(view()->colorScale.isolineValue), 0.3f);
    EXPECT_EQ(d->configurationPage->isolineWidthBox->value(), 3);

    // The same trap for reset, which must end with the defaults 1 and 0.8 and not with the 6 still
    // in the control.
    d->configurationPage->isolineWidthBox->setValue(6);
    d->reset_config();
    EXPECT_EQ(view()->settings.isoline_width, 1);
    EXPECT_FLOAT_EQ(float(view()->colorScale.isolineValue), 0.8f);
}

TEST_F(ConfigDialogTest, ApplyPushesTheSwitchesIntoEveryModel)
{
    ModelClass *m = addGrid(2);
    Dialog d = dialog();
    // These three choices differ from the defaults, so the flags below must have been pushed by
    // the apply.
    d->configurationPage->drawAllPointsButton->setChecked(true);
    d->configurationPage->phongButton->setChecked(true);
    d->configurationPage->solidColorIsolinesButton->setChecked(true);
    d->apply_config();
    // The scene model is checked beside the added grid, since it has to receive the switches as
    // well.
    for (ModelClass *each : {view()->models.scene(), m}) {
        EXPECT_TRUE(each->drawAllPoints);
        EXPECT_TRUE(each->shadeType);
        EXPECT_FALSE(each->funcIsolines);
    }
}

TEST_F(ConfigDialogTest, CancelAndClosingApplyNothing)
{
    // Must match byte for byte the file the fixture starts with. Comparing the whole text also
    // catches a save of unchanged values, which would add keys.
    const QByteArray before = "[Config]\nlanguage=0\n[Window]\nMaximized=false\n";
    Dialog d = dialog();
    d->show();
    d->configurationPage->pointThicknessBox->setValue(11);
    d->cancelButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(view()->settings.pointThickness, 4);
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ConfigDialogTest, OkAppliesAndCloses)
{
    Dialog d = dialog();
    // Shown first, so that being invisible after the click means that the button closed it.
    d->show();
    d->configurationPage->pointThicknessBox->setValue(11);
    d->okButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(view()->settings.pointThickness, 11);
    EXPECT_EQ(stored("Config/pointThickness").toInt(), 11);
}

TEST_F(ConfigDialogTest, TheIconColumnChoosesThePage)
{
    Dialog d = dialog();
    // Stops here on a wrong count, because item(row) gives null for a row that does not exist and
    // the loop uses the result.
    ASSERT_EQ(d->contentsWidget->count(), 4);
    const char *names[] = {"Draw", "Selection", "Settings", "Colors"};
    QWidget *pages[] = {d->configurationPage, d->selectionPage, d->settingsPage, d->colorsPage};
    // No row follows itself, so a page left over from the step before would fail the comparison.
    for (int row : {2, 0, 3, 1}) {
        d->contentsWidget->setCurrentRow(row);
        EXPECT_EQ(d->contentsWidget->item(row)->text(), names[row]);
        EXPECT_EQ(d->pagesWidget->currentWidget(), pages[row]);
    }
    EXPECT_EQ(d->windowTitle(), "Config Dialog");
}

}  // namespace
}  // namespace orvix::test
