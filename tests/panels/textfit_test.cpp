// Every text of every side panel and of the preferences dialog fits the
// widget that shows it, in English and in Russian, with the fonts the running
// display really has: a label's, button's, check box's and radio button's
// text, a group title, list and combo entries, and the dock's title.  Each
// panel is measured as laid out and shown in the main window, in each of its
// modes that show other widgets.
//
// With ORVIX_PANEL_SHOTS set to a folder, each measured panel is also saved
// there as a picture, for a person to look at.

#include "functionpanels_fixture.h"
#include "zones_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

#include "panels/colorsizecontrol.h"
#include "panels/configdialog.h"
#include "panels/functioncontrol.h"
#include "panels/gradientcontrol.h"
#include "panels/ijkcontrol.h"
#include "panels/intersectcontrol.h"
#include "panels/isocontrol.h"
#include "panels/materialscontrol.h"
#include "panels/neighbourscontrol.h"
#include "panels/objectscontrol.h"
#include "panels/opacitycontrol.h"
#include "panels/pointcontrol.h"
#include "panels/primitivescontrol.h"
#include "panels/stereo3dcontrol.h"
#include "panels/zonescontrol.h"

namespace orvix::test {
namespace {

// ---- measuring --------------------------------------------------------------

int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// The part of the widget its parents let through, in its own coordinates:
// a child placed wider than its panel is cut at the panel's edge.
QRect shownRect(const QWidget *w)
{
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget *p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        offset += p->pos();
        shown &= p->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// One text that does not fit: what shows it, the pixels it needs and has.
struct Misfit {
    QString where;
    QString text;
    int needed;
    int room;
};

class Measure
{
public:
    QList<Misfit> misfits;

    void widgetTree(QWidget *top)
    {
        if (auto *dock = qobject_cast<QDockWidget *>(top))
            dockTitle(dock);
        for (QWidget *w : top->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(top))
                continue;
            if (auto *label = qobject_cast<QLabel *>(w))
                this->label(label);
            else if (auto *box = qobject_cast<QCheckBox *>(w))
                indicated(box, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
            else if (auto *radio = qobject_cast<QRadioButton *>(w))
                indicated(radio, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing);
            else if (auto *button = qobject_cast<QPushButton *>(w))
                pushButton(button);
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                groupTitle(group);
            else if (auto *list = qobject_cast<QListWidget *>(w))
                listEntries(list);
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                comboEntries(combo);

        }
    }

private:
    void check(const QWidget *w, const QString &text, int needed, int room)
    {
        if (!text.isEmpty() && needed > room)
            misfits.append({w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                      : w->objectName(),
                            text, needed, room});
    }

    // A docked panel's title bar shows its title between the left edge and
    // the float and close buttons.
    void dockTitle(QDockWidget *dock)
    {
        QStyleOptionDockWidget opt;
        opt.initFrom(dock);
        opt.rect = QRect(0, 0, dock->width(), dock->fontMetrics().height() + 8);
        opt.title = dock->windowTitle();
        opt.closable = dock->features().testFlag(QDockWidget::DockWidgetClosable);
        opt.movable = dock->features().testFlag(QDockWidget::DockWidgetMovable);
        opt.floatable = dock->features().testFlag(QDockWidget::DockWidgetFloatable);
        const QRect title = dock->style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &opt, dock);
        check(dock, opt.title, textWidth(dock->fontMetrics(), opt.title), title.width());
    }

    void label(QLabel *l)
    {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            return;
        const int frameIndent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const int indent = l->indent() >= 0 ? l->indent() : frameIndent;
        const int room = shownRect(l).width() - (l->width() - l->contentsRect().width()) - 2 * l->margin() - indent;
        if (l->wordWrap())
            check(l, l->text(), l->heightForWidth(room), l->contentsRect().height());
        else
            check(l, l->text(), textWidth(l->fontMetrics(), l->text()), room);
    }

    // Check boxes and radio buttons: the indicator, the spacing after it and
    // the 4 pixels of label margin the style's own size adds to the text.
    void indicated(QAbstractButton *b, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QStyle *s = b->style();
        const int decoration = s->pixelMetric(indicator, &opt, b) + s->pixelMetric(spacing, &opt, b) + 4;
        check(b, b->text(), textWidth(b->fontMetrics(), b->text()) + decoration, shownRect(b).width());
    }

    // Push buttons: the style's margin and frame around the text, as in the
    // style's size of a button, without its smallest width.
    void pushButton(QPushButton *b)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QStyle *s = b->style();
        int decoration = s->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
                         2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        if (b->autoDefault())
            decoration += 2 * s->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &opt, b);
        if (!b->icon().isNull())
            decoration += b->iconSize().width() + 4;
        check(b, b->text(), textWidth(b->fontMetrics(), b->text()) + decoration, shownRect(b).width());
    }

    // The title sits 8 pixels in from either side of a framed group.
    void groupTitle(QGroupBox *g)
    {
        const int margin = g->isFlat() ? 0 : 2 * 8;
        const QString title = g->title() + QLatin1Char(' ');
        check(g, g->title(), textWidth(g->fontMetrics(), title) + margin, shownRect(g).width());
    }

    // Each entry's text, with the item view's text margins and its icon
    // beside it in a plain list, fits the entry; every entry of an icon list
    // lies inside the view, so it needs no scroll bar.
    void listEntries(QListWidget *list)
    {
        const QStyle *s = list->style();
        const int textMargin = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        const bool icons = list->viewMode() == QListView::IconMode;
        const QRect viewport = list->viewport()->rect();
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem *item = list->item(row);
            const QRect entry = list->visualItemRect(item);
            int needed = textWidth(list->fontMetrics(), item->text()) + textMargin;
            if (!icons && !item->icon().isNull())
                needed += list->iconSize().width() + textMargin;
            check(list, item->text(), needed, (entry & viewport).width());
            if (icons && !viewport.contains(entry))
                misfits.append({QStringLiteral("page list"), item->text() + " (reaches past the list)",
                                entry.right() + 1, viewport.width()});
        }
    }

    // The widest entry, with the combo box's frame and arrow around it.
    void comboEntries(QComboBox *combo)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            const QSize content(textWidth(combo->fontMetrics(), text), combo->fontMetrics().height());
            const QSize needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, content, combo);
            check(combo, text, needed.width(), shownRect(combo).width());
        }
    }


};

// ---- the panels -------------------------------------------------------------

enum class Language { English, Russian };

class TextFitTest;

struct PanelCase {
    const char *name;
    // Opens the panel (or dialog) in its mode and returns what to measure.
    std::function<QWidget *(TextFitTest &)> open;
};

void PrintTo(const PanelCase &c, std::ostream *os)
{
    *os << c.name;
}

void PrintTo(Language l, std::ostream *os)
{
    *os << (l == Language::Russian ? "Russian" : "English");
}

class TextFitTest : public FunctionPanelsFixture, public ::testing::WithParamInterface<std::tuple<PanelCase, Language>>
{
public:
    using FunctionPanelsFixture::add;
    using FunctionPanelsFixture::addGrid;
    using FunctionPanelsFixture::window;

    QTranslator translator;
    std::unique_ptr<ConfigDialog> dialog;

    void TearDown() override
    {
        dialog.reset();
        QCoreApplication::removeTranslator(&translator);
        FunctionPanelsFixture::TearDown();
    }

    MainWindowUi &ui() { return window->ui; }
    Orvix *mainWindow() const { return window; }

    // A panel no command opens, docked as the window docks its panels.
    template <typename Panel>
    Panel *docked()
    {
        auto *p = new Panel(window, view());
        window->addDockWidget(Qt::RightDockWidgetArea, p);
        return p;
    }

    // Two meshes with triangles and a hexahedron each, so every zone and
    // cell type control shows.
    void addTwoMeshes()
    {
        add(modelOf({meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()}, "first", 0),
                     meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()}, "second", 1)}));
    }

    void addTwoGrids()
    {
        add(modelOf({}, {latticeOf(3, 3, 3, 0, "left", 0), latticeOf(3, 3, 3, 4, "right", 1)}));
    }

    // The objects panel the window made before the translation was in.
    void reopenObjects()
    {
        window->removeObjectsControl();
        window->addObjectsControl();
    }

    void addSmallGrid() { addGrid(3); }
    void addBlock() { add(xGrid(4)); }

    // A mesh coloured by its function opens the function, gradient and
    // colour-size panels.
    void functionPanels()
    {
        add(functionMesh(3, {[](const _DREAL3 &p) { return p.x; }}, true));
        colourByFunction();
    }

    QWidget *preferences(int page)
    {
        dialog = std::make_unique<ConfigDialog>(view());
        dialog->contentsWidget->setCurrentRow(page);
        return dialog.get();
    }
};

// A panel the main window opens, after the model that makes it show.
template <typename Panel>
QWidget *opened(TextFitTest &t, void (TextFitTest::*model)(), void (Orvix::*add)(), Panel *MainWindowUi::*field)
{
    (t.*model)();
    Orvix *window = t.mainWindow();
    if (add)
        (window->*add)();
    return window->ui.*field;
}

NeighboursControl *neighbours(TextFitTest &t, void (TextFitTest::*model)(), QRadioButton *NeighboursControlUi::*mode)
{
    (t.*model)();
    auto *p = t.docked<NeighboursControl>();
    (p->ui->*mode)->setChecked(true);
    return p;
}

using T = TextFitTest;
using O = Orvix;
using U = MainWindowUi;
using N = NeighboursControlUi;

const PanelCase panelCases[] = {
    {"Objects", [](T &t) { return opened(t, &T::reopenObjects, nullptr, &U::objectsControl); }},
    {"Materials", [](T &t) { return opened(t, &T::addSmallGrid, &O::addMaterialsControl, &U::materialsControl); }},
    {"Functions", [](T &t) { return opened(t, &T::functionPanels, nullptr, &U::functionControl); }},
    {"Gradient", [](T &t) { return opened(t, &T::functionPanels, nullptr, &U::gradientControl); }},
    {"ColorSize", [](T &t) { return opened(t, &T::functionPanels, nullptr, &U::colorSizeControl); }},
    {"ColorSizeExact",
     [](T &t) {
         QWidget *p = opened(t, &T::functionPanels, nullptr, &U::colorSizeControl);
         t.ui().colorSizeControl->ui.checkBox_exact->setChecked(true);
         return p;
     }},
    {"Intersection", [](T &t) { return opened(t, &T::addSmallGrid, &O::addIntersectControl, &U::intersectControl); }},
    {"Opacity", [](T &t) { return opened(t, &T::addSmallGrid, &O::addOpacityControl, &U::opacityControl); }},
    {"Stereo", [](T &t) { return opened(t, &T::addSmallGrid, &O::addStereo3DControl, &U::stereo3DControl); }},
    {"Isosurfaces", [](T &t) { return opened(t, &T::addBlock, &O::addIsoControl, &U::isoControl); }},
    {"IsosurfaceValues",
     [](T &t) {
         QWidget *p = opened(t, &T::addBlock, &O::addIsoControl, &U::isoControl);
         t.ui().isoControl->ui->checkBox_uniformity->setChecked(false);
         return p;
     }},
    {"Point", [](T &t) { return opened(t, &T::addSmallGrid, &O::addPointControl, &U::pointControl); }},
    {"Zones", [](T &t) -> QWidget * { t.addTwoMeshes(); return t.docked<ZonesControl>(); }},
    {"Slices", [](T &t) -> QWidget * { t.addTwoGrids(); return t.docked<IJKControl>(); }},
    {"Primitives", [](T &t) -> QWidget * { t.addTwoMeshes(); return t.docked<PrimitivesControl>(); }},
    {"NeighboursGrow", [](T &t) -> QWidget * { return neighbours(t, &T::addTwoMeshes, &N::radioButton_grow); }},
    {"NeighboursCell", [](T &t) -> QWidget * { return neighbours(t, &T::addTwoMeshes, &N::radioButton_numbered); }},
    {"NeighboursSetPick", [](T &t) -> QWidget * { return neighbours(t, &T::addTwoMeshes, &N::radioButton_setPick); }},
    {"NeighboursGridCell", [](T &t) -> QWidget * { return neighbours(t, &T::addTwoGrids, &N::radioButton_numbered); }},
    {"PreferencesDraw", [](T &t) { return t.preferences(0); }},
    {"PreferencesSelection", [](T &t) { return t.preferences(1); }},
    {"PreferencesSettings", [](T &t) { return t.preferences(2); }},
    {"PreferencesColors", [](T &t) { return t.preferences(3); }},
};

void saveShot(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("ORVIX_PANEL_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().save(folder + "/" + name + ".png");
}

TEST_P(TextFitTest, EveryTextFitsItsWidget)
{
    const PanelCase &panel = std::get<0>(GetParam());
    const bool russian = std::get<1>(GetParam()) == Language::Russian;
    if (russian) {
        ASSERT_TRUE(translator.load(QStringLiteral(":/ru_translate")));
        QCoreApplication::installTranslator(&translator);
    }
    QWidget *shown = panel.open(*this);
    ASSERT_NE(shown, nullptr);
    shown->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown->window()));
    QCoreApplication::processEvents();

    Measure measure;
    measure.widgetTree(shown);
    for (const Misfit &m : measure.misfits)
        ADD_FAILURE() << panel.name << " / " << m.where.toStdString() << ": \"" << m.text.toStdString() << "\" needs "
                      << m.needed << " px, has " << m.room;
    saveShot(shown, QString::fromLatin1(panel.name) + (russian ? "_ru" : "_en"));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<PanelCase, Language>> &info)
{
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Language::Russian ? "_Russian" : "_English");
}

INSTANTIATE_TEST_SUITE_P(Panels, TextFitTest,
                         ::testing::Combine(::testing::ValuesIn(panelCases),
                                            ::testing::Values(Language::English, Language::Russian)),
                         caseName);

}  // namespace
}  // namespace orvix::test
