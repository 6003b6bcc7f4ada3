// With the Russian translation installed, the preferences dialog (its own
// texts and those of its four pages) and the intersection and opacity panels
// show Russian texts only, apart from the few that are never translated.

#include "panels_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTranslator>

#include <memory>

#include "panels/configdialog.h"
#include "panels/intersectcontrol.h"
#include "panels/opacitycontrol.h"

namespace orvix::test {
namespace {

// Every text the widget shows, in the order of its children: title, group
// titles, labels, buttons, list entries and tool tips.
QStringList shownTexts(const QWidget *w)
{
    QStringList texts{w->windowTitle()};
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        texts << g->title();
    for (const QLabel *l : w->findChildren<QLabel *>())
        texts << l->text();
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        texts << b->text() << b->toolTip();
    for (const QListWidget *list : w->findChildren<QListWidget *>())
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
    return texts;
}

// Colour names and the texts kept in every language.
bool staysTheSame(const QString &text)
{
    static const QStringList kept = {"", "Ok", "..."};
    return kept.contains(text) || text.startsWith('#');
}

class RussianTextsTest : public PanelsFixture
{
protected:
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        PanelsFixture::TearDown();
    }

    void installRussian()
    {
        ASSERT_TRUE(translator.load(QStringLiteral(":/ru_translate")));
        QCoreApplication::installTranslator(&translator);
    }

    static void expectTranslated(const QStringList &english, const QStringList &russian, const char *what)
    {
        ASSERT_EQ(english.size(), russian.size()) << what;
        for (int i = 0; i < english.size(); ++i) {
            if (!staysTheSame(english.at(i))) {
                EXPECT_NE(russian.at(i), english.at(i)) << what;
            }
        }
    }

    QTranslator translator;
};

TEST_F(RussianTextsTest, TheDialogAndItsPagesAreTranslated)
{
    const QStringList english = shownTexts(std::make_unique<ConfigDialog>(view()).get());
    installRussian();
    const QStringList russian = shownTexts(std::make_unique<ConfigDialog>(view()).get());
    expectTranslated(english, russian, "preferences");
    EXPECT_TRUE(russian.contains("Настройки"));
    EXPECT_TRUE(russian.contains("Цвета"));
}

TEST_F(RussianTextsTest, TheIntersectionAndOpacityPanelsAreTranslated)
{
    addGrid(2);
    window->addIntersectControl();
    window->addOpacityControl();
    IntersectControl *intersect = window->ui.intersectControl;
    OpacityControl *opacity = window->ui.opacityControl;
    const QStringList english = shownTexts(intersect) + shownTexts(opacity);
    installRussian();
    intersect->ui->retranslateUi(intersect);
    opacity->ui->retranslateUi(opacity);
    const QStringList russian = shownTexts(intersect) + shownTexts(opacity);
    expectTranslated(english, russian, "panels");
}

}  // namespace
}  // namespace orvix::test
