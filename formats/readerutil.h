#pragma once
// Pieces every model-file reader shares: the text of a file read straight
// from its bytes, in lines and in tokens that refuse to be read past the end
// of their line, size arithmetic that cannot overflow, malloc helpers whose
// failure is a result code, index checks and the boundary that turns what a
// reader throws into its result code.
//
// A reader trusts nothing in its file: counts are checked against what the
// file can still hold before anything is allocated, every vertex number is
// checked against the vertex count, and every loop ends at the end of the
// file (ByteText::dataLine keeps returning an empty line there).

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringRef>
#include <QTextStream>
#include <QVector>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/errors.h"

class MeshClass;
class QFile;

// The line routines over a QTextStream, which the scene lists (".hx") are
// still read through; ByteText below gives the same lines from bytes.
//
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
// that is not a number reads as 0. The readers cut their lines with
// ByteTokens; this QString form is what those are checked to equal.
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

// How many times a mapped file (FileBytes) has turned out to be cut short
// while it was read; see FileBytes.
unsigned filesCutWhileRead();

// The boundary of a reader: runs `body` and turns what it throws into the
// result code (an `errors` value as it is, a failed new 4, anything else 1),
// writing "Error number: " and the line counter, or "not defined" for readers
// without one, to the debug output.
template <class Body> int guardReader(const int *lineCounter, Body &&body)
{
    int result = 0;
    const unsigned cutBefore = filesCutWhileRead();
    try {
        result = body();
        // A mapped file cut short by another program while it was read:
        // what was read past the new end is zeros, not the file.
        if (result == 0 && filesCutWhileRead() != cutBefore)
            result = int(errUnexpectedEnd);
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

// ---- text read straight from the file's bytes ---------------------------
//
// The readers once took every line through QTextStream::readLine() and
// trimmed(), which decodes each line to UTF-16 and copies it twice. ByteText
// hands out the same lines as views into the file's bytes: the file is mapped
// (or read whole), '\r' is dropped everywhere as QIODevice::Text did, a UTF-8 byte
// order mark at the start is passed over, lines end at '\n', and trimming
// drops what QString::trimmed drops (ASCII blanks and control spaces, and the
// Unicode spaces in their UTF-8 form). Text that QTextStream would decode
// other than as UTF-8 (a UTF-16 or UTF-32 order mark, a locale that is not
// UTF-8 and bytes outside ASCII) is decoded through QTextStream once and
// handed out as UTF-8, so every line is what the old routines gave.

// The bytes of a regular file: mapped where the file can be mapped
// (privately, so that changing them never reaches the file), read whole
// into memory otherwise. Should another program cut the file short while
// its mapping is read, the pages past the new end read as zeros instead of
// ending the program with SIGBUS, and the reader reports the file as ending
// early (filesCutWhileRead, guardReader).
class FileBytes {
public:
    FileBytes();
    ~FileBytes();
    FileBytes(FileBytes &&) noexcept;
    FileBytes &operator=(FileBytes &&) noexcept;

    // How a mapping's pages come in: all at once when it is opened, for
    // readers that go through the whole file first (the text readers do); or
    // a run at a time as the reader asks (prefetch), so that a file coming
    // from disk is read ahead while the runs before are decoded.
    enum class Paging { whole, byRuns };

    // False when the file cannot be opened or read.
    bool open(const QString &path, Paging paging = Paging::whole);
    char *data() const { return bytes; }
    int64_t size() const { return length; }
    // Brings in the pages of bytes [offset, offset + count) in one go (of a
    // mapping; the bytes read into memory are there already).
    void prefetch(int64_t offset, int64_t count) const;

private:
    std::unique_ptr<QFile> file;  // holds the mapping
    MallocPtr<char> copy;         // or the bytes read
    char *bytes = nullptr;
    int64_t length = 0;
};

// The codec the old stream had: the locale's, or UTF-8 set by the reader.
enum class TextCodec { locale, utf8 };

class ByteText {
public:
    ByteText();
    ~ByteText();
    // A moved text keeps its bytes where they are: views stay valid.
    ByteText(ByteText &&) noexcept;
    ByteText &operator=(ByteText &&) noexcept;

    // Maps (or reads whole) the regular file at `path`; false when it cannot
    // be opened or read. `textMode` is the old QIODevice::Text of the open, which drops
    // every '\r'; readers that read binary blocks after text lines open
    // without it, so that binaryRest() holds the file's bytes.
    bool open(const QString &path, TextCodec codec, bool textMode = true);
    // The same over bytes in memory (a file of that content).
    void setBytes(const QByteArray &bytes, TextCodec codec, bool textMode = true);
    // The same over the bytes of a file already opened, which it keeps.
    bool adopt(FileBytes bytes, TextCodec codec, bool textMode = true);

    // The size of the file as it is on disk: the bound the count checks use.
    int64_t fileSize() const { return bytesOnDisk; }
    // As QTextStream::atEnd.
    bool atEnd() const { return pos >= end; }

    // As readNextLine: the next non-empty trimmed line, every physical line
    // read (the fruitless one at the end included) counted.
    std::string_view nextLine(int &lineCounter);
    // As readDataLine: nextLine, passing over lines that start with "#".
    std::string_view dataLine(int &lineCounter);
    // As requireNextLine / requireDataLine: errUnexpectedEnd at the end.
    std::string_view requireNextLine(int &lineCounter);
    std::string_view requireDataLine(int &lineCounter);

    // The bytes after the last line read, for a binary block that follows
    // text lines; empty unless the text is the file's own bytes (opened
    // without textMode and not decoded through QTextStream).
    std::string_view binaryRest() const;
    // Passes over `count` bytes of binaryRest() (errUnexpectedEnd if fewer).
    void skipBytes(int64_t count);

private:
    // As QTextStream::readLine, untrimmed: up to the next '\n', a '\r'
    // before it dropped; an empty view at the end.
    std::string_view readLine();
    // The whole text not yet read.
    std::string_view rest() const { return {text + pos, size_t(end - pos)}; }
    // Over bytes of its own, which it keeps.
    bool adopt(MallocPtr<char> bytes, int64_t size, TextCodec codec, bool textMode);
    // Takes the text of the bytes at `first`, which it may change in place.
    bool take(char *first, int64_t size, TextCodec codec, bool textMode);

    FileBytes source;       // the file's bytes
    MallocPtr<char> owned;  // or bytes handed over
    QByteArray decoded;     // or the text the stream decoded, as UTF-8
    const char *text = nullptr;  // UTF-8 (or ASCII) text, in one of them
    int64_t pos = 0;
    int64_t end = 0;
    int64_t bytesOnDisk = 0;
    bool ownBytes = false;  // text is the file's bytes as they are
};

// The decoded text of bytes that ByteText handed out, as the old stream
// would have decoded them (names, messages).
QString decodeText(std::string_view bytes);

// Number conversions of one token, equal to QString::toInt / toDouble of the
// decoded token (a token that is not wholly a number reads as 0): plain
// decimal tokens go through std::from_chars, anything else through Qt.
namespace detail {
// The int of a token that std::from_chars takes whole (an optional '-' and
// digits, which Qt reads alike). Inline, since files hold millions of them.
inline bool plainInt(std::string_view token, int &value)
{
    const char *const end = token.data() + token.size();
    if (token.empty() || token.size() > 11)
        return false;
    const auto r = std::from_chars(token.data(), end, value);
    return r.ec == std::errc() && r.ptr == end;
}
// The conversions of any other token, through Qt.
int otherInt(std::string_view token);
int otherIndex(std::string_view token);
}  // namespace detail

inline int bytesToInt(std::string_view token)
{
    int value = 0;
    return detail::plainInt(token, value) ? value : detail::otherInt(token);
}
double bytesToDouble(std::string_view token);
// toFloat is float(toDouble), as QString::toFloat rounds through double.
inline float bytesToFloat(std::string_view token) { return float(bytesToDouble(token)); }
// As indexValue.
inline int bytesToIndex(std::string_view token)
{
    int value = 0;
    return detail::plainInt(token, value) ? value : detail::otherIndex(token);
}
// As Tokens::toCount.
int bytesToCount(std::string_view token);

// True when a line contains `word` (ASCII), letters compared case-blind as
// QString::contains(.., Qt::CaseInsensitive) does.
bool containsCaseless(std::string_view line, std::string_view word);
// True when a line is `word` (ASCII), compared case-blind as QString::compare
// with Qt::CaseInsensitive does.
bool equalsCaseless(std::string_view line, std::string_view word);

// As Tokens, over a byte line. One ByteTokens can be reused for line after
// line (assign) so that no line costs an allocation.
class ByteTokens {
public:
    ByteTokens() = default;
    explicit ByteTokens(std::string_view line) { assign(line); }

    void assign(std::string_view line);
    int count() const { return int(parts.size()); }
    bool has(int index) const { return index >= 0 && index < count(); }
    std::string_view at(int index) const
    {
        if (!has(index))
            throw errUnexpectedEnd;
        return parts[size_t(index)];
    }
    int toInt(int index) const { return bytesToInt(at(index)); }
    int toCount(int index) const { return bytesToCount(at(index)); }
    int toIndex(int index) const { return bytesToIndex(at(index)); }
    double toDouble(int index) const { return bytesToDouble(at(index)); }
    float toFloat(int index) const { return bytesToFloat(at(index)); }
    std::string_view line() const { return text; }
    void require(int needed) const;

private:
    std::string_view text;
    std::vector<std::string_view> parts;
};

// The tokens of successive lines as one run, for values that go on across
// lines: lines come as nextLine (or dataLine) gives them.
class TokenCursor {
public:
    TokenCursor(ByteText &text, int &lineCounter, bool skipComments = false)
        : source(text), counter(lineCounter), comments(skipComments)
    {
    }

    // Sees each new line before its tokens are handed out (to refuse it).
    std::function<void(std::string_view line)> onLine;

    // False at the end of the text.
    bool next(std::string_view &token);
    // The next token; the text may not end before it (errUnexpectedEnd).
    std::string_view nextValue();
    int nextInt() { return bytesToInt(nextValue()); }
    double nextDouble() { return bytesToDouble(nextValue()); }
    int nextIndex() { return bytesToIndex(nextValue()); }
    // Drops what is left of the current line.
    void finishLine() { position = tokens.count(); }

private:
    ByteText &source;
    int &counter;
    bool comments;
    ByteTokens tokens;
    int position = 0;
};

// Reads the one mesh of a text file: `body` fills the new mesh inside the
// reader boundary, and only a mesh read without error joins `meshes`.
using ByteMeshBody = std::function<void(ByteText &text, int &lineCounter, MeshClass *mesh)>;
int readByteTextMesh(const QString &path, TextCodec codec, QList<MeshClass *> &meshes, const ByteMeshBody &body);

}  // namespace orvix::formats
