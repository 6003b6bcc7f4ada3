/*
 * Edits the view's settings on four pages and carries them to the view, its models and the
 * settings file. The page widgets hold pending values: apply_config() copies them into
 * glWidget->settings, rebuilds what depends on them and saves. reload_config() runs the other way,
 * from the main window's stored settings into the view and then, through showSettings(), into the
 * widgets. For colours the label's text is itself the pending value. Both directions end in a
 * redraw, and both store the settings before rebuilding, because the models and the colour table
 * are built from them.
 */
#include "panels/configdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/orvix.h"
#include "app/prompts.h"
#include "model/modelclass.h"
#include "panels/colorsizecontrol.h"
#include "panels/configpages.h"
#include "view/glwidget.h"

namespace {

// Black text on colours with any bright component, white on dark ones.
QString textColorStyle(const QString &name)
{
    // Reads red, green and blue as hex pairs. "#00DD00" has a green of 221, above 127, and gets
    // black text; "#7F7F7F" has 127 three times and gets white.
    for (int at : {1, 3, 5})
        if (name.mid(at, 2).toInt(nullptr, 16) > 127)
            return QStringLiteral(" color: black;");
    return QStringLiteral(" color: white;");
}

}  // namespace

ConfigDialog::ConfigDialog(GLWidget *view) : QDialog(nullptr, Qt::WindowFlags()), glWidget(view)
{
    contentsWidget = new QListWidget;
    contentsWidget->setViewMode(QListView::IconMode);
    contentsWidget->setIconSize(QSize(80, 80));
    contentsWidget->setMovement(QListView::Static);
    contentsWidget->setMaximumWidth(110);
    contentsWidget->setSpacing(12);

    configurationPage = new ConfigurationPage(view);
    selectionPage = new SelectionPage(view);
    settingsPage = new SettingsPage(view);
    colorsPage = new ColorsPage(view, this);
    pagesWidget = new QStackedWidget;
    // The pages must be added in the order of the icons in createIcons(), since changePage() uses
    // the list row directly as the page index.
    pagesWidget->addWidget(configurationPage);
    pagesWidget->addWidget(selectionPage);
    pagesWidget->addWidget(settingsPage);
    pagesWidget->addWidget(colorsPage);
    for (int row = 0; row < ColorsPage::rowCount; ++row)
        setColorLabel(view->settings.colors.*ColorsPage::rowFields[row], colorLabel(row));

    okButton = new QPushButton(QStringLiteral("Ok"));
    cancelButton = new QPushButton(tr("Cancel"));
    applyButton = new QPushButton(tr("Apply"));
    resetButton = new QPushButton(tr("Reset"));
    reloadButton = new QPushButton(tr("Reload"));
    createIcons();
    // Must follow createIcons(), which adds the rows and connects changePage(); before that there
    // is no row 0 to select.
    contentsWidget->setCurrentRow(0);

    connect(resetButton, &QPushButton::clicked, this, &ConfigDialog::reset_config);
    connect(reloadButton, &QPushButton::clicked, this, &ConfigDialog::reload_config);
    connect(okButton, &QPushButton::clicked, this, &ConfigDialog::ok_config);
    // Closing writes nothing to the settings, so pending edits are not stored, but whatever an
    // earlier Apply stored stays in force.
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(applyButton, &QPushButton::clicked, this, &ConfigDialog::apply_config);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->addWidget(contentsWidget);
    horizontalLayout->addWidget(pagesWidget, 1);
    auto *buttonsLayout = new QHBoxLayout;
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(resetButton);
    buttonsLayout->addWidget(reloadButton);
    // The stretches of 1 and 12 share the spare width and push Reset and Reload to the left: of
    // 130 spare pixels, 10 go before them and 120 after.
    buttonsLayout->addStretch(12);
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(applyButton);
    buttonsLayout->addWidget(cancelButton);
    auto *mainLayout = new QVBoxLayout;
    mainLayout->addLayout(horizontalLayout);
    mainLayout->addStretch(1);
    mainLayout->addSpacing(12);
    mainLayout->addLayout(buttonsLayout);
    // The lists, pages and buttons were created without a parent; installing the layout makes them
    // children of the dialog, which then deletes them.
    setLayout(mainLayout);
    setWindowTitle(tr("Config Dialog"));
}

void ConfigDialog::createIcons()
{
    static const struct {
        const char *icon;
        const char *text;
    } pages[] = {
        {":/draw", QT_TR_NOOP("Draw")},
        {":/selection", QT_TR_NOOP("Selection")},
        {":/settings", QT_TR_NOOP("Settings")},
        {":/colors", QT_TR_NOOP("Colors")},
    };
    for (const auto &p : pages) {
        auto *item = new QListWidgetItem(contentsWidget);
        item->setIcon(QIcon(QLatin1String(p.icon)));
        item->setText(tr(p.text));
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    connect(contentsWidget, &QListWidget::currentItemChanged, this, &ConfigDialog::changePage);
}

void ConfigDialog::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The current item can be null when the list loses its selection; the previous one then keeps
    // its page showing.
    QListWidgetItem *item = current ? current : previous;
    if (item)
        pagesWidget->setCurrentIndex(contentsWidget->row(item));
}

QLabel *ConfigDialog::colorLabel(int row) const
{
    return colorsPage->colorLabels[row];
}

// Background and text must change together: the user sees the one, and apply_config() stores the
// other.
void ConfigDialog::setColorLabel(QString colorName, QLabel *label)
{
    label->setStyleSheet(textColorStyle(colorName) + QString("background-color: %1").arg(colorName));
    label->setText(colorName);
}

void ConfigDialog::pickColor(QLabel *label)
{
    const QColor chosen = Prompts::current().color(QColor(label->text()), this);
    // An invalid colour means that none was chosen, and the label keeps its old one.
    if (!chosen.isValid())
        return;
    // name() gives "#rrggbb", the form that ViewSettings::read() accepts when the setting is
    // loaded again.
    const QString name = chosen.name();
    label->setStyleSheet(textColorStyle(name) + QString(" background-color: %1").arg(name));
    label->setText(name);
}

// Rows of the colours page, top to bottom.
void ConfigDialog::changePointsColor() { pickColor(colorLabel(0)); }
// The index must agree with ColorsPage::rowFields: apply_config() stores the text of label 1 in
// the field at row 1, whatever the slot is called.
void ConfigDialog::changeLinesColor() { pickColor(colorLabel(1)); }
void ConfigDialog::changeBackgroundColor() { pickColor(colorLabel(2)); }
void ConfigDialog::changeFrontFacesColor() { pickColor(colorLabel(3)); }
void ConfigDialog::changeBackFacesColor() { pickColor(colorLabel(4)); }
void ConfigDialog::changeBoundaryEdgesColor() { pickColor(colorLabel(5)); }
void ConfigDialog::changeSelectionColor() { pickColor(colorLabel(6)); }
void ConfigDialog::changeSelectionEdgesColor() { pickColor(colorLabel(7)); }
void ConfigDialog::changeAxisColor() { pickColor(colorLabel(8)); }
void ConfigDialog::changeClipPlaneColor() { pickColor(colorLabel(9)); }
void ConfigDialog::changePointCellNumbersColor() { pickColor(colorLabel(10)); }
void ConfigDialog::changeIsolinesColor() { pickColor(colorLabel(11)); }

// Takes the flag as an argument because apply_config() calls it before storing the new value. The
// brightness does come from the settings, so isoline_V must be up to date by then.
void ConfigDialog::applyGrayScale(bool gray)
{
    ViewSettings &s = glWidget->settings;
    glWidget->makeCurrent();
    glWidget->colorScale.build(s.isoline_V, gray);
    glWidget->colorScale.upload();
}

void ConfigDialog::askLanguage()
{
    QMessageBox box(QMessageBox::Information, tr("Attention"), tr("To change language you must restart the program."),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as No. The new language is in the settings by then, so No
    // declines the closing of the window, not the change.
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes && glWidget->topWindow())
        glWidget->topWindow()->close();
}

void ConfigDialog::rebuildModels()
{
    const ViewSettings &s = glWidget->settings;
    glWidget->makeCurrent();
    // Goes through all loaded models, not just the current one. They keep their own copies of
    // these three settings, so a change in the settings alone would not reach them.
    for (int i = 0; i < glWidget->models.count(); ++i) {
        ModelClass *m = glWidget->models.at(i);
        m->drawAllPoints = s.drawAllPoints;
        m->shadeType = s.shade_type;
        m->rebuildColoring = true;
        m->funcIsolines = s.func_isolines;
        m->buildDisplayLists();
    }
}

void ConfigDialog::refreshColorLines(int width, double brightness)
{
    Orvix *w = glWidget->mainWindow;
    if (!w || !w->ui.actionViewColorLines || !w->ui.actionViewColorLines->isChecked())
        return;
    glWidget->settings.isoline_width = width;
    glWidget->colorScale.isolineValue = brightness;
    // The colour size panel does the actual work: ChangeView() rebuilds the table from its own
    // controls and regenerates the lines of the current model.
    if (w->ui.colorSizeControl)
        w->ui.colorSizeControl->ChangeView();
}

void ConfigDialog::apply_config()
{
    ViewSettings &s = glWidget->settings;
    QList<IntSetting> ints = configurationPage->thicknesses();
    ints << settingsPage->printingQuality();
    for (const IntSetting &b : ints)
        storeInt(b, s);
    for (const BoolSetting &b : configurationPage->switches() + selectionPage->switches() + settingsPage->switches())
        storeBool(b, s);
    s.join = settingsPage->join();
    // Stored ahead of applyGrayScale(), which builds the colour table from this field.
    s.isoline_V = float(configurationPage->isolineBrightnessBox->value());

    const bool gray = colorsPage->grayScaleBox->isChecked();
    // Compared with the old setting so that the table is rebuilt here just when the tick changed;
    // the assignment therefore has to come after the test.
    if (gray != s.grayScaleTexture)
        applyGrayScale(gray);
    s.grayScaleTexture = gray;

    for (int row = 0; row < ColorsPage::rowCount; ++row)
        s.colors.*ColorsPage::rowFields[row] = colorLabel(row)->text();
    // Needs the new background colour, so it follows the loop that stores the labels.
    glWidget->reloadBackground();

    const int language = settingsPage->languageBox->currentIndex();
    // The question appears on a real change only, and the new value is stored first, so a second
    // Apply does not ask again.
    if (language != s.language) {
        s.language = language;
        askLanguage();
    }

    // The isoline settings have to be in place before rebuildModels(), which passes settings on to
    // the models and rebuilds their display lists.
    storeBool(configurationPage->isolineColors(), s);
    s.isoline_width = configurationPage->isolineWidthBox->value();
    glWidget->colorScale.isolineValue = configurationPage->isolineBrightnessBox->value();
    rebuildModels();
    refreshColorLines(configurationPage->isolineWidthBox->value(), configurationPage->isolineBrightnessBox->value());

    glWidget->updateGL();
    // Saving comes last, after every field has been stored. A view without a main window keeps the
    // changes in memory.
    if (glWidget->mainWindow)
        glWidget->mainWindow->saveSettings();
}

void ConfigDialog::ok_config()
{
    apply_config();
    close();
}

// The reverse of apply_config(). Isoline width and grey scale join the lists here, while
// apply_config() stores them separately; a setting added to one method needs its counterpart in
// the other.
void ConfigDialog::showSettings()
{
    const ViewSettings &s = glWidget->settings;
    QList<IntSetting> ints = configurationPage->thicknesses();
    ints << settingsPage->printingQuality()
         << IntSetting{configurationPage->isolineWidthBox, &ViewSettings::isoline_width};
    for (const IntSetting &b : ints)
        showInt(b, s);
    configurationPage->isolineBrightnessBox->setValue(s.isoline_V);
    QList<BoolSetting> bools = configurationPage->switches() + selectionPage->switches() + settingsPage->switches();
    bools << configurationPage->isolineColors()
          << BoolSetting{colorsPage->grayScaleBox, nullptr, &ViewSettings::grayScaleTexture};
    for (const BoolSetting &b : bools)
        showBool(b, s);
    settingsPage->showJoin(s.join);
    for (int row = 0; row < ColorsPage::rowCount; ++row)
        setColorLabel(s.colors.*ColorsPage::rowFields[row], colorLabel(row));
}

// The colour lines and the colour table follow the values just read: the
// controls still show the old ones until they are refreshed, and reading the
// file rebuilds the table only when it turns grey.
void ConfigDialog::reload_config()
{
    if (glWidget->mainWindow)
        glWidget->mainWindow->loadSettings(false);
    glWidget->reloadBackground();
    const ViewSettings &s = glWidget->settings;
    applyGrayScale(s.grayScaleTexture);
    rebuildModels();
    // Passes the stored values, not those of the boxes, which hold the old ones until
    // showSettings() runs.
    refreshColorLines(s.isoline_width, s.isoline_V);
    // Overwrites edits that were pending in the pages, even when there is no main window to load
    // from.
    showSettings();
    glWidget->updateGL();
}

void ConfigDialog::reset_config()
{
    // Removing the file changes nothing in the running view; the reload after it does. If the file
    // does not exist, remove() returns false and the reload goes ahead all the same.
    QFile(QDir::homePath() + "/.Orvix/config.ini").remove();
    reload_config();
}
