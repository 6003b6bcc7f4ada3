#include "fuzzfile.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <cstring>
#include <utility>

#include <unistd.h>

namespace orvix::fuzz {

namespace {

// The scratch files of this process, one per extension, removed when the
// fuzzer ends (it leaves through exit) so that runs after runs leave nothing
// in /dev/shm.  A child forked from this process does not remove them: they
// are its parent's.
class ScratchFiles
{
public:
    ~ScratchFiles()
    {
        if (getpid() != owner)
            return;
        for (const QString &path : std::as_const(paths))
            ::unlink(QFile::encodeName(path).constData());
    }

    QString &operator[](const char *extension) { return paths[QLatin1String(extension)]; }

private:
    const pid_t owner = getpid();
    QMap<QString, QString> paths;
};

}  // namespace

QString inputFile(const uint8_t *data, size_t size, const char *extension)
{
    static ScratchFiles paths;
    QString &path = paths[extension];
    if (path.isEmpty()) {
        const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        path = QStringLiteral("%1/orvix-fuzz-%2%3").arg(folder).arg(qint64(getpid())).arg(QLatin1String(extension));
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

QString inputFilePair(const uint8_t *data, size_t size, const char *mainExtension,
                      const char *companionExtension)
{
    const uint8_t *split = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t first = split ? size_t(split - data) : size;
    const QString path = inputFile(data, first, mainExtension);
    inputFile(split ? split + 1 : data + size, split ? size - first - 1 : 0, companionExtension);
    return path;
}

}  // namespace orvix::fuzz
