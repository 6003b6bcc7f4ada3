// The function, gradient and colour-size panels on a running window: the
// range filter and its bounds, the choice of function, the legend as painted
// and the colour table the colour-size panel writes.

#include "functionpanels_fixture.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSignalSpy>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "panels/colorsizecontrol.h"
#include "panels/functioncontrol.h"
#include "panels/gradientcontrol.h"
#include "common/casename.h"

namespace orvix::test {
namespace {

double xOf(const _DREAL3 &p)
{
    return p.x;
}

class FunctionPanelTest : public FunctionPanelsFixture
{
protected:
    FunctionControlUi *form() { return window->ui.functionControl->ui; }

    void typeRange(const QString &min, const QString &max)
    {
        form()->checkBox_all->setChecked(false);
        form()->lineEdit_min->setText(min);
        form()->lineEdit_max->setText(max);
        QTest::mouseClick(form()->pushButton, Qt::LeftButton);
    }
};

// MIN and MAX typed over a function ranging 0 .. 10 and what the panel
// filters by.
struct RangeCase {
    const char *min, *max;
    const char *boundMin, *boundMax;
};

class RangeBoundsTest : public FunctionPanelTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(RangeBoundsTest, TypedRangeIsBroughtIntoTheFunctionRange)
{
    const RangeCase c = GetParam();
    add(functionMesh(10, {xOf}));
    colourByFunction();
    ASSERT_NE(window->ui.functionControl, nullptr);
    typeRange(c.min, c.max);
    EXPECT_EQ(form()->lineEdit_min->text(), QString(c.boundMin));
    EXPECT_EQ(form()->lineEdit_max->text(), QString(c.boundMax));
}

INSTANTIATE_TEST_SUITE_P(Bounds, RangeBoundsTest,
                         ::testing::Values(RangeCase{"5", "1", "1", "5"},      // exchanged
                                           RangeCase{"11", "5", "0", "5"},     // MIN above: the minimum
                                           RangeCase{"5", "-1", "5", "10"},    // MAX below: the maximum
                                           RangeCase{"-3", "20", "0", "10"},   // both clipped
                                           RangeCase{"abc", "4", "0", "4"}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.min, "to", c.max, "gives", c.boundMin, c.boundMax);
    });  // text reads as 0

TEST_F(FunctionPanelTest, TypedRangeHidesTheCellsOutsideIt)
{
    ModelClass *m = add(functionMesh(10, {xOf}));
    colourByFunction();
    typeRange("2", "5");
    // A quadrilateral stays when all its corners lie in 2 .. 5: columns 2, 3, 4.
    EXPECT_EQ(visibleQuadCount(m), 3 * 10);
    EXPECT_EQ(view()->models.count(), 2);
}

// Typed bounds equal to values of the data, which are tenths: a cell whose
// value lies on a bound is kept.  Over 10 x 10 quadrilaterals the vertex
// function is x / 10 (a column stays when both its sides are in range), the
// cell function the cell number / 10.
struct TypedBoundCase {
    bool cells;
    const char *min, *max;
    int kept;
};

void PrintTo(const TypedBoundCase &c, std::ostream *os)
{
    *os << (c.cells ? "cells " : "vertices ") << c.min << ".." << c.max;
}

class TypedBoundTest : public FunctionPanelTest, public ::testing::WithParamInterface<TypedBoundCase>
{
};

TEST_P(TypedBoundTest, CellsOnATypedBoundAreKept)
{
    const TypedBoundCase c = GetParam();
    ModelClass *m = functionMesh(10, {[](const _DREAL3 &p) { return p.x / 10; }}, c.cells);
    if (c.cells) {
        for (int cell = 0; cell < 100; ++cell)
            m->meshes.at(0)->cellFunctions[4][2 * cell] = cell / 10.0;
        m->functionKind = funcCell;
    }
    add(m);
    colourByFunction();
    ASSERT_NE(window->ui.functionControl, nullptr);
    typeRange(c.min, c.max);
    EXPECT_EQ(form()->lineEdit_min->text(), QString(c.min));
    EXPECT_EQ(form()->lineEdit_max->text(), QString(c.max));
    EXPECT_EQ(visibleQuadCount(m), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Tenths, TypedBoundTest,
                         ::testing::Values(TypedBoundCase{false, "0.1", "0.7", 60},  // columns 1 .. 6
                                           TypedBoundCase{false, "0.3", "0.6", 30},
                                           TypedBoundCase{false, "0.2", "0.9", 70},
                                           TypedBoundCase{false, "0.4", "0.5", 10},
                                           TypedBoundCase{true, "0.1", "0.7", 7},    // cells 1 .. 7
                                           TypedBoundCase{true, "0.3", "6.9", 67}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.cells ? "cells" : "vertices", c.min, "to", c.max);
    });

// The range ends of this function have more digits than the fields show:
// "All" must still keep the cells at both ends.
TEST_F(FunctionPanelTest, AllShowsEveryCellAgainAtRangeEndsWithManyDigits)
{
    ModelClass *m = add(functionMesh(4, {[](const _DREAL3 &p) { return 0.123456789 + p.x * 1.000000123; }}));
    colourByFunction();
    typeRange("1", "3");
    ASSERT_LT(visibleQuadCount(m), 16);
    form()->checkBox_all->setChecked(true);
    QTest::mouseClick(form()->pushButton, Qt::LeftButton);
    EXPECT_EQ(visibleQuadCount(m), 16);
    EXPECT_EQ(view()->models.count(), 2);
    EXPECT_FALSE(form()->lineEdit_min->isEnabled());
}

TEST_F(FunctionPanelTest, ApplyWithOnlyTheSceneChangesNothing)
{
    window->addFunctionControl();
    BoxAnswerer boxes(QMessageBox::Ok);
    for (bool all : {true, false}) {
        form()->checkBox_all->setChecked(all);
        QTest::mouseClick(form()->pushButton, Qt::LeftButton);
    }
    EXPECT_EQ(view()->models.count(), 1);
    EXPECT_TRUE(boxes.seen.isEmpty());
}

TEST_F(FunctionPanelTest, ApplyWithTheSceneActiveLeavesTheModelsAlone)
{
    ModelClass *m = add(functionMesh(4, {xOf}));
    colourByFunction();
    view()->models.setCurrent(0);
    BoxAnswerer boxes(QMessageBox::Ok);
    typeRange("1", "2");
    EXPECT_EQ(visibleQuadCount(m), 16);
    EXPECT_TRUE(boxes.seen.isEmpty());
}

TEST_F(FunctionPanelTest, TypedRangeOnAGridAddsTheFilteredChild)
{
    ModelClass *source = add(xGrid(9));
    colourByFunction();
    ASSERT_NE(window->ui.functionControl, nullptr);
    typeRange("2", "5");
    ModelListClass &list = view()->models;
    ASSERT_EQ(list.count(), 3);
    ModelClass *child = list.current();
    EXPECT_EQ(list.currentIndex, 2);
    EXPECT_EQ(child->parentModel, source);
    EXPECT_NE(window->ui.objectsControl, nullptr);
    EXPECT_EQ(view()->nextListBase, int(child->displayListBase) + 5 * child->zoneCount());
}

// "All" on a grid builds a model of every cell; it is not kept (the leak
// check of the sanitizer build sees whether it is released).
TEST_F(FunctionPanelTest, AllOnAGridAddsNoModel)
{
    ModelClass *source = add(xGrid(5));
    colourByFunction();
    const int base = view()->nextListBase;
    QTest::mouseClick(form()->pushButton, Qt::LeftButton);
    EXPECT_EQ(view()->models.count(), 2);
    EXPECT_TRUE(source->children.isEmpty());
    EXPECT_EQ(view()->nextListBase, base);
}

TEST_F(FunctionPanelTest, FillingTheComboKeepsTheChosenFunction)
{
    ModelClass *m = add(functionMesh(3, {xOf, [](const _DREAL3 &p) { return p.y; }}, true));
    m->currentFunction = 1;
    colourByFunction();
    FunctionControl *panel = window->ui.functionControl;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(form()->checkBox_inCells->isEnabled());

    QSignalSpy changes(form()->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged));
    panel->initFields();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(m->currentFunction, 1);

    QTest::mouseClick(form()->checkBox_inCells, Qt::LeftButton);
    EXPECT_EQ(m->functionKind, funcCell);
    EXPECT_EQ(m->currentFunction, 1);
    EXPECT_EQ(form()->comboBox->count(), 2);
    EXPECT_EQ(form()->comboBox->currentText(), QString("c1"));
    // The fields show the range of the cell function now chosen: 10 x (0 .. 8).
    EXPECT_EQ(form()->lineEdit_min->text(), QString("0"));
    EXPECT_EQ(form()->lineEdit_max->text(), QString("80"));

    QTest::mouseClick(form()->checkBox_inCells, Qt::LeftButton);
    EXPECT_EQ(m->functionKind, funcVertex);
    EXPECT_EQ(form()->comboBox->currentText(), QString("v1"));
}

// The combo's index becomes the active model's function: after another model
// is made active, the entries are that model's, and so is the chosen one.
TEST_F(FunctionPanelTest, EntriesFollowTheActiveModel)
{
    const VertexField twiceX = [](const _DREAL3 &p) { return 2 * p.x; };
    const VertexField y = [](const _DREAL3 &p) { return p.y; };
    ModelClass *a = add(functionMesh(4, {xOf, y, twiceX}));
    ModelClass *b = add(functionMesh(4, {twiceX}));
    ModelListClass &list = view()->models;
    list.setCurrent(1);
    a->currentFunction = 2;
    colourByFunction();
    ASSERT_NE(window->ui.functionControl, nullptr);
    ASSERT_EQ(form()->comboBox->count(), 3);
    ASSERT_EQ(form()->comboBox->currentIndex(), 2);

    list.setCurrent(2);
    EXPECT_EQ(form()->comboBox->count(), 1);
    EXPECT_EQ(form()->comboBox->currentText(), QString("v0"));
    EXPECT_EQ(form()->lineEdit_max->text(), QString("8"));
    QTest::mouseClick(form()->pushButton, Qt::LeftButton);
    EXPECT_EQ(b->currentFunction, 0);
    EXPECT_EQ(visibleQuadCount(b), 16);

    list.setCurrent(1);
    EXPECT_EQ(form()->comboBox->count(), 3);
    EXPECT_EQ(form()->comboBox->currentIndex(), 2);
    EXPECT_EQ(a->currentFunction, 2);
}

TEST_F(FunctionPanelTest, ChoosingAnEntryShowsItsRange)
{
    ModelClass *m = add(functionMesh(4, {xOf, [](const _DREAL3 &p) { return 2 * p.y - 1; }}));
    colourByFunction();
    form()->comboBox->setCurrentIndex(1);
    EXPECT_EQ(m->currentFunction, 1);
    EXPECT_EQ(form()->lineEdit_min->text(), QString("-1"));
    EXPECT_EQ(form()->lineEdit_max->text(), QString("7"));
}

// "Functions in faces" may be switched only where the first mesh (or,
// failing that, the first grid) carries both kinds of function; elsewhere it
// shows whether the first zone carries cell functions.
struct InCellsCase {
    const char *name;
    std::function<ModelClass *()> build;
    int kind;
    bool enabled, checked;
};

// A mesh with vertex functions only, followed by a 2 x 2 x 2 grid with the
// vertex function x and one cell function.
ModelClass *meshThenGridWithBoth()
{
    ModelClass *m = functionMesh(2, {xOf});
    ModelClass *block = xGrid(3);
    GridClass *grid = static_cast<GridClass *>(block->grids.takeFirst());
    delete block;
    grid->cellFunctionCount = 1;
    grid->cellFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    grid->cellFunctions[0] = static_cast<double *>(std::calloc(std::size_t(grid->cellCount()), sizeof(double)));
    m->grids.append(grid);
    m->cellFunctionNames << QStringLiteral("g0");
    return m;
}

TEST_F(FunctionPanelTest, InCellsBoxFollowsTheFunctionsTheModelCarries)
{
    const InCellsCase cases[] = {
        {"both kinds, vertex shown", [] { return functionMesh(3, {xOf}, true); }, funcVertex, true, false},
        {"both kinds, cells shown", [] { return functionMesh(3, {xOf}, true); }, funcCell, true, true},
        {"vertex functions only", [] { return functionMesh(3, {xOf}); }, funcVertex, false, false},
        {"cell functions only", [] { return functionMesh(3, {}, true); }, funcCell, false, true},
        {"grid with both behind the mesh", meshThenGridWithBoth, funcCell, true, true},
    };
    QList<ModelClass *> models;
    for (const InCellsCase &c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass *m = add(c.build());
        models << m;
        m->functionKind = c.kind;
        view()->models.setCurrentModel(m);
        window->addFunctionControl();
        EXPECT_EQ(form()->checkBox_inCells->isEnabled(), c.enabled);
        EXPECT_EQ(form()->checkBox_inCells->isChecked(), c.checked);
    }
    // With the scene active there is no zone to look at: off and unchecked.
    form()->checkBox_inCells->setChecked(true);
    view()->models.setCurrent(0);
    window->ui.functionControl->initCheckBox();
    EXPECT_FALSE(form()->checkBox_inCells->isEnabled());
    EXPECT_FALSE(form()->checkBox_inCells->isChecked());
    // A first zone without cell functions leaves the state as it was.
    view()->models.setCurrentModel(models.at(2));
    for (bool before : {true, false}) {
        form()->checkBox_inCells->setChecked(before);
        window->ui.functionControl->initCheckBox();
        EXPECT_FALSE(form()->checkBox_inCells->isEnabled());
        EXPECT_EQ(form()->checkBox_inCells->isChecked(), before);
    }
}

// ---- the legend ---------------------------------------------------------------

class GradientPanelTest : public FunctionPanelsFixture
{
protected:
    QImage legend()
    {
        GradientControl *panel = window->ui.gradientControl;
        EXPECT_NE(panel, nullptr);
        return panel ? panel->grab().toImage() : QImage();
    }
};

TEST_F(GradientPanelTest, LegendIsRedAtTheTopAndBlueAtTheBottom)
{
    add(functionMesh(4, {xOf}));
    colourByFunction();
    const QImage image = legend();
    ASSERT_FALSE(image.isNull());
    const QColor top = image.pixelColor(17, 30);
    const QColor bottom = image.pixelColor(17, 220);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 80);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 80);
}

TEST_F(GradientPanelTest, LegendOfAModelWithoutFunctionsIsBlank)
{
    add(functionMesh(4, {xOf}));
    colourByFunction();
    window->ui.glWidget->models.current()->functionKind = funcNone;
    const QImage image = legend();
    ASSERT_FALSE(image.isNull());
    const QRgb background = image.pixel(17, 120);
    for (int y = 26; y < 225; y += 7)
        for (int x = 3; x < 42; x += 3)
            ASSERT_EQ(image.pixel(x, y), background) << x << "," << y;
}

// The texts a widget paints, where and in which font, caught by a paint
// engine that draws nothing.
struct PaintedText {
    QString text;
    QPoint at;
    int pointSize, weight;
    QString family;
};

class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : size(size) {}

    QList<PaintedText> texts() const { return engine.texts; }
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmWidthMM: return size.width() * 254 / 960;
        case PdmHeightMM: return size.height() * 254 / 960;
        default: return 96;  // dots per inch, and colour count (unused)
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QFont f = item.font();
            texts << PaintedText{item.text(), transform.map(p).toPoint(), f.pointSize(), f.weight(), f.family()};
        }
        Type type() const override { return QPaintEngine::User; }

        QTransform transform;
        QList<PaintedText> texts;
    };

    QSize size;
    mutable Engine engine;
};

// The legend's texts: the name of the shown function at the top, the range
// ends beside the bar's ends in a larger font and five steps between them,
// all of the shown kind's range.  The mesh is 3 x 3 with the vertex function
// 2x - 3 (-3 .. 3) and the cell function c1 (0 .. 80).
struct LegendCase {
    const char *name;
    int kind, function;
    QStringList steps;
    const char *max, *min, *title;
};

TEST_F(GradientPanelTest, LegendLabelsTheShownRangeAndFunction)
{
    const LegendCase cases[] = {
        {"vertex", funcVertex, 0, {"2", "1", "0", "-1", "-2"}, "3", "-3", "v0"},
        {"cells", funcCell, 1, {"66.6667", "53.3333", "40", "26.6667", "13.3333"}, "80", "0", "c1"},
    };
    ModelClass *m = add(functionMesh(3, {[](const _DREAL3 &p) { return 2 * p.x - 3; }}, true));
    colourByFunction();
    GradientControl *panel = window->ui.gradientControl;
    ASSERT_NE(panel, nullptr);
    const QFont own = panel->font();
    for (const LegendCase &c : cases) {
        SCOPED_TRACE(c.name);
        m->functionKind = c.kind;
        m->currentFunction = c.function;
        TextRecorder recorder(panel->size());
        panel->render(&recorder);
        QList<PaintedText> drawn = recorder.texts();
        drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                                   [panel](const PaintedText &t) { return t.text == panel->windowTitle(); }),
                    drawn.end());
        ASSERT_EQ(drawn.size(), 8);
        const int stepY[] = {58, 91, 124, 158, 191};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(drawn.at(k).text, c.steps.at(k));
            EXPECT_EQ(drawn.at(k).at, QPoint(45, stepY[k]));
            EXPECT_EQ(drawn.at(k).pointSize, own.pointSize());
        }
        const struct {
            const char *text;
            QPoint at;
            int size;
        } ends[] = {{c.max, {45, 35}, 12}, {c.min, {45, 230}, 12}, {c.title, {2, 20}, 14}};
        for (int e = 0; e < 3; ++e) {
            const PaintedText &t = drawn.at(5 + e);
            EXPECT_EQ(t.text, QString(ends[e].text));
            EXPECT_EQ(t.at, ends[e].at);
            EXPECT_EQ(t.pointSize, ends[e].size);
            EXPECT_EQ(t.weight, 75);
            EXPECT_EQ(t.family, QString("Arial"));
        }
    }
}

// ---- the colour table -----------------------------------------------------------

class ColorSizePanelTest : public FunctionPanelsFixture
{
protected:
    ColorSizeControlUi &form() { return window->ui.colorSizeControl->ui; }
};

TEST_F(ColorSizePanelTest, WithoutRepeatsTheTableHasThePaletteSize)
{
    add(functionMesh(4, {xOf}));
    colourByFunction();
    ASSERT_NE(window->ui.colorSizeControl, nullptr);
    const ColorScale &scale = view()->colorScale;
    form().spinBox_func_size->setValue(20);
    form().spinBox_palette_size->setValue(5);
    form().checkBox_repeat->setChecked(false);
    EXPECT_EQ(scale.colorCount, 5);
    EXPECT_EQ(scale.paletteSize, 5);
    form().checkBox_repeat->setChecked(true);
    EXPECT_EQ(scale.colorCount, 20);
    EXPECT_EQ(scale.repeatColors, 1);
}

TEST_F(ColorSizePanelTest, LinesWithoutColoursTakeTheLegendAway)
{
    add(functionMesh(4, {xOf}));
    colourByFunction();
    ASSERT_NE(window->ui.gradientControl, nullptr);
    form().checkBox_color->setChecked(true);
    settle();
    EXPECT_EQ(window->ui.gradientControl, nullptr);
    EXPECT_EQ(view()->colorScale.linesWithoutColors, 1);
    form().checkBox_color->setChecked(false);
    settle();
    EXPECT_NE(window->ui.gradientControl, nullptr);
}

// The exact isoline lies where the function takes the typed value: every
// vertex of its segments, on the 4 x 4 mesh, sits on the level line, and
// together they cross the mesh.  The line follows a new value on Return.
struct IsolinePlaceCase {
    const char *name;
    VertexField field;
    bool alongY;                           // the level line is y = const
    QList<std::pair<const char *, double>> values;  // typed value, line's place
};

TEST_F(ColorSizePanelTest, ExactIsolineIsDrawnAtTheTypedValue)
{
    const IsolinePlaceCase cases[] = {
        {"rising in x", [](const _DREAL3 &p) { return 2.5 * p.x; }, false, {{"5", 2.0}, {"8.75", 3.5}}},
        {"offset", [](const _DREAL3 &p) { return 2 * p.x - 3; }, false, {{"0", 1.5}, {"-2", 0.5}}},
        {"falling in y", [](const _DREAL3 &p) { return 3 - p.y; }, true, {{"2", 1.0}, {"-0.5", 3.5}}},
    };
    for (const IsolinePlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass *m = add(functionMesh(4, {c.field}));
        colourByFunction();
        ASSERT_NE(window->ui.colorSizeControl, nullptr);
        form().checkBox_exact->setChecked(true);
        bool linesOn = false;
        for (const auto &v : c.values) {
            SCOPED_TRACE(v.first);
            form().lineEdit_exact->setText(v.first);
            if (!linesOn) {
                window->ui.actionViewColorLines->trigger();
                linesOn = true;
            } else {
                QTest::keyClick(form().lineEdit_exact, Qt::Key_Return);
            }
            ASSERT_TRUE(m->showColorLines());
            const MeshClass *mesh = m->meshes.at(0);
            ASSERT_GT(mesh->colorLineVertexCount, 0);
            double off = 0, acrossLo = 1e300, acrossHi = -1e300;
            for (int i = 0; i < mesh->colorLineVertexCount; ++i) {
                const float *p = mesh->colorLines + 3 * i;
                off = std::max(off, std::abs(p[c.alongY ? 1 : 0] - v.second));
                acrossLo = std::min(acrossLo, double(p[c.alongY ? 0 : 1]));
                acrossHi = std::max(acrossHi, double(p[c.alongY ? 0 : 1]));
            }
            EXPECT_LT(off, 1e-5) << "farthest vertex from the level line";
            EXPECT_DOUBLE_EQ(acrossLo, 0.0);
            EXPECT_DOUBLE_EQ(acrossHi, 4.0);
        }
        window->ui.actionViewColorLines->trigger();
        ASSERT_FALSE(m->showColorLines());
    }
}

// The exact isoline as a share of the shown function's range; the cell
// function c1 runs over 0 .. 150 on a 4 x 4 mesh, the vertex function over
// 0 .. 10 or, for "flat", stays at 3.
struct ExactCase {
    int kind;
    bool flat;
    const char *value;
    double share;
};

class ExactIsolineTest : public ColorSizePanelTest, public ::testing::WithParamInterface<ExactCase>
{
};

TEST_P(ExactIsolineTest, ValueIsTakenOverTheShownRange)
{
    const ExactCase c = GetParam();
    VertexField field = c.flat ? VertexField([](const _DREAL3 &) { return 3.0; })
                               : VertexField([](const _DREAL3 &p) { return 2.5 * p.x; });
    ModelClass *m = add(functionMesh(4, {field}, true));
    colourByFunction();
    ASSERT_NE(window->ui.colorSizeControl, nullptr);
    m->functionKind = c.kind;
    m->currentFunction = c.kind == funcCell ? 1 : 0;
    form().checkBox_exact->setChecked(true);
    EXPECT_TRUE(form().lineEdit_exact->isVisibleTo(window->ui.colorSizeControl));
    form().lineEdit_exact->setText(c.value);
    EXPECT_DOUBLE_EQ(window->ui.colorSizeControl->exactShare(), c.share);
    // The lines themselves are built from it without trouble.
    view()->changeViewColorLines();
    EXPECT_TRUE(m->showColorLines());
}

INSTANTIATE_TEST_SUITE_P(Shares, ExactIsolineTest,
                         ::testing::Values(ExactCase{funcVertex, false, "5", 0.5},
                                           ExactCase{funcVertex, false, "10", 1.0},
                                           ExactCase{funcVertex, true, "5", 0.0},
                                           ExactCase{funcCell, false, "75", 0.5},
                                           ExactCase{funcCell, false, "x", 0.0}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("kind", c.kind, orvix::test::flag(c.flat, "flat"), c.value);
    });

}  // namespace
}  // namespace orvix::test
