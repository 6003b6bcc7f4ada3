#pragma once
// Pieces every model-file reader shares: the two line routines, tokens that
// refuse to be read past the end of their line, size arithmetic that cannot
// overflow, malloc helpers whose failure is a result code, index checks and
// the boundary that turns what a reader throws into its result code.
//
// A reader trusts nothing in its file: counts are checked against what the
// file can still hold before anything is allocated, every vertex number is
// checked against the vertex count, and every loop ends at the end of the
// file (readDataLine keeps returning an empty line there).

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringRef>
#include <QTextStream>
#include <QVector>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "model/errors.h"

class MeshClass;
class QFile;

// The next non-empty trimmed line; empty at the end of the stream. Every
// physical line read, the fruitless read at the end included, counts.
void readNextLine(QTextStream &stream, QString &line, int &lineCounter);

// As readNextLine, but lines starting with "#" are comments and skipped.
QString readDataLine(QTextStream &stream, int &lineCounter);

namespace orvix::formats {

// A vertex number token: as QStringRef::toInt, but a number beyond the int
// range gives -1, which checkIndex refuses, instead of 0, a vertex every
// zone has.
int indexValue(const QStringRef &token);

// One line cut at single blanks with the empty pieces dropped; a tab stays
// part of its token. Asking for a token the line does not hold throws
// errUnexpectedEnd. Numbers convert like QString::toInt/toDouble: a token
// that is not a number reads as 0.
class Tokens {
public:
    explicit Tokens(const QString &line);
    Tokens(const Tokens &) = delete;             // the pieces point into `text`
    Tokens &operator=(const Tokens &) = delete;

    int count() const { return parts.size(); }
    bool has(int index) const { return index >= 0 && index < parts.size(); }
    QStringRef at(int index) const;
    int toInt(int index) const;
    // A count or size: as toInt, but a number beyond the int range is a bad
    // count (errUnexpectedEnd) rather than 0.
    int toCount(int index) const;
    // A vertex number, as indexValue.
    int toIndex(int index) const { return indexValue(at(index)); }
    double toDouble(int index) const;
    float toFloat(int index) const { return float(toDouble(index)); }
    const QString &line() const { return text; }
    // Throws errUnexpectedEnd unless the line holds at least `needed` tokens.
    void require(int needed) const;

private:
    QString text;
    QVector<QStringRef> parts;
};

// Sizes are computed in 64 bits; a negative operand or a result that does not
// fit is a bad count in the file, so these throw errUnexpectedEnd.
int64_t checkedMul(int64_t a, int64_t b);
int64_t checkedAdd(int64_t a, int64_t b);
// A size that must also fit the int fields of the zones.
int checkedInt(int64_t value);

// Refuses (errUnexpectedEnd) a count that is negative or whose records, each
// at least `minBytesEach` bytes long, cannot fit in `bytesLeft` bytes.
void checkCount(int64_t count, int64_t minBytesEach, int64_t bytesLeft);

// Items a reader makes up from a few numbers instead of reading them one by
// one (the nodes of a lattice that only its dimensions describe) are not paid
// for by the file's bytes. There may be at most one per byte of the file
// plus this allowance, so a short file cannot claim millions of them; more
// is a bad count (errUnexpectedEnd).
constexpr int64_t madeUpAllowance = int64_t(1) << 20;
void checkMadeUpCount(int64_t count, int64_t fileBytes);

// A vertex number outside 0..count-1 (errUnknown: the file is inconsistent).
inline void checkIndex(int64_t index, int64_t count)
{
    if (index < 0 || index >= count)
        throw errUnknown;
}

// Total size of the device behind a text stream (an upper bound of what is
// left to read); 0 when the stream has no device.
int64_t deviceSize(const QTextStream &stream);

// A further line must exist: at the end of the stream they throw
// errUnexpectedEnd instead of returning an empty line.
QString requireNextLine(QTextStream &stream, int &lineCounter);
QString requireDataLine(QTextStream &stream, int &lineCounter);

// malloc-family helpers for the zones' plain arrays. A count of 0 gives a
// null pointer (nothing to hold is not a memory failure); a failed allocation
// throws errNoMemory; a negative or overflowing count throws errUnexpectedEnd.
size_t byteSize(int64_t count, size_t elementSize);

template <class T> T *allocArray(int64_t count)
{
    static_assert(std::is_trivially_copyable<T>::value, "plain arrays only");
    size_t bytes = byteSize(count, sizeof(T));
    if (bytes == 0)
        return nullptr;
    void *p = std::malloc(bytes);
    if (!p)
        throw errNoMemory;
    return static_cast<T *>(p);
}

template <class T> T *allocZeroed(int64_t count)
{
    static_assert(std::is_trivially_copyable<T>::value, "plain arrays only");
    size_t bytes = byteSize(count, sizeof(T));
    if (bytes == 0)
        return nullptr;
    void *p = std::calloc(size_t(count), sizeof(T));
    if (!p)
        throw errNoMemory;
    return static_cast<T *>(p);
}

// realloc to exactly `count` entries; 0 frees the array and leaves null.
template <class T> void resizeArray(T *&array, int64_t count)
{
    size_t bytes = byteSize(count, sizeof(T));
    if (bytes == 0) {
        std::free(array);
        array = nullptr;
        return;
    }
    void *p = std::realloc(array, bytes);
    if (!p)
        throw errNoMemory;
    array = static_cast<T *>(p);
}

// Makes room for `needed` entries in an array that grows while a reader
// learns its size. It starts at 1000 entries and then grows by half of what
// it holds (never less than 1000), so filling n entries costs O(n) copies;
// the reader shrinks it to the exact count at the end with resizeArray.
template <class T> void growArray(T *&array, int64_t &capacity, int64_t needed)
{
    if (needed <= capacity)
        return;
    int64_t next = capacity < 1000 ? 1000 : checkedAdd(capacity, capacity / 2 < 1000 ? 1000 : capacity / 2);
    if (next < needed)
        next = needed;
    resizeArray(array, next);
    capacity = next;
}

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
// Scratch arrays of a reader that are released however the reader ends.
template <class T> using MallocPtr = std::unique_ptr<T, FreeDeleter>;

// The boundary of a reader: runs `body` and turns what it throws into the
// result code (an `errors` value as it is, a failed new 4, anything else 1),
// writing "Error number: " and the line counter, or "not defined" for readers
// without one, to the debug output.
template <class Body> int guardReader(const int *lineCounter, Body &&body)
{
    int result = 0;
    try {
        result = body();
    } catch (errors e) {
        result = int(e);
    } catch (const std::bad_alloc &) {
        result = int(errNoMemory);
    } catch (...) {
        result = int(errUnknown);
    }
    if (result != 0) {
        if (lineCounter)
            qDebug() << "Error number: " << *lineCounter;
        else
            qDebug() << "Error number: not defined";
    }
    return result;
}

// The boundary of a writer: the same conversion, silently.
template <class Body> int guardWriter(Body &&body)
{
    try {
        return body();
    } catch (errors e) {
        return int(e);
    } catch (const std::bad_alloc &) {
        return int(errNoMemory);
    } catch (...) {
        return int(errUnknown);
    }
}

// True when the path, after its links are resolved, is a regular file. A
// FIFO, a device, a socket or a folder is none: opening one may block for
// ever or feed a reader without end.
bool isRegularFile(const QString &path);

// Opens `file` on `path` only when it is a regular file, without ever
// blocking (the kind is checked on the opened descriptor, so nothing can be
// swapped in between); false when it cannot be opened or is no regular file.
bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode);

// Reads the one mesh of a text file: `body` fills the new mesh inside the
// reader boundary, and only a mesh read without error joins `meshes`.
using TextMeshBody = std::function<void(QTextStream &stream, int &lineCounter, MeshClass *mesh)>;
int readTextMesh(const QString &path, QList<MeshClass *> &meshes, const TextMeshBody &body);

}  // namespace orvix::formats
