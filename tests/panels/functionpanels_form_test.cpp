// The forms of the function-colouring, stereo, isosurface and point panels:
// fixed sizes, dock areas, the child widgets the slots are bound to by name,
// and no slot left without its signal.

#include "functionpanels_fixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>

#include "panels/colorsizecontrol.h"
#include "panels/functioncontrol.h"
#include "panels/gradientcontrol.h"
#include "panels/isocontrol.h"
#include "panels/pointcontrol.h"
#include "panels/stereo3dcontrol.h"
#include "common/casename.h"

namespace orvix::test {
namespace {

// Each row of the suite names one dock panel and what its form must hold; the parameterised test
// brings up all six panels for every row, then inspects the one the row names. The panels are
// built while a BindingComplaints object is alive, and whatever it has collected by then fails the
// row. A separate test types a range into the function panel and counts the quadrilaterals left
// visible after Return.
struct FormCase {
    const char *panel;
    int width, height;
    QStringList children;
};

class PanelFormTest : public FunctionPanelsFixture, public ::testing::WithParamInterface<FormCase>
{
};

TEST_P(PanelFormTest, FormHasItsSizeAreasAndNamedWidgets)
{
    const FormCase c = GetParam();
    add(functionMesh(3, {[](const _DREAL3 &p) { return p.x; }}));
    {
        // Has to exist before the first panel is built and still be alive when texts() is read,
        // hence the inner block. The function, gradient and colour size panels get no call of
        // their own: colouring by function must bring them up.
        const BindingComplaints complaints;
        colourByFunction();
        window->addIsoControl();
        window->addStereo3DControl();
        window->addPointControl();
        EXPECT_TRUE(complaints.texts().isEmpty()) << complaints.texts().join("\n").toStdString();
    }

    auto *panel = window->findChild<QDockWidget *>(c.panel);
    ASSERT_NE(panel, nullptr) << c.panel;
    EXPECT_EQ(panel->minimumSize(), QSize(c.width, c.height));
    EXPECT_EQ(panel->maximumSize(), QSize(c.width, c.height));
    EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(panel->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    ASSERT_NE(panel->findChild<QWidget *>("dockWidgetContents"), nullptr);
    // The search covers all descendants of this panel alone, so "label" in both FunctionControl
    // and PointControl does not clash. GradientControl lists no names and skips the loop.
    for (const QString &name : c.children)
        EXPECT_NE(panel->findChild<QWidget *>(name), nullptr) << c.panel << " / " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PanelFormTest,
    ::testing::Values(
        FormCase{"FunctionControl", 160, 175,
                 {"comboBox", "checkBox_inCells", "label", "lineEdit_min", "label_2", "lineEdit_max",
                  "checkBox_all", "pushButton"}},
        FormCase{"GradientControl", 160, 250, {}},
        FormCase{"Stereo3DControl", 160, 180,
                 {"layoutWidget", "label_eye_x", "set_eye_x", "label_eye_z", "set_eye_z", "label_focus_z",
                  "set_focus_z", "rb_frustrum", "rb_ortho", "checkBox_invertChanel"}},
        FormCase{"IsoControl", 160, 100,
                 {"checkBox_uniformity", "label_count", "label_count2", "spinBox_count", "lineEdit_count"}},
        FormCase{"ColorSizeControl", 160, 130,
                 {"checkBox_exact", "spinBox_func_size", "label_func_size", "spinBox_palette_size",
                  "label_palette_size", "checkBox_repeat", "checkBox_color", "label_exact", "lineEdit_exact"}},
        FormCase{"PointControl", 160, 110,
                 {"label", "lnEd_X", "label_2", "lnEd_Y", "label_3", "lnEd_Z", "pushButton"}}),
    orvix::test::NameBy<&FormCase::panel>());

// Return in either range field runs the filter, as the button does.
TEST_F(FunctionPanelsFixture, ReturnInARangeFieldApplies)
{
    ModelClass *m = add(functionMesh(10, {[](const _DREAL3 &p) { return p.x; }}));
    colourByFunction();
    FunctionControlUi *form = window->ui.functionControl->ui;
    form->checkBox_all->setChecked(false);
    form->lineEdit_min->setText("2");
    form->lineEdit_max->setText("5");
    QTest::keyClick(form->lineEdit_max, Qt::Key_Return);
    // Columns 2-3, 3-4 and 4-5 have every corner within 2 to 5, so 3 columns x 10 rows = 30.
    EXPECT_EQ(visibleQuadCount(m), 30);
    form->lineEdit_min->setText("0");
    QTest::keyClick(form->lineEdit_min, Qt::Key_Return);
    // The maximum is still 5, so five columns now fit; going from 30 up to 50 shows that cells
    // hidden earlier come back.
    EXPECT_EQ(visibleQuadCount(m), 50);
}

}  // namespace
}  // namespace orvix::test
