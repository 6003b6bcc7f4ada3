#include "formats/readerutil.h"

#include <QFile>
#include <QIODevice>
#include <memory>

#include "model/meshclass.h"
#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void readNextLine(QTextStream &stream, QString &line, int &lineCounter)
{
    do {
        line = stream.readLine().trimmed();
        ++lineCounter;
    } while (line.isEmpty() && !stream.atEnd());
}

QString readDataLine(QTextStream &stream, int &lineCounter)
{
    QString line;
    readNextLine(stream, line, lineCounter);
    while (line.startsWith(QLatin1Char('#')))
        readNextLine(stream, line, lineCounter);
    return line;
}

namespace orvix::formats {

Tokens::Tokens(const QString &line) : text(line)
{
    parts = text.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts, Qt::CaseSensitive);
}

QStringRef Tokens::at(int index) const
{
    if (!has(index))
        throw errUnexpectedEnd;
    return parts.at(index);
}

int Tokens::toInt(int index) const
{
    return at(index).toInt();
}

namespace {

bool beyondInt(const QStringRef &token)
{
    bool isNumber = false;
    const double value = token.toDouble(&isNumber);
    return isNumber && (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min());
}

}  // namespace

int indexValue(const QStringRef &token)
{
    return beyondInt(token) ? -1 : token.toInt();
}

int Tokens::toCount(int index) const
{
    if (beyondInt(at(index)))
        throw errUnexpectedEnd;
    return toInt(index);
}

double Tokens::toDouble(int index) const
{
    return at(index).toDouble();
}

void Tokens::require(int needed) const
{
    if (parts.size() < needed)
        throw errUnexpectedEnd;
}

int64_t checkedMul(int64_t a, int64_t b)
{
    int64_t r = 0;
    if (a < 0 || b < 0 || __builtin_mul_overflow(a, b, &r))
        throw errUnexpectedEnd;
    return r;
}

int64_t checkedAdd(int64_t a, int64_t b)
{
    int64_t r = 0;
    if (a < 0 || b < 0 || __builtin_add_overflow(a, b, &r))
        throw errUnexpectedEnd;
    return r;
}

int checkedInt(int64_t value)
{
    if (value < 0 || value > std::numeric_limits<int>::max())
        throw errUnexpectedEnd;
    return int(value);
}

void checkCount(int64_t count, int64_t minBytesEach, int64_t bytesLeft)
{
    if (count < 0 || checkedMul(count, minBytesEach) > bytesLeft)
        throw errUnexpectedEnd;
}

void checkMadeUpCount(int64_t count, int64_t fileBytes)
{
    if (count < 0 || count > checkedAdd(std::max<int64_t>(fileBytes, 0), madeUpAllowance))
        throw errUnexpectedEnd;
}

int64_t deviceSize(const QTextStream &stream)
{
    const QIODevice *device = stream.device();
    if (device)
        return device->size();
    const QString *text = stream.string();
    return text ? int64_t(text->size()) : 0;
}

QString requireNextLine(QTextStream &stream, int &lineCounter)
{
    QString line;
    readNextLine(stream, line, lineCounter);
    if (line.isEmpty())
        throw errUnexpectedEnd;
    return line;
}

QString requireDataLine(QTextStream &stream, int &lineCounter)
{
    QString line = readDataLine(stream, lineCounter);
    if (line.isEmpty())
        throw errUnexpectedEnd;
    return line;
}

size_t byteSize(int64_t count, size_t elementSize)
{
    int64_t bytes = checkedMul(count, int64_t(elementSize));
    if (uint64_t(bytes) > uint64_t(std::numeric_limits<size_t>::max()))
        throw errNoMemory;
    return size_t(bytes);
}

bool isRegularFile(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it is
    // of no effect on the regular file that is kept.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

int readTextMesh(const QString &path, QList<MeshClass *> &meshes, const TextMeshBody &body)
{
    QFile file;
    if (!openRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Text))
        return int(errOpenFile);
    QTextStream stream(&file);
    auto mesh = std::make_unique<MeshClass>();
    int lineCounter = 0;
    const int result = guardReader(&lineCounter, [&] {
        body(stream, lineCounter, mesh.get());
        return 0;
    });
    if (result == 0)
        meshes.append(mesh.release());
    return result;
}

}  // namespace orvix::formats
