// The load road from a path to a model in the view, and its failures.
#include "app/orvix_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <GL/gl.h>

#include <cmath>

#include "app/startup.h"
#include "model/meshclass.h"
#include "model/transform.h"
#include "common/casename.h"

using namespace orvix::test;

namespace {

// Every test here begins with the window open and the scene already in the list at index 0, so the
// first loaded model sits at index 1 and an empty view has a count of 1.
class LoadingTest : public ReadyWindowFixture {};

// A model with one zone takes five consecutive lists: the first gets 1 to 5, the second 6 to 10,
// and the next free base is 11. Inside a model the first mesh begins at the model's own base.
TEST_F(LoadingTest, EachModelGetsFiveListsPerZoneWithoutOverlap)
{
    GLWidget *v = view();
    ASSERT_EQ(v->nextListBase, 1);
    ASSERT_EQ(load(writeTriangle(home + "/a.surf")), 0);
    // Another widget's context is current when the second load starts: the
    // lists must still land in the view's own context.
    orvix::test::gl();
    ASSERT_EQ(load(writeTriangle(home + "/b.surf", 1, 2)), 0);
    EXPECT_EQ(v->nextListBase, 11);
    ModelClass *a = v->models.at(1);
    ModelClass *b = v->models.at(2);
    EXPECT_EQ(a->displayListBase, 1u);
    EXPECT_EQ(b->displayListBase, 6u);
    EXPECT_EQ(a->meshes.at(0)->displayListBase, 1u);
    EXPECT_EQ(b->meshes.at(0)->displayListBase, 6u);
    // glIsList asks whichever context is current, and gl() above switched away from the view's.
    // Without this call the answers would concern the wrong context.
    v->makeCurrent();
    // The face lists of both exist; removing the second keeps the first's.
    EXPECT_TRUE(glIsList(a->displayListBase + 2));
    EXPECT_TRUE(glIsList(b->displayListBase + 2));
    // After the removal the second model's list is named by its number, 6 + 2, because b is no
    // longer read once the list has dropped it.
    v->models.remove(2);
    EXPECT_TRUE(glIsList(a->displayListBase + 2));
    EXPECT_FALSE(glIsList(6 + 2));
}

TEST_F(LoadingTest, TheFirstModelFitsThreeUnits)
{
    // A size of 10 keeps the wanted scale away from 1: with a largest extent of 10 it is 3 / 10 =
    // 0.3, so a model left unscaled would fail.
    ASSERT_EQ(load(writeTriangle(home + "/a.surf", 10)), 0);
    ModelClass *m = view()->models.at(1);
    EXPECT_FLOAT_EQ(m->transform->scale, 3.0f / m->maxExtent());
    // The loaded model becomes the active one, in place of the scene at index 0.
    EXPECT_EQ(view()->models.currentIndex, 1);
}

// The second model is fitted too, or takes the active model's scale.
class SecondScaleTest : public LoadingTest, public ::testing::WithParamInterface<bool>
{
};

// The sizes 10 and 1 keep the two rules apart. Fitting the second model to its own extent gives
// about 3 / 1 = 3, while taking over the first one's scale gives about 3 / 10 = 0.3.
TEST_P(SecondScaleTest, SecondModelScale)
{
    // The switch has to be set before the loads, since the scale is settled while a model is being
    // loaded.
    view()->settings.scaleToScreen = GetParam();
    ASSERT_EQ(load(writeTriangle(home + "/a.surf", 10)), 0);
    ASSERT_EQ(load(writeTriangle(home + "/b.surf", 1)), 0);
    ModelClass *first = view()->models.at(1);
    ModelClass *second = view()->models.at(2);
    const float expected = GetParam() ? 3.0f / second->maxExtent() : first->transform->scale;
    EXPECT_FLOAT_EQ(second->transform->scale, expected);
}

INSTANTIATE_TEST_SUITE_P(ScaleToScreen, SecondScaleTest, ::testing::Bool(),
    [](const auto &info) { return std::string(info.param ? "FitToTheScreen" : "ActiveModelsScale"); });

// Showing only the newest model hides the models before it, never the scene
// that holds them all.
TEST_F(LoadingTest, OnlyTheNewestModelShownKeepsTheSceneShown)
{
    view()->settings.visOnlyOneModel = true;
    for (const char *name : {"/a.surf", "/b.surf", "/c.surf"})
        ASSERT_EQ(load(writeTriangle(home + name)), 0);
    const ModelListClass &list = view()->models;
    // Three models plus the scene make four, so the newest is at index 3.
    ASSERT_EQ(list.count(), 4);
    EXPECT_TRUE(list.scene()->visible);
    EXPECT_FALSE(list.at(1)->visible);
    EXPECT_FALSE(list.at(2)->visible);
    EXPECT_TRUE(list.at(3)->visible);
}

TEST_F(LoadingTest, AModelWithoutExtentKeepsAFiniteScale)
{
    // One vertex at the origin: no extent to fit.
    const int result = load(writeSurf(home + "/point.surf", {0, 0, 0}, {}));
    // Either outcome of the load is accepted. A refusal ends the test as skipped, and the scale
    // checks run just for a file that was taken.
    if (result != 0)
        GTEST_SKIP() << "the loader refuses a surface without triangles (" << result << ")";
    ModelClass *m = view()->models.at(1);
    EXPECT_TRUE(std::isfinite(m->transform->scale));
    // Dividing 3 by an extent of zero would give infinity; the scale has to stay at 1 instead.
    EXPECT_FLOAT_EQ(m->transform->scale, 1.0f);
    // The matrix is checked on its own because an infinite or NaN scale would spread into its
    // elements.
    for (float v : m->transform->matrix)
        EXPECT_TRUE(std::isfinite(v));
}

// A failed load keeps the list as it was and names the path and the reason.
struct FailureCase {
    // Serves both as the file name inside the home folder and as the name of the test case.
    const char *name;
    // A byte array rather than a C string, so that the content may contain zero bytes.
    QByteArray content;
    // The reason alone; the test puts the path and a colon in front of it.
    const char *message;
};

class FailedLoadTest : public LoadingTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailedLoadTest, ListUnchangedAndMessageShown)
{
    const FailureCase c = GetParam();
    // A good model goes in first, so that "unchanged" means a list with something in it: two
    // entries, with list numbers already handed out.
    ASSERT_EQ(load(writeTriangle(home + "/good.surf")), 0);
    const QString path = home + "/" + c.name;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    file.close();
    const int before = view()->models.count();
    const int base = view()->nextListBase;
    EXPECT_FALSE(window->openModelFile(path));
    EXPECT_EQ(view()->models.count(), before);
    // A failed load must not use up display list numbers either, or the next model would start
    // after a gap.
    EXPECT_EQ(view()->nextListBase, base);
    // Comparing the whole list also proves that exactly one message came up.
    EXPECT_EQ(prompts.messages, QStringList{path + ": " + c.message});
    EXPECT_EQ(window->windowTitle(), "Orvix v1.1.256");
}

// The first content is cut short: its header promises 3 vertices, which is 9 floats or 36 bytes,
// and 4 bytes follow. The explicit length of 15 is 11 header bytes plus those 4; without it the
// array would end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Reasons, FailedLoadTest,
    ::testing::Values(FailureCase{"short.surf", QByteArray("Vertices 3\n\x3f\x80\0\0", 15),
                                  "Error: the file is unexpectedly ended."},
                      FailureCase{"model.stl", "solid x\nendsolid x\n", "Error filetype."}),
    orvix::test::NameBy<&FailureCase::name>());

TEST_F(LoadingTest, AMissingFileIsReportedAsUnopenable)
{
    const QString path = home + "/none.surf";
    EXPECT_FALSE(window->openModelFile(path));
    EXPECT_EQ(prompts.messages, QStringList{path + ": Error opening file."});
    EXPECT_EQ(view()->models.count(), 1);
}

TEST_F(LoadingTest, SceneListMembersLoadFromItsFolderAndTheFirstBecomesActive)
{
    // The list lies in a subfolder while the working folder is home, so $SCENEFOLDER has to stand
    // for the list's own folder for the members to be found.
    QDir().mkpath(home + "/scene");
    writeTriangle(home + "/scene/one.surf");
    writeTriangle(home + "/scene/two.surf", 2);
    QFile list(home + "/scene/both.hx");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("# two members\n[ load $SCENEFOLDER/one.surf ] show\n[ load $SCENEFOLDER/two.surf ] show\n");
    list.close();
    // False does not mean failure for a scene list: both members load and no message appears. A
    // single model file gives true when it loads.
    EXPECT_FALSE(window->openModelFile(home + "/scene/both.hx"));
    ASSERT_EQ(view()->models.count(), 3);
    EXPECT_EQ(view()->models.at(1)->name, "one.surf");
    EXPECT_EQ(view()->models.at(2)->name, "two.surf");
    // The first member is active although the second was loaded after it.
    EXPECT_EQ(view()->models.currentIndex, 1);
    // The list itself is remembered as the last file, not the member loaded last.
    EXPECT_EQ(window->lastFile, home + "/scene/both.hx");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(LoadingTest, AnUnreadableSceneListIsReported)
{
    const QString path = home + "/missing.hx";
    EXPECT_FALSE(window->openModelFile(path));
    EXPECT_EQ(prompts.messages, QStringList{path + ": Error opening file."});
}

// SetUp makes home the working folder, which is where the search looks. The second list names a
// surface that is not written, so choosing it could not put b.surf at index 1. Both lists come in
// the same order by name and by creation, so the test does not tell those two orders apart.
TEST_F(LoadingTest, TheFirstSceneListOfTheWorkingFolderOpensAtStart)
{
    writeTriangle(home + "/b.surf");
    QFile list(home + "/b.hx");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[ load $SCENEFOLDER/b.surf ] x\n");
    list.close();
    QFile other(home + "/c.hx");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[ load $SCENEFOLDER/c.surf ] x\n");
    other.close();
    window->openFirstHxFile();
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_EQ(view()->models.count(), 2);
    EXPECT_EQ(view()->models.at(1)->name, "b.surf");
}

TEST_F(LoadingTest, AFolderWithoutSceneListSaysSo)
{
    window->openFirstHxFile();
    EXPECT_EQ(prompts.messages, QStringList{"There is no .hx files in this folder."});
}

// The one test that lets a real message box come up, closed by a timer.
TEST_F(LoadingTest, RealMessageBoxSmoke)
{
    Prompts::install(nullptr);
    QString shown;
    // The answer must be queued before the command, because the box blocks in its own event loop
    // and the timer fires inside that loop. The null says that the title is not wanted.
    acceptNextBox(nullptr, &shown);
    window->openFirstHxFile();
    Prompts::install(&prompts);
    EXPECT_EQ(shown, "There is no .hx files in this folder.");
}

TEST_F(LoadingTest, LoadedModelIsDrawn)
{
    ASSERT_EQ(load(writeTriangle(home + "/a.surf", 1)), 0);
    view()->moveCenter();
    const QImage frame = view()->grabFrameBuffer();
    int lit = 0;
    // Every second pixel is sampled in both directions, so more than 20 hits stand for roughly 80
    // lit pixels. A pixel counts when its gray value is above 10 of 255.
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            lit += qGray(frame.pixel(x, y)) > 10;
    EXPECT_GT(lit, 20);
    EXPECT_TRUE(window->ui.statusbar->currentMessage().startsWith("X in [0;1]; Y in [0;1]; Z in [0;0]"));
}

// A surface loaded with the edges off builds none; either edge action then
// brings in every side of its triangles, drawn from their list.
TEST_F(LoadingTest, LoadedSurfaceBuildsItsEdgesWhenTheyAreShown)
{
    for (QAction *edges : {window->ui.actionViewContourEdges, window->ui.actionViewSurfaceEdges}) {
        SCOPED_TRACE(edges->objectName().toStdString());
        // Four corners of a unit square, split into two triangles along the side from 1 to 3. They
        // have six sides, but the shared one counts once, which leaves five edges with two end
        // points each. A fresh load in each pass is needed because the edges, once built, are no
        // longer pending.
        ASSERT_EQ(load(writeSurf(home + "/two.surf", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {1, 2, 3, 1, 3, 4})), 0);
        MeshClass *mesh = view()->models.current()->meshes.at(0);
        EXPECT_TRUE(mesh->edgesPending);
        EXPECT_EQ(mesh->edgeVertexCount, 0);
        edges->trigger();
        EXPECT_FALSE(mesh->edgesPending);
        EXPECT_EQ(mesh->edgeVertexCount, 2 * 5);
        view()->makeCurrent();
        EXPECT_TRUE(glIsList(mesh->displayListBase + 1));
        // Switches the edges off again, so that the next pass loads its surface without them.
        edges->trigger();
    }
}

// The question about the last file comes only for a start without arguments
// and only while that file exists.
struct ReopenCase {
    bool askReopen;
    bool fileExists;
    bool answer;
    int questions;
    int models;  // the scene included
};

// Starts from the plain window fixture, since the settings need their own text and have to be on
// disk before loadSettings reads them.
class ReopenTest : public WindowFixture, public ::testing::WithParamInterface<ReopenCase>
{
};

TEST_P(ReopenTest, AsksAndOpensOnYes)
{
    const ReopenCase c = GetParam();
    const QString last = home + "/last.surf";
    if (c.fileExists)
        writeTriangle(last);
    writeSettings("[Config]\nlanguage=0\n[Window]\nMaximized=false\n[Stats]\nLastFile=" + last.toUtf8() + "\n");
    prompts.answer = c.answer;
    openWindow();
    ASSERT_EQ(window->loadSettings(c.askReopen), 0);
    // Stops the test on a wrong count, so that first() below is not called on an empty list.
    ASSERT_EQ(prompts.questions.size(), c.questions);
    if (c.questions) {
        // The scripted prompt joins title and text with a bar: the question is the title and the
        // path is the text.
        EXPECT_EQ(prompts.questions.first(), "Do you want reopen last file?|" + last);
    }
    EXPECT_EQ(view()->models.count(), c.models);
}

// Saying yes gives the scene and the model, saying no just the scene. In the last two cases the
// answer is yes, yet nothing is asked and nothing is opened.
INSTANTIATE_TEST_SUITE_P(Starts, ReopenTest,
                         ::testing::Values(ReopenCase{true, true, true, 1, 2}, ReopenCase{true, true, false, 1, 1},
                                           ReopenCase{false, true, true, 0, 1}, ReopenCase{true, false, true, 0, 1}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.askReopen ? "asks" : "silent", c.fileExists ? "file" : "noFile", c.answer ? "yes" : "no");
    });

// HOME points to a new temporary folder, so there are no settings to find. A missing file counts
// as success (0), unlike an unreadable one, and without a last file nothing is asked even though
// asking is allowed.
TEST_F(WindowFixture, WithoutSettingsFileTheWindowStartsMaximized)
{
    openWindow();
    ASSERT_EQ(window->loadSettings(true), 0);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(window->ui.toolBar->iconSize(), QSize(64, 64));
}

// The models outlive the window: their rows may belong to panels that are
// already gone, and the process ends right after.
TEST_F(LoadingTest, ClosingTheWindowDeletesNoModel)
{
    ASSERT_EQ(load(writeTriangle(home + "/a.surf")), 0);
    // A QPointer turns null when its object is deleted, which is how the test sees whether closing
    // took the models along.
    QPointer<ModelClass> model = view()->models.at(1);
    QPointer<ModelClass> scene = view()->models.at(0);
    view()->makeCurrent();
    delete window;
    // Makes closeWindow in TearDown return at once instead of reaching through a deleted window.
    window = nullptr;
    EXPECT_FALSE(model.isNull());
    EXPECT_FALSE(scene.isNull());
    // The rows went with the objects panel's tree.
    for (ModelClass *m : {model.data(), scene.data()}) {
        // Both pointers would dangle by now; they are cleared before the models are deleted below.
        m->treeItem = nullptr;
        m->colorLabel = nullptr;
    }
    // The view's context went with the window, so another one is made current before the models
    // are deleted.
    orvix::test::gl();
    delete scene.data();  // takes its children with it
    // If the scene already took this model along, the QPointer is null and the delete does
    // nothing.
    delete model.data();
}

class LanguageTest : public WindowFixture
{
};

// What the start-up reads as the language.
struct LanguageCase {
    const char *settings;  // null: no file at all
    int language;
};

class StartLanguageTest : public LanguageTest, public ::testing::WithParamInterface<LanguageCase>
{
};

// The window is not opened: the language is read from the file alone, before any widget exists.
TEST_P(StartLanguageTest, ReadsTheLanguageOrRussian)
{
    if (GetParam().settings)
        writeSettings(GetParam().settings);
    EXPECT_EQ(readStartLanguage(), GetParam().language);
}

// A missing file, a missing key and a value that is not a number all end in 1.
INSTANTIATE_TEST_SUITE_P(Files, StartLanguageTest,
                         ::testing::Values(LanguageCase{nullptr, 1}, LanguageCase{"[Config]\nlanguage=0\n", 0},
                                           LanguageCase{"[Config]\nlanguage=1\n", 1},
                                           LanguageCase{"[Window]\nMaximized=false\n", 1},
                                           LanguageCase{"[Config]\nlanguage=abc\n", 1}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.settings ? c.settings : "no file");
    });

TEST_F(LanguageTest, LanguageOneShowsRussianAndZeroEnglish)
{
    for (int language : {0, 1}) {
        QTranslator qt, own;
        // The translators go in before the window is built, because the widgets take their texts
        // then.
        installTranslations(language, qt, own);
        openWindow();
        const QString text = window->ui.actionOpen->text();
        const QString title = window->ui.menuFile->title();
        // The texts were copied above, so the window can go first. Removing a translator sends a
        // language change to the windows still open, and this one is then no longer among them.
        closeWindow();
        QCoreApplication::removeTranslator(&own);
        QCoreApplication::removeTranslator(&qt);
        if (language == 0) {
            EXPECT_EQ(text, "Open...");
            EXPECT_EQ(title, "File");
        } else {
            EXPECT_EQ(text, QString::fromUtf8("Открыть..."));
            EXPECT_EQ(title, QString::fromUtf8("Файл"));
        }
    }
}

}  // namespace
