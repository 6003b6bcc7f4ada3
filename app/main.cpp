/*
 * Starts the program: language and translators come before the window is built, and settings load
 * before the first scene list is opened.
 */
#include <QApplication>
#include <QTranslator>

#include "model/memorypolicy.h"
#include "app/orvix.h"
#include "app/startup.h"

void orvixInitResources();

int main(int argc, char **argv)
{
    keepFreedMemory();
    QApplication app(argc, argv);
    // The language chosen in the preferences takes effect at the next start.
    const int language = readStartLanguage();
    orvixInitResources();
    // Declared before the window, so both are destroyed after it; Qt takes no ownership of an
    // installed translator.
    QTranslator qtTranslator;
    QTranslator appTranslator;
    installTranslations(language, qtTranslator, appTranslator);
    QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1.256"));
    orvixInitResources();
    Orvix window;
    window.show();
    window.loadSettings(argc == 1);
    window.openFirstHxFile();
    return app.exec();
}
