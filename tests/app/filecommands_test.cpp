// The open dialog road, recent files, refresh and the About box.
#include "app/orvix_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>

using namespace orvix::test;

namespace {

// The helpers read the menu state the window built, so tests compare what a user could pick with
// what the window stores.
class FileCommandsTest : public ReadyWindowFixture
{
protected:
    // Takes the path from each action's data, not its text, and skips hidden slots. The order is
    // that of the slots, so the result can be compared directly with recentFiles.
    QStringList shownRecent() const
    {
        QStringList shown;
        for (QAction *a : window->ui.recentFileActions)
            if (a->isVisible())
                shown << a->data().toString();
        return shown;
    }

    // Each true isSeparator() adds 1. Visibility is not checked, so a separator that Qt hides in
    // the menu still counts.
    int separators(QMenu *menu) const
    {
        int n = 0;
        for (QAction *a : menu->actions())
            n += a->isSeparator();
        return n;
    }

    // Writes one load line per member: "one.surf" becomes "[ load $SCENEFOLDER/one.surf ] show".
    // The local QFile is closed when the function returns, which flushes the text before the
    // caller opens the list.
    QString sceneList(const QString &path, const QStringList &members)
    {
        QFile list(path);
        list.open(QIODevice::WriteOnly);
        for (const QString &m : members)
            list.write("[ load $SCENEFOLDER/" + m.toUtf8() + " ] show\n");
        return path;
    }
};

TEST_F(FileCommandsTest, ThreeFilesFromTheDialogLoadInOrderAndTheRecentListIsNewestFirst)
{
    const QString a = writeTriangle(home + "/a.surf");
    const QString b = writeTriangle(home + "/b.surf", 2);
    const QString c = writeTriangle(home + "/c.surf", 3);
    // These paths are the dialog's answer, so they must be set before the action is triggered.
    prompts.files = QStringList{a, b, c};
    window->ui.actionOpen->trigger();
    // Entry 0 exists before anything is loaded, so three files give a count of 4 and the first
    // file sits at index 1.
    ASSERT_EQ(view()->models.count(), 4);
    EXPECT_EQ(view()->models.at(1)->name, "a.surf");
    EXPECT_EQ(view()->models.at(3)->name, "c.surf");
    EXPECT_EQ(window->lastFile, c);
    EXPECT_EQ(window->lastFolder, home);
    EXPECT_EQ(window->recentFiles, (QStringList{c, b, a}));
    EXPECT_EQ(shownRecent(), (QStringList{c, b, a}));
    EXPECT_TRUE(window->ui.menuRecentFiles->isEnabled());
    EXPECT_TRUE(window->ui.statusbar->currentMessage().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(FileCommandsTest, ACancelledDialogOpensNothing)
{
    // An empty file list plays the part of a cancelled dialog.
    prompts.files.clear();
    window->openFile();
    EXPECT_EQ(view()->models.count(), 1);
    EXPECT_TRUE(window->lastFile.isEmpty());
    EXPECT_TRUE(window->ui.statusbar->currentMessage().isEmpty());
}

TEST_F(FileCommandsTest, AChosenSceneListIsOpenedAloneAndItsMembersFromItsFolder)
{
    QDir().mkpath(home + "/elsewhere");
    writeTriangle(home + "/elsewhere/one.surf");
    const QString stray = writeTriangle(home + "/stray.surf");
    // The upper-case suffix checks that a scene list is recognised whatever its case. Its member
    // exists only in "elsewhere", so looking it up in the home folder would fail.
    const QString hx = sceneList(home + "/elsewhere/list.HX", {"one.surf"});
    window->openPaths({hx, stray});
    // Entry 0 plus one.surf; a count of 3 would mean stray.surf had been loaded along with the
    // list.
    ASSERT_EQ(view()->models.count(), 2);
    EXPECT_EQ(view()->models.at(1)->name, "one.surf");
    EXPECT_EQ(window->lastFile, hx);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(FileCommandsTest, VanishedFilesLeaveTheRecentList)
{
    const QString a = writeTriangle(home + "/a.surf");
    const QString b = writeTriangle(home + "/b.surf");
    window->recentFiles = QStringList{a, home + "/gone.surf", b};
    window->updateRecentFileActions();
    // The missing path is dropped from recentFiles itself, not merely hidden in the menu, and the
    // others keep their order.
    EXPECT_EQ(window->recentFiles, (QStringList{a, b}));
    QFile::remove(a);
    window->updateRecentFileActions();
    EXPECT_EQ(window->recentFiles, QStringList{b});
    EXPECT_EQ(shownRecent(), QStringList{b});
    QFile::remove(b);
    window->updateRecentFileActions();
    EXPECT_FALSE(window->ui.menuRecentFiles->isEnabled());
}

// The menu as shown, in order: the visible entries with their texts, "|" for
// a separator (Qt hides a leading one).
TEST_F(FileCommandsTest, RecentMenuShowsThePathsThenASeparatorThenClearList)
{
    const QString a = writeTriangle(home + "/a.surf");
    const QString b = writeTriangle(home + "/b.surf");
    window->recentFiles = QStringList{a, b};
    window->updateRecentFileActions();
    QStringList shown;
    for (QAction *entry : window->ui.menuRecentFiles->actions()) {
        // The separator test applies only until the first entry is collected, so the leading
        // separator is dropped while the one before "Clear list" is kept as "|".
        if (!entry->isVisible() || (shown.isEmpty() && entry->isSeparator()))
            continue;
        shown << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
    }
    EXPECT_EQ(shown, (QStringList{a, b, "|", "Clear list"}));
}

TEST_F(FileCommandsTest, TenOfTwelveAreShownAndRefreshingAddsNoSeparator)
{
    QStringList all;
    // The files must really exist, because updating the menu removes paths that are gone.
    for (int i = 0; i < 12; ++i)
        all << writeTriangle(home + QStringLiteral("/f%1.surf").arg(i));
    window->recentFiles = all;
    // Repeated updates would show up as extra separators if each call inserted a new one.
    for (int i = 0; i < 3; ++i)
        window->updateRecentFileActions();
    // The menu's leading separator and the one before "Clear list".
    EXPECT_EQ(separators(window->ui.menuRecentFiles), 2);
    // The limit of ten applies to the menu alone: f10 and f11 stay in the stored list.
    EXPECT_EQ(window->recentFiles.size(), 12);
    EXPECT_EQ(shownRecent(), all.mid(0, 10));
    EXPECT_EQ(window->ui.recentFileActions[9]->text(), all.at(9));
}

TEST_F(FileCommandsTest, ARecentEntryOpensItsFile)
{
    const QString a = writeTriangle(home + "/a.surf");
    const QString b = writeTriangle(home + "/b.surf");
    window->recentFiles = QStringList{a, b};
    window->updateRecentFileActions();
    // Slots follow recentFiles, so index 1 is b.surf.
    window->ui.recentFileActions[1]->trigger();
    ASSERT_EQ(view()->models.count(), 2);
    EXPECT_EQ(view()->models.at(1)->name, "b.surf");
    EXPECT_EQ(window->lastFile, b);
    EXPECT_EQ(window->lastFolder, home);
}

TEST_F(FileCommandsTest, RefreshOnlyWithALastFile)
{
    // With no last file, refresh must do nothing and show no message.
    window->refreshFile();
    EXPECT_EQ(view()->models.count(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
    const QString a = writeTriangle(home + "/a.surf");
    ASSERT_TRUE(window->openModelFile(a));
    window->ui.actionRefresh->trigger();
    EXPECT_EQ(window->lastFile, a);
    // Looks at the last model instead of a fixed index, so the test does not depend on whether a
    // refresh replaces the old model or adds another.
    EXPECT_EQ(view()->models.at(view()->models.count() - 1)->name, "a.surf");
    EXPECT_TRUE(window->ui.statusbar->currentMessage().isEmpty());
}

TEST_F(FileCommandsTest, AboutNamesProgramVersionBuildAndCommit)
{
    // The version and build number are spelled out here and in the pattern below, so both change
    // with the program's version.
    EXPECT_EQ(window->aboutTitle(), "About Orvix v 1.1.256");
    const QString text = window->aboutText();
    // Anchored at both ends, so any extra text fails. The commit must be 40 lower-case hex digits,
    // and the compile day may begin with a space, as __DATE__ pads days below ten.
    const QRegularExpression form(
        "^The <b>Orvix</b> is 3d viewer\\.<br/>Current version 1\\.1\\.256<br/>"
        "Build #256, build time [A-Z][a-z]{2}_\\d{2}_[A-Z][a-z]{2}_\\d{4}_\\d{2}:\\d{2}:\\d{2}_[+-]\\d{4}<br/>"
        "Commit #[0-9a-f]{40}, commit time [^<]+<br/>"
        "Compiled in \\d{2}:\\d{2}:\\d{2} [A-Z][a-z]{2} [ \\d]\\d \\d{4}\\.$");
    EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
}

// The About box is a real message box; a timer reads and closes it.
TEST_F(FileCommandsTest, AboutShowsItsBox)
{
    QString title, text;
    // Must be set up before the trigger: the box is modal, and trigger() does not return until it
    // is closed.
    acceptNextBox(&title, &text);
    window->ui.actionAbout->trigger();
    EXPECT_EQ(title, window->aboutTitle());
    EXPECT_EQ(text, window->aboutText());
}

TEST_F(FileCommandsTest, PreferencesRunTheDialogModally)
{
    QString shown;
    // Closing the dialog from the callback is what lets the trigger below return; the class name
    // is noted first to tell which dialog appeared.
    answerNextModal([&shown](QWidget *dialog) {
        shown = QString::fromLatin1(dialog->metaObject()->className());
        dialog->close();
    });
    window->ui.actionPreferences->trigger();
    EXPECT_EQ(shown, "ConfigDialog");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FileCommandsTest, ModelInformationShowsTheReportInABox)
{
    ASSERT_TRUE(window->openModelFile(writeTriangle(home + "/a.surf")));
    QString expectedTitle;
    // modelInfo also fills expectedTitle through its reference, so this call has to come before
    // the title is compared.
    const QString expectedText = view()->modelInfo(expectedTitle);
    QString title, text;
    acceptNextBox(&title, &text);
    window->ui.actionModelInfo->trigger();
    EXPECT_EQ(title, expectedTitle);
    EXPECT_EQ(text, expectedText);
}

TEST_F(FileCommandsTest, FullScreenFollowsItsAction)
{
    window->ui.actionShowFullScreen->setChecked(true);
    // setChecked() emits toggled but not triggered, so the handler is called directly after the
    // state is set.
    window->changeShowFullScreen();
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    window->ui.actionShowFullScreen->setChecked(false);
    window->changeShowFullScreen();
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    // Leaving full screen ends in a maximized window. The states are flags, hence the masks
    // instead of equality.
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

}  // namespace
