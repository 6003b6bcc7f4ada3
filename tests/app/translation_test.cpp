// The Russian translation: every entry written, and every text the user
// sees in menus, bars, panels and the preferences dialog translated.
#include "app/orvix_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>
#include <QTranslator>

#include "app/startup.h"
#include "panels/configdialog.h"
#include "panels/ijkcontrol.h"
#include "panels/neighbourscontrol.h"
#include "panels/primitivescontrol.h"
#include "panels/zonescontrol.h"
#include "view/viewcommands_fixture.h"

using namespace orvix::test;

namespace {

struct KnownText {
    const char *context;
    const char *source;
};

// A few texts from each part of the program.
const KnownText knownTexts[] = {
    {"MainWindow", "Open..."},
    {"MainWindow", "Transfrom all models as active model"},
    {"GLWidget", "Drawing..."},
    {"ZonesControl", "Zones"},
    {"NeighboursControl", "Cell num (%1)"},
    {"IJKControl", "Draw grid lines"},
};

TEST(RussianTranslation, TheCompiledTranslationTranslatesKnownTexts)
{
    app();
    orvixInitResources();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/ru_translate")));
    for (const KnownText &t : knownTexts) {
        const QString ru = translator.translate(t.context, t.source);
        EXPECT_FALSE(ru.isEmpty()) << t.context << " / " << t.source;
        EXPECT_NE(ru, QString::fromLatin1(t.source)) << t.context << " / " << t.source;
        EXPECT_TRUE(ru.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
            << t.context << " / " << t.source;
    }
}

// The entries of the given kind ("unfinished", "vanished") in a .ts file,
// as "context / source" lines.
QStringList entriesOfType(const QString &ts, const QString &kind)
{
    QFile file(ts);
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll());
    QStringList found;
    const QRegularExpression context(QStringLiteral("<context>\\s*<name>([^<]*)</name>(.*?)</context>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression message(
        QStringLiteral("<source>([^<]*)</source>\\s*(?:<comment>[^<]*</comment>\\s*)?<translation([^>]*)>"));
    const QString marker = "type=\"" + kind + "\"";
    for (auto c = context.globalMatch(text); c.hasNext();) {
        const auto cm = c.next();
        for (auto m = message.globalMatch(cm.captured(2)); m.hasNext();) {
            const auto mm = m.next();
            if (mm.captured(2).contains(marker))
                found << cm.captured(1) + " / " + mm.captured(1);
        }
    }
    return found;
}

// The translation file as lupdate leaves it after reading the whole tree
// (a copy: the file itself is not touched); empty when lupdate is missing.
QString updatedCopy()
{
    const QString lupdate = QStringLiteral("/usr/bin/lupdate");
    if (!QFile::exists(lupdate))
        return QString();
    const QString source = QStringLiteral(ORVIX_SOURCE_DIR);
    const QString copy = tempDir() + "/orvix_ru.ts";
    QFile::remove(copy);
    if (!QFile::copy(source + "/resources/translations/orvix_ru.ts", copy))
        return QString();
    QStringList args = {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-I"), source};
    for (const char *folder : {"app", "model", "formats", "view", "panels"})
        args << source + "/" + folder;
    args << QStringLiteral("-ts") << copy;
    QString output;
    return runProgram(lupdate, args, &output) == 0 ? copy : QString();
}

TEST(RussianTranslation, LupdateFindsNothingLeftToTranslate)
{
    const QString ts = updatedCopy();
    if (ts.isEmpty())
        GTEST_SKIP() << "lupdate is not installed or failed";
    const QStringList open = entriesOfType(ts, QStringLiteral("unfinished"));
    EXPECT_TRUE(open.isEmpty()) << open.size() << " entries:\n" << open.join('\n').toStdString();
}

// An entry lupdate cannot find in the code is dropped by the next clean-up,
// or shows a text that no longer exists: every translated text must be
// visible to lupdate where the code uses it.
TEST(RussianTranslation, LupdateFindsEveryEntryInTheCode)
{
    const QString ts = updatedCopy();
    if (ts.isEmpty())
        GTEST_SKIP() << "lupdate is not installed or failed";
    const QStringList gone = entriesOfType(ts, QStringLiteral("vanished")) + entriesOfType(ts, QStringLiteral("obsolete"));
    EXPECT_TRUE(gone.isEmpty()) << gone.size() << " entries:\n" << gone.join('\n').toStdString();
}

// Words that read the same in both languages: format names, abbreviations,
// the program's name, the preferences' "Ok" and the name of the English
// language, which the language choice shows in that language.
const QSet<QString> &sameInBoth()
{
    static const QSet<QString> words = {
        "OFF", "STL", "VTK", "OBJ", "PLY", "DAT", "MESH", "StarCD", "SVG", "PDF", "PS", "EPS", "BMP", "PNG",
        "JPG", "JPEG", "BSP", "RGB", "HSV", "XY", "XZ", "YZ", "Orvix", "OpenGL", "Tecplot", "Medit", "IJK",
        "GRID", "ID", "3D", "English", "Ok"};
    return words;
}

// True when a text still reads as English: a Latin word of two letters or
// more that is not the same in both languages, and no Cyrillic at all.
bool looksEnglish(QString text)
{
    text.remove(QLatin1Char('&'));
    // Colours are shown as their "#RRGGBB" codes.
    text.remove(QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}")));
    if (text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
        return false;
    const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]+"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (!sameInBoth().contains(it.next().captured(0)))
            return true;
    return false;
}

class RussianWindow : public WindowFixture
{
protected:
    QTranslator qtTranslator;
    QTranslator appTranslator;
    QStringList english;

    void SetUp() override
    {
        WindowFixture::SetUp();
        writeSettings("[Config]\nlanguage=1\n[Window]\nMaximized=false\n");
        ASSERT_EQ(readStartLanguage(), 1);
        installTranslations(1, qtTranslator, appTranslator);
        openWindow();
        window->loadSettings(false);
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        QCoreApplication::removeTranslator(&appTranslator);
        QCoreApplication::removeTranslator(&qtTranslator);
    }

    void check(const QString &where, const QString &text)
    {
        if (looksEnglish(text))
            english << where + ": \"" + text + "\"";
    }

    void checkActions(const QList<QAction *> &actions)
    {
        for (const QAction *a : actions)
            if (!a->isSeparator())
                check("action " + a->objectName(), a->text());
    }

    // Every fixed text of a widget tree: titles, buttons, labels, choices.
    void checkWidgets(QWidget *root)
    {
        check(root->metaObject()->className() + QStringLiteral(" title"), root->windowTitle());
        for (const QAbstractButton *b : root->findChildren<QAbstractButton *>())
            check(b->objectName(), b->text());
        for (const QLabel *l : root->findChildren<QLabel *>())
            check(l->objectName(), l->text());
        for (const QGroupBox *g : root->findChildren<QGroupBox *>())
            check(g->objectName(), g->title());
        for (const QComboBox *c : root->findChildren<QComboBox *>())
            for (int i = 0; i < c->count(); ++i)
                check(c->objectName(), c->itemText(i));
        for (const QDockWidget *d : root->findChildren<QDockWidget *>())
            check(d->objectName(), d->windowTitle());
        checkActions(root->findChildren<QAction *>());
    }

    std::string report() const { return english.join('\n').toStdString(); }
};

TEST_F(RussianWindow, MenusAndBarsAreInRussian)
{
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        check("menu " + menu->objectName(), menu->title());
        checkActions(menu->actions());
    }
    MainWindowUi &ui = window->ui;
    for (QMenu *menu : {ui.menuFile, ui.menuSaveAs, ui.menuRecentFiles, ui.menuView, ui.menuOptions,
                        ui.menuPanels, ui.menuHelp, ui.menuCloneModel, ui.menuOperations, ui.lightMenu})
        if (menu) {
            check("menu " + menu->objectName(), menu->title());
            checkActions(menu->actions());
        }
    checkActions(window->findChildren<QAction *>());
    if (ui.toolBar)
        checkActions(ui.toolBar->actions());
    EXPECT_TRUE(english.isEmpty()) << report();
}

TEST_F(RussianWindow, PanelsAndPreferencesAreInRussian)
{
    ModelClass *m = quadGrid(3, true);
    ASSERT_EQ(addToView(view(), m), 0);
    window->addGradientControl();
    window->addOpacityControl();
    window->addFunctionControl();
    window->addIsoControl();
    window->addColorSizeControl();
    window->addIntersectControl();
    window->addStereo3DControl();
    window->addMaterialsControl();
    window->addPointControl();
    new ZonesControl(window, view());
    new IJKControl(window, view());
    new PrimitivesControl(window, view());
    new NeighboursControl(window, view());
    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        checkWidgets(dock);
    ConfigDialog dialog(view());
    checkWidgets(&dialog);
    for (int row = 0; row < dialog.contentsWidget->count(); ++row)
        check("contentsWidget", dialog.contentsWidget->item(row)->text());
    EXPECT_TRUE(english.isEmpty()) << english.size() << " texts:\n" << report();
}

}  // namespace
