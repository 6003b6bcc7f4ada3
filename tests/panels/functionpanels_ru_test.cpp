// The function-colouring, stereo, isosurface and point panels retranslate
// every text they show once the Russian translation is installed.

#include "functionpanels_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QTranslator>

#include "panels/colorsizecontrol.h"
#include "panels/functioncontrol.h"
#include "panels/gradientcontrol.h"
#include "panels/isocontrol.h"
#include "panels/pointcontrol.h"
#include "panels/stereo3dcontrol.h"

namespace orvix::test {
namespace {

// Object name -> shown text of every label and button, and "" -> the title.
QMap<QString, QString> texts(const QDockWidget *panel)
{
    // Inserting an existing key replaces its value, so labels and buttons need distinct, non-empty
    // object names within a panel; an unnamed one would overwrite the title.
    QMap<QString, QString> shown;
    shown.insert(QString(), panel->windowTitle());
    for (const QLabel *label : panel->findChildren<QLabel *>())
        shown.insert(label->objectName(), label->text());
    // Buttons without text, such as the dock's own title bar buttons, have nothing to translate
    // and would compare equal in both languages.
    for (const QAbstractButton *button : panel->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            shown.insert(button->objectName(), button->text());
    return shown;
}

class PanelTranslationTest : public FunctionPanelsFixture
{
protected:
    void TearDown() override
    {
        // Also runs when an ASSERT ended the test early; removing a translator that was never
        // installed does nothing.
        QCoreApplication::removeTranslator(&translator);
        FunctionPanelsFixture::TearDown();
    }
    // The application keeps only a pointer to it, so it is a member that outlives the test body.
    QTranslator translator;
};

TEST_F(PanelTranslationTest, EveryTextOfThePanelsIsRetranslated)
{
    add(functionMesh(3, {[](const _DREAL3 &p) { return p.x; }}, true));
    colourByFunction();
    window->addIsoControl();
    window->addStereo3DControl();
    window->addPointControl();
    const MainWindowUi &ui = window->ui;
    ASSERT_TRUE(ui.functionControl && ui.gradientControl && ui.colorSizeControl);
    const QList<QDockWidget *> panels = {ui.functionControl, ui.gradientControl, ui.colorSizeControl,
                                         ui.isoControl,      ui.stereo3DControl, ui.pointControl};
    // Taken before the translator is installed and in the order of panels, so index i means the
    // same panel in both passes.
    QList<QMap<QString, QString>> english;
    for (QDockWidget *p : panels)
        english << texts(p);

    ASSERT_TRUE(translator.load(QStringLiteral(":/ru_translate")));
    QCoreApplication::installTranslator(&translator);
    // retranslateUi looks the strings up when called, so it has to follow installTranslator.
    ui.functionControl->ui->retranslateUi(ui.functionControl);
    ui.gradientControl->ui->retranslateUi(ui.gradientControl);
    ui.colorSizeControl->ui.retranslateUi(ui.colorSizeControl);
    ui.isoControl->ui->retranslateUi(ui.isoControl);
    ui.stereo3DControl->ui->retranslateUi(ui.stereo3DControl);
    ui.pointControl->ui->retranslateUi(ui.pointControl);

    // Matched by text, not object name, in whichever panel it occurs. Another text that is the
    // same in both languages would need an entry here.
    const QStringList sameInRussian = {"X:", "Y:", "Z:"};
    for (int i = 0; i < panels.size(); ++i) {
        const QMap<QString, QString> russian = texts(panels.at(i));
        for (auto it = english.at(i).cbegin(); it != english.at(i).cend(); ++it) {
            if (sameInRussian.contains(it.value()))
                continue;
            // Checks only that the text changed, not its wording; EXPECT lets one run report every
            // unchanged text.
            EXPECT_NE(russian.value(it.key()), it.value()) << panels.at(i)->objectName().toStdString() << " / " << it.key().toStdString();
        }
    }
}

}  // namespace
}  // namespace orvix::test
