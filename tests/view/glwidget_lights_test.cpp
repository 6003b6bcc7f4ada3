// The four default lights, their menu and the GL state they leave.
#include "app/orvix_fixture.h"

#include "common/casename.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <GL/gl.h>

#include <string>
#include <vector>

using namespace orvix::test;

namespace {

// Opens a window and paints one frame before each test, so that the view's GL set-up has run and
// the light state can be queried.
class LightsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        openWindow();
        view()->updateGL();
    }

    // Returns the view's own object, so a change made through it is seen by the view and by later
    // checks.
    Light &lights() { return view()->lights; }

    // Flags come in list order, so position 1 is Front and position 2 is Top.
    std::vector<bool> enabledFlags()
    {
        std::vector<bool> out;
        for (const LightSource &l : lights().lights)
            out.push_back(l.enabled);
        return out;
    }
};

TEST_F(LightsTest, FourDefaultLightsWithFrontOn)
{
    // The size is asserted first because the loop and the later checks index four entries.
    ASSERT_EQ(lights().lights.size(), 4);
    const char *names[] = {"Monochrome", "Front", "Top", "TopRight"};
    for (int i = 0; i < 4; ++i) {
        // Each id equals its list position, which the GL checks rely on when they pair entry 1
        // with GL_LIGHT1.
        EXPECT_EQ(lights().lights.at(i).id, i);
        EXPECT_EQ(lights().lights.at(i).name, names[i]);
        ASSERT_NE(lights().lights.at(i).action, nullptr);
        EXPECT_EQ(lights().lights.at(i).action->text(), names[i]);
    }
    EXPECT_EQ(enabledFlags(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(window->ui.lightMenu->actions().size(), 4);
    EXPECT_TRUE(lights().lights.at(1).action->isChecked());
    const LightSource &top = lights().lights.at(3);
    // The fourth component is 0, which makes this a directional light: (1, 1, 3) is a direction,
    // not a place.
    EXPECT_EQ(std::vector<float>(top.position, top.position + 4), (std::vector<float>{1, 1, 3, 0}));
    // glIsEnabled asks whichever context is current, so the view's has to be selected first.
    view()->makeCurrent();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST_F(LightsTest, AFifthLightTakesTheNextFreeId)
{
    const float p[4] = {0, 0, 1, 0}, c[4] = {1, 1, 1, 1};
    view()->makeCurrent();
    // Ids 0 to 3 are taken, so the new light gets 4, which is also its position in the list.
    EXPECT_EQ(lights().addLight("Fifth", p, c, c, c, false), 4);
    EXPECT_EQ(lights().indexOfId(4), 4);
    EXPECT_EQ(lights().indexOfId(9), -1);
    // An unknown id is reported with 1 and must not create a light: the list stays at five
    // entries.
    EXPECT_EQ(lights().setLight(9, "None", p, c, c, c, true), 1);
    EXPECT_EQ(lights().lights.size(), 5);
}

TEST_F(LightsTest, ChoosingTopLeavesOnlyTopOnAndRepaintsOnce)
{
    QSignalSpy changed(&lights(), &Light::changedLights);
    lights().lights.at(2).action->trigger();
    // Two lights change state, Front off and Top on, yet listeners hear about it once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(enabledFlags(), (std::vector<bool>{false, false, true, false}));
    view()->makeCurrent();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    // The next frame must keep the choice, not put the default Front light back.
    view()->updateGL();
    view()->makeCurrent();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

// Copies of a light are values; one going away must not switch the light off.
TEST_F(LightsTest, ACopyGoingAwayLeavesTheLightOn)
{
    view()->makeCurrent();
    {
        // The list and the single light are both destroyed at the closing brace, before GL is
        // asked about light 1.
        QList<LightSource> copies = lights().lights;
        LightSource front = copies.at(1);
        EXPECT_TRUE(front.enabled);
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
}

TEST_F(LightsTest, SetLightUpdatesTheMenuCheck)
{
    // Taken as a copy, so the arguments passed to setLight do not refer to the entry that it is
    // updating. Only the enabled flag differs from the present state.
    const LightSource front = lights().lights.at(1);
    view()->makeCurrent();
    EXPECT_EQ(lights().setLight(1, front.name, front.position, front.ambient, front.diffuse, front.specular, false), 0);
    EXPECT_FALSE(lights().lights.at(1).action->isChecked());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

// What each default light gives GL after a frame, read back from GL.
struct DefaultLightCase {
    const char *name;
    int id;
    std::vector<float> position, ambient, diffuse, specular;
};

// GoogleTest finds this by argument-dependent lookup and prints the light's name for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const DefaultLightCase &c, std::ostream *os)
{
    *os << c.name;
}

class DefaultLightTest : public LightsTest, public ::testing::WithParamInterface<DefaultLightCase>
{
};

TEST_P(DefaultLightTest, GivesGlItsColoursAndDirection)
{
    const DefaultLightCase &c = GetParam();
    ASSERT_EQ(lights().lights.at(c.id).name, c.name);
    view()->makeCurrent();
    // GL numbers its lights consecutively, so id 3 is read from GL_LIGHT0 + 3. Each of the
    // parameters queried here fills four floats, which is why the buffer has that size.
    const auto read = [&c](GLenum what) {
        std::vector<float> v(4);
        glGetLightfv(GLenum(GL_LIGHT0 + c.id), what, v.data());
        return v;
    };
    EXPECT_EQ(read(GL_AMBIENT), c.ambient);
    EXPECT_EQ(read(GL_DIFFUSE), c.diffuse);
    EXPECT_EQ(read(GL_SPECULAR), c.specular);
    // Given while the modelview matrix is the identity: fixed to the eye.
    EXPECT_EQ(read(GL_POSITION), c.position);
}

// Monochrome and Front share a direction and differ only in colour, while the other two share
// Front's colours and differ in direction. An entry written to the wrong GL light is therefore
// noticed.
INSTANTIATE_TEST_SUITE_P(
    Lights, DefaultLightTest,
    ::testing::Values(
        DefaultLightCase{"Monochrome", 0, {0, 0, 1, 0}, {0.7f, 0.7f, 0.7f, 1}, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}},
        DefaultLightCase{"Front", 1, {0, 0, 1, 0}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}},
        DefaultLightCase{"Top", 2, {0, 1, 0, 0}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}},
        DefaultLightCase{"TopRight", 3, {1, 1, 3, 0}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1},
                         {0.1f, 0.1f, 0.1f, 1}}),
    orvix::test::NameBy<&DefaultLightCase::name>());

}  // namespace
