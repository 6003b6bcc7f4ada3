#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

int readStartLanguage()
{
    QSettings settings(QDir::homePath() + "/.Orvix/config.ini", QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Config"));
    bool ok = false;
    const int language = settings.value(QStringLiteral("language"), 1).toInt(&ok);
    return ok ? language : 1;
}

void installTranslations(int language, QTranslator &qtTranslator, QTranslator &appTranslator)
{
    if (language != 1)
        return;
    qtTranslator.load(QStringLiteral("qt_ru"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(&qtTranslator);
    appTranslator.load(QStringLiteral(":/ru_translate"));
    QCoreApplication::installTranslator(&appTranslator);
}
