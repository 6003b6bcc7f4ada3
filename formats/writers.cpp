#include "formats/writers.h"

#include <QSaveFile>

#include "formats/readerutil.h"

QString floatToText(float value)
{
    return QString::number(double(value), 'e', 8);
}

// unfinished: the grid writers wait for the grid zone's fields
void writeGridFaces(QTextStream &, const GridClass *, int, bool, int) {}
void writeGridQuads(QTextStream &, const GridClass *, int, bool) {}
void writeGridHexahedra(QTextStream &, const GridClass *, int, bool) {}

namespace orvix::formats {

// unfinished: counts wait for the zone headers
int64_t gridQuadCount(const GridClass *) { return 0; }
int64_t gridHexahedronCount(const GridClass *) { return 0; }
int64_t meshFaceLineCount(const MeshClass *) { return 0; }

namespace {

template <class Stream, class Body> int writeThrough(const QString &target, QIODevice::OpenMode mode, const Body &body)
{
    QSaveFile file(target);
    if (!file.open(mode))
        return int(errOpenFile);
    Stream stream(&file);
    if constexpr (std::is_same<Stream, QTextStream>::value)
        stream.setCodec("UTF-8");  // names may be Cyrillic whatever the locale
    int result = guardWriter([&] { return body(stream); });
    if (result != 0) {
        file.cancelWriting();
        return result;
    }
    if constexpr (std::is_same<Stream, QTextStream>::value)
        stream.flush();
    if (stream.status() != Stream::Ok || !file.commit())
        return int(errOpenFile);
    return 0;
}

}  // namespace

int writeTextFile(const QString &target, const std::function<int(QTextStream &)> &body)
{
    return writeThrough<QTextStream>(target, QIODevice::WriteOnly | QIODevice::Text, body);
}

int writeBinaryFile(const QString &target, const std::function<int(QDataStream &)> &body)
{
    return writeThrough<QDataStream>(target, QIODevice::WriteOnly, body);
}

}  // namespace orvix::formats
