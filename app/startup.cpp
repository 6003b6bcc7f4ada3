#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QTranslator>

#include "formats/readerutil.h"

// Qt keeps the parse of a settings file for the next reader of the same
// path, and that reader is then told of no format error.  The language is
// read from a copy so that the window's own read still finds a malformed file
// and keeps the full bars.
int readStartLanguage()
{
    QTemporaryFile copy;
    QFile original;
    if (!copy.open())
        return 1;
    // Only a regular file is read: a FIFO in its place would block the
    // start before the window exists.
    if (orvix::formats::openRegularFile(original, QDir::homePath() + "/.Orvix/config.ini", QIODevice::ReadOnly))
        copy.write(original.read(original.size()));
    copy.close();
    QSettings settings(copy.fileName(), QSettings::IniFormat);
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
