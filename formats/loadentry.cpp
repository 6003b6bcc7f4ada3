#include "formats/loadentry.h"

#include <QCoreApplication>
#include <QFileInfo>

bool isSurfOrHx(const QString &path)
{
    return path.endsWith(QLatin1String(".surf"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".hx"), Qt::CaseInsensitive);
}

namespace orvix::formats {

namespace {

// Index = result code. Marked for the translation context of the main
// window, which shows them.
const char *const messages[] = {
    "",
    QT_TRANSLATE_NOOP("Orvix", "Unknown error open file."),
    QT_TRANSLATE_NOOP("Orvix", "Error opening file."),
    QT_TRANSLATE_NOOP("Orvix", "Error filetype."),
    QT_TRANSLATE_NOOP("Orvix", "Error: there is no memory."),
    QT_TRANSLATE_NOOP("Orvix", "Error: there are less than two points in the face."),
    QT_TRANSLATE_NOOP("Orvix", "Error: the file is unexpectedly ended."),
    QT_TRANSLATE_NOOP("Orvix", "Error: there is no points in file."),
    QT_TRANSLATE_NOOP("Orvix", "Error: cannot read this type of primitives."),
};

}  // namespace

const char *errorText(int code)
{
    const int count = int(sizeof(messages) / sizeof(messages[0]));
    return code > 0 && code < count ? messages[code] : "";
}

QString writerTargetPath(const QString &chosenPath, const QString &extension)
{
    const QFileInfo info(chosenPath);
    const QString fileName = info.fileName();
    const int dot = fileName.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString folder = chosenPath.left(chosenPath.size() - fileName.size());
    return folder + base + extension;
}

}  // namespace orvix::formats
