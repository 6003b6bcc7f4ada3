#include "formats/hx.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include "formats/readerutil.h"
#include "model/modelclass.h"

using namespace orvix::formats;

namespace {

const int loadPrefixLength = 20;  // "[ load $" and the folder variable before the name

// A line is looked at again every 20 characters, so a hostile line of
// megabytes would take quadratic time and memory. No path is longer than
// 4096 bytes, so a longer line names no file.
const int longestLoadLine = loadPrefixLength + 4096;

bool isLoadLine(const QString &line)
{
    return line.size() <= longestLoadLine && line.contains(QLatin1String("[ load $"), Qt::CaseInsensitive) &&
           line.contains(QLatin1String(".surf"), Qt::CaseInsensitive);
}

}  // namespace

namespace orvix::formats {

QString hxMemberPath(const QString &hxPath, const QString &name)
{
    return QFileInfo(hxPath).absolutePath() + QLatin1Char('/') + name;
}

}  // namespace orvix::formats

// A line may hold several load commands: after a name is taken the rest of
// the line is looked at again, 20 characters further on. An empty name (a
// load line too short to hold one) names no file and is not listed.
int ModelClass::loadHx(const QString &path, QStringList &names)
{
    QFile file;
    if (!openRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Text))
        return int(errOpenFile);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    int lineCounter = 0;
    const int result = guardReader(nullptr, [&] {
        QString line;
        while (!stream.atEnd()) {
            while (!stream.atEnd() && !isLoadLine(line))
                line = readDataLine(stream, lineCounter);
            if (!isLoadLine(line))
                continue;
            line.remove(0, loadPrefixLength);
            const QString name = line.split(QLatin1String(" ] "), Qt::KeepEmptyParts).first();
            if (!name.isEmpty())
                names.append(name);
        }
        qDebug() << "endOfFile";
        return 0;
    });
    file.close();
    return result;
}
