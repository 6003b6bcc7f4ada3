#include "formats/readerutil.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QTextCodec>
#include <charconv>
#include <cstring>
#include <memory>

#include "model/memorypolicy.h"
#include "model/meshclass.h"
#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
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

// ---- byte text ----------------------------------------------------------------

namespace {

const char utf8Mark[] = "\xEF\xBB\xBF";

bool isAsciiSpace(unsigned char c)
{
    return c == ' ' || unsigned(c - '\t') <= unsigned('\r' - '\t');
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point of a well-formed two- or three-byte UTF-8 sequence at `p`
// of exactly `length` bytes, or 0 (every space beyond ASCII lies in the
// Basic Multilingual Plane, so longer sequences never matter here).
char32_t sequenceAt(const unsigned char *p, size_t length)
{
    if (length == 2 && p[0] >= 0xC2 && p[0] <= 0xDF && isContinuation(p[1]))
        return char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    if (length == 3 && (p[0] & 0xF0) == 0xE0 && isContinuation(p[1]) && isContinuation(p[2])) {
        const char32_t c = char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        const bool overlong = c < 0x800;
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        return overlong || surrogate ? 0 : c;
    }
    return 0;
}

bool isUnicodeSpace(char32_t c)
{
    return c != 0 && QChar::isSpace(uint(c));
}

// Bytes of a space beyond ASCII that starts (or ends) `line`, or 0. A well-
// formed sequence is decoded the same wherever the decoder stood before it,
// as its lead byte can continue no other sequence.
size_t leadingSpaceBytes(std::string_view line)
{
    const auto *p = reinterpret_cast<const unsigned char *>(line.data());
    for (size_t length : {2, 3})
        if (line.size() >= length && isUnicodeSpace(sequenceAt(p, length)))
            return length;
    return 0;
}

size_t trailingSpaceBytes(std::string_view line)
{
    const auto *p = reinterpret_cast<const unsigned char *>(line.data() + line.size());
    for (size_t length : {3, 2})
        if (line.size() >= length && isUnicodeSpace(sequenceAt(p - length, length)))
            return length;
    return 0;
}

// As QString::trimmed of the decoded line.
std::string_view trimmedBytes(std::string_view line)
{
    const char *p = line.data();
    size_t first = 0, end = line.size();
    for (;;) {
        while (first < end && isAsciiSpace(p[first]))
            ++first;
        const bool high = first < end && (unsigned char)p[first] >= 0x80;
        const size_t n = high ? leadingSpaceBytes({p + first, end - first}) : 0;
        if (n == 0)
            break;
        first += n;
    }
    for (;;) {
        while (end > first && isAsciiSpace(p[end - 1]))
            --end;
        const bool high = end > first && (unsigned char)p[end - 1] >= 0x80;
        const size_t n = high ? trailingSpaceBytes({p + first, end - first}) : 0;
        if (n == 0)
            break;
        end -= n;
    }
    return {p + first, end - first};
}

bool hasHighBytes(const char *bytes, int64_t size)
{
    unsigned char any = 0;
    for (int64_t i = 0; i < size; ++i)
        any |= (unsigned char)bytes[i];
    return any & 0x80;
}

// The stream drops '\r' from the decoded text. Dropping the byte instead is
// the same unless it follows a byte beyond ASCII, which may begin a sequence
// that the '\r' broke off. `firstReturn` is the first '\r' of the bytes, or
// null when they hold none.
bool returnAfterHighByte(const char *bytes, const char *firstReturn, int64_t size)
{
    const char *const end = bytes + size;
    for (const char *p = firstReturn; p; p = static_cast<const char *>(std::memchr(p + 1, '\r', size_t(end - p - 1))))
        if (p > bytes && (unsigned char)p[-1] >= 0x80)
            return true;
    return false;
}

// True when the locale's codec reads ASCII as ASCII (every codec a desktop
// locale uses does), so that a file of ASCII bytes needs no decoding.
bool localeReadsAscii()
{
    static const bool reads = [] {
        QByteArray ascii;
        for (int c = 1; c < 128; ++c)
            ascii.append(char(c));
        return QTextCodec::codecForLocale()->toUnicode(ascii) == QString::fromLatin1(ascii);
    }();
    return reads;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Tokens the fast conversions may take: an optional '-' and then a digit (or
// a '.' for reals). Anything else ('+', "inf", blanks Qt would skip) goes to
// Qt. Longer tokens go to Qt too, so that no digit string is rounded twice.
bool plainNumber(std::string_view token, bool real, size_t longest)
{
    if (token.empty() || token.size() > longest)
        return false;
    const size_t first = token[0] == '-' ? 1 : 0;
    return first < token.size() && (isDigit(token[first]) || (real && token[first] == '.'));
}

// Bytes at the end of the text that begin a UTF-8 sequence the file does
// not finish: the stream kept them back waiting for more and never gave
// them out.
int unfinishedTail(const char *bytes, int64_t size)
{
    for (int back = 1; back <= 3 && back <= size; ++back) {
        const auto lead = (unsigned char)bytes[size - back];
        if (isContinuation(lead))
            continue;
        const int needed = lead >= 0xC2 && lead <= 0xDF   ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        return back < needed ? back : 0;
    }
    return 0;
}

QString decodedToken(std::string_view token)
{
    return decodeText(token);
}

}  // namespace

QString decodeText(std::string_view bytes)
{
    // QString::fromUtf8 drops an order mark at its start, which the stream
    // kept in the middle of a file.
    QString text;
    while (bytes.size() >= 3 && bytes.compare(0, 3, utf8Mark) == 0) {
        text.append(QChar(0xFEFF));
        bytes.remove_prefix(3);
    }
    text.append(QString::fromUtf8(bytes.data(), int(bytes.size())));
    return text;
}

namespace {

// The value of a token that std::from_chars takes whole, if it does.
template <class T> bool wholeNumber(std::string_view token, T &value)
{
    constexpr bool real = std::is_floating_point<T>::value;
    if (!plainNumber(token, real, real ? 64 : 11))
        return false;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    return r.ec == std::errc() && r.ptr == token.data() + token.size();
}

}  // namespace

int detail::otherInt(std::string_view token)
{
    return decodedToken(token).toInt();
}

double bytesToDouble(std::string_view token)
{
    double value = 0.0;
    return wholeNumber(token, value) ? value : decodedToken(token).toDouble();
}

int detail::otherIndex(std::string_view token)
{
    const QString text = decodedToken(token);
    return indexValue(QStringRef(&text));
}

int bytesToCount(std::string_view token)
{
    int value = 0;
    if (wholeNumber(token, value))
        return value;
    const QString text = decodedToken(token);
    if (beyondInt(QStringRef(&text)))
        throw errUnexpectedEnd;
    return text.toInt();
}

namespace {

bool isAscii(std::string_view bytes)
{
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t eight;
        std::memcpy(&eight, bytes.data() + i, 8);
        any |= eight;
    }
    for (; i < bytes.size(); ++i)
        any |= (unsigned char)bytes[i];
    return (any & 0x8080808080808080ull) == 0;
}

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameLetter(char a, char b)
{
    return folded(a) == folded(b);
}

}  // namespace

// Beyond ASCII, Unicode case folding decides (U+017F folds to 's'), so a
// line with such bytes and no plain match goes to Qt. A match among ASCII
// bytes is one in the decoded line too.
bool containsCaseless(std::string_view line, std::string_view word)
{
    if (word.empty())
        return true;
    const char lower = folded(word[0]);
    const char upper = lower >= 'a' && lower <= 'z' ? char(lower - 'a' + 'A') : lower;
    for (size_t i = 0; i + word.size() <= line.size(); ++i)
        if ((line[i] == lower || line[i] == upper) &&
            std::equal(word.begin() + 1, word.end(), line.begin() + i + 1, sameLetter))
            return true;
    return !isAscii(line) &&
           decodeText(line).contains(QLatin1String(word.data(), int(word.size())), Qt::CaseInsensitive);
}

bool equalsCaseless(std::string_view line, std::string_view word)
{
    if (!isAscii(line))
        return decodeText(line).compare(QLatin1String(word.data(), int(word.size())), Qt::CaseInsensitive) == 0;
    return line.size() == word.size() && std::equal(line.begin(), line.end(), word.begin(), sameLetter);
}

namespace {

// Reads an open file whole into a plain buffer rather than a QByteArray,
// which ends at 2 GB.
bool readAllOf(QFile &file, MallocPtr<char> &bytes, int64_t &size)
{
    const int64_t expected = file.size();
    bytes.reset(static_cast<char *>(std::malloc(size_t(std::max<int64_t>(expected, 1)))));
    if (!bytes)
        throw errNoMemory;
    prefaultPages(bytes.get(), size_t(expected));
    size = 0;
    while (size < expected) {
        const qint64 got = file.read(bytes.get() + size, expected - size);
        if (got < 0)
            return false;
        if (got == 0)
            break;  // the file shrank meanwhile: what is there is the file
        size += got;
    }
    return true;
}

}  // namespace

FileBytes::FileBytes() = default;

namespace {

// The mappings being read, so that a SIGBUS inside one of them (its file was
// cut short by another program) is answered with a zero page in place of
// the lost one. Readers run on the GUI thread; a few slots are plenty.
struct MappedRange {
    char *volatile first = nullptr;
    volatile size_t length = 0;
};
MappedRange mappedRanges[8];
volatile sig_atomic_t cutCount = 0;
struct sigaction previousBusAction;

void onBusError(int signal, siginfo_t *info, void *context)
{
    char *const at = static_cast<char *>(info->si_addr);
    for (const MappedRange &range : mappedRanges) {
        if (range.first && at >= range.first && at < range.first + range.length) {
            const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
            void *start = reinterpret_cast<void *>(uintptr_t(at) & ~(page - 1));
            if (::mmap(start, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
                MAP_FAILED) {
                cutCount = cutCount + 1;
                return;
            }
        }
    }
    // Not ours: what would have happened without this handler.
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        previousBusAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
}

void installBusHandler()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &previousBusAction) == 0;
    }();
    (void)installed;
}

// False when every slot is taken: the caller reads the file instead.
bool watchRange(char *first, size_t length)
{
    installBusHandler();
    for (MappedRange &range : mappedRanges)
        if (!range.first) {
            range.length = length;
            range.first = first;
            return true;
        }
    return false;
}

void unwatchRange(char *first)
{
    for (MappedRange &range : mappedRanges)
        if (range.first == first) {
            range.first = nullptr;
            range.length = 0;
        }
}

}  // namespace

unsigned filesCutWhileRead()
{
    return unsigned(cutCount);
}

FileBytes::~FileBytes()
{
    if (file)
        unwatchRange(bytes);
}

FileBytes::FileBytes(FileBytes &&other) noexcept
    : file(std::move(other.file)), copy(std::move(other.copy)), bytes(other.bytes), length(other.length)
{
    other.bytes = nullptr;
    other.length = 0;
}

FileBytes &FileBytes::operator=(FileBytes &&other) noexcept
{
    if (this != &other) {
        if (file)
            unwatchRange(bytes);
        file = std::move(other.file);
        copy = std::move(other.copy);
        bytes = other.bytes;
        length = other.length;
        other.bytes = nullptr;
        other.length = 0;
    }
    return *this;
}

bool FileBytes::open(const QString &path, Paging paging)
{
    *this = FileBytes();
    auto opened = std::make_unique<QFile>();
    if (!openRegularFile(*opened, path, QIODevice::ReadOnly))
        return false;
    // Mapped rather than copied: a copy costs as much again as the parsing
    // of a large file, in fresh pages. The mapping is private, so that
    // changing the bytes writes to pages of our own, never to the file.
    length = opened->size();
    if (uchar *mapped = length > 0 ? opened->map(0, length, QFileDevice::MapPrivateOption) : nullptr) {
        if (watchRange(reinterpret_cast<char *>(mapped), size_t(length))) {
            bytes = reinterpret_cast<char *>(mapped);
            file = std::move(opened);
            if (paging == Paging::whole)
                prefetch(0, length);
            return true;
        }
        opened->unmap(mapped);
    }
    if (!readAllOf(*opened, copy, length))
        return false;
    bytes = copy.get();
    return true;
}

void FileBytes::prefetch(int64_t offset, int64_t count) const
{
    offset = std::clamp<int64_t>(offset, 0, length);
    count = std::clamp<int64_t>(count, 0, length - offset);
    if (!file || count == 0)
        return;
    // Every page the bytes touch, the partial ones at both ends included:
    // all of them lie in the mapping.
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = uintptr_t(bytes + offset) & ~(page - 1);
    const uintptr_t last = (uintptr_t(bytes + offset + count) + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_READ);
}

ByteText::ByteText() = default;
ByteText::~ByteText() = default;
ByteText::ByteText(ByteText &&) noexcept = default;
ByteText &ByteText::operator=(ByteText &&) noexcept = default;

bool ByteText::open(const QString &path, TextCodec codec, bool textMode)
{
    FileBytes bytes;
    return bytes.open(path) && adopt(std::move(bytes), codec, textMode);
}

void ByteText::setBytes(const QByteArray &bytes, TextCodec codec, bool textMode)
{
    MallocPtr<char> copy(static_cast<char *>(std::malloc(size_t(std::max(bytes.size(), 1)))));
    if (!copy)
        throw errNoMemory;
    std::memcpy(copy.get(), bytes.constData(), size_t(bytes.size()));
    adopt(std::move(copy), bytes.size(), codec, textMode);
}

bool ByteText::adopt(MallocPtr<char> bytes, int64_t size, TextCodec codec, bool textMode)
{
    source = FileBytes();
    owned = std::move(bytes);
    return take(owned.get(), size, codec, textMode);
}

bool ByteText::adopt(FileBytes bytes, TextCodec codec, bool textMode)
{
    owned.reset();
    source = std::move(bytes);
    return take(source.data(), source.size(), codec, textMode);
}

bool ByteText::take(char *first, int64_t size, TextCodec codec, bool textMode)
{
    decoded.clear();
    bytesOnDisk = size;
    const QTextCodec *marked =
        QTextCodec::codecForUtfText(QByteArray::fromRawData(first, int(std::min<int64_t>(size, 16))), nullptr);
    const bool utf8 = marked ? marked->mibEnum() == 106
                             : codec == TextCodec::utf8 || QTextCodec::codecForLocale()->mibEnum() == 106;
    // One scan finds whether there are returns to drop at all: files without
    // any (most) are not gone through a second time, which for a file larger
    // than the caches is a second read of it from memory.
    char *const firstReturn = textMode ? static_cast<char *>(std::memchr(first, '\r', size_t(size))) : nullptr;
    const bool direct = utf8 ? !returnAfterHighByte(first, firstReturn, size)
                             : !marked && localeReadsAscii() && !hasHighBytes(first, size);
    if (!direct) {
        // Decoded by the stream the readers had, once, and kept as UTF-8.
        // Such text fits a QString (1 G characters) or is refused.
        if (size > std::numeric_limits<int>::max() / 2)
            return false;
        QByteArray raw = QByteArray::fromRawData(first, int(size));
        QBuffer buffer(&raw);
        buffer.open(QIODevice::ReadOnly | (textMode ? QIODevice::Text : QIODevice::NotOpen));
        QTextStream stream(&buffer);
        if (codec == TextCodec::utf8)
            stream.setCodec("UTF-8");
        decoded = stream.readAll().toUtf8();
        owned.reset();
        source = FileBytes();
        text = decoded.constData();
        ownBytes = false;
        pos = 0;
        end = decoded.size();
        return true;
    }
    // The order mark counts only as the file's very first bytes.
    const bool withMark = size >= 3 && std::memcmp(first, utf8Mark, 3) == 0;
    text = first;
    ownBytes = true;
    end = size;
    if (firstReturn) {
        end = std::remove(firstReturn, first + size, '\r') - first;
        ownBytes = false;
    }
    pos = withMark ? 3 : 0;
    if (utf8)
        end -= unfinishedTail(first, end);
    return true;
}

std::string_view ByteText::readLine()
{
    if (atEnd())
        return {};
    const char *start = text + pos;
    const void *feed = std::memchr(start, '\n', size_t(end - pos));
    const int64_t length = feed ? static_cast<const char *>(feed) - start : end - pos;
    pos += feed ? length + 1 : length;
    std::string_view line(start, size_t(length));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::string_view ByteText::nextLine(int &lineCounter)
{
    std::string_view line;
    do {
        line = trimmedBytes(readLine());
        ++lineCounter;
    } while (line.empty() && !atEnd());
    return line;
}

std::string_view ByteText::dataLine(int &lineCounter)
{
    std::string_view line = nextLine(lineCounter);
    while (!line.empty() && line.front() == '#')
        line = nextLine(lineCounter);
    return line;
}

std::string_view ByteText::requireNextLine(int &lineCounter)
{
    const std::string_view line = nextLine(lineCounter);
    if (line.empty())
        throw errUnexpectedEnd;
    return line;
}

std::string_view ByteText::requireDataLine(int &lineCounter)
{
    const std::string_view line = dataLine(lineCounter);
    if (line.empty())
        throw errUnexpectedEnd;
    return line;
}

std::string_view ByteText::binaryRest() const
{
    return ownBytes ? rest() : std::string_view();
}

void ByteText::skipBytes(int64_t count)
{
    if (count < 0 || count > int64_t(binaryRest().size()))
        throw errUnexpectedEnd;
    pos += count;
}

void ByteTokens::assign(std::string_view line)
{
    text = line;
    parts.clear();
    const char *p = line.data();
    const char *const stop = p + line.size();
    while (p < stop) {
        while (p < stop && *p == ' ')
            ++p;
        const char *start = p;
        while (p < stop && *p != ' ')
            ++p;
        if (p > start)
            parts.emplace_back(start, size_t(p - start));
    }
}

void ByteTokens::require(int needed) const
{
    if (count() < needed)
        throw errUnexpectedEnd;
}

bool TokenCursor::next(std::string_view &token)
{
    while (position >= tokens.count()) {
        const std::string_view line = comments ? source.dataLine(counter) : source.nextLine(counter);
        if (line.empty())
            return false;
        if (onLine)
            onLine(line);
        tokens.assign(line);
        position = 0;
    }
    token = tokens.at(position++);
    return true;
}

std::string_view TokenCursor::nextValue()
{
    std::string_view token;
    if (!next(token))
        throw errUnexpectedEnd;
    return token;
}

int readByteTextMesh(const QString &path, TextCodec codec, QList<MeshClass *> &meshes, const ByteMeshBody &body)
{
    ByteText text;
    if (!text.open(path, codec))
        return int(errOpenFile);
    auto mesh = std::make_unique<MeshClass>();
    int lineCounter = 0;
    const int result = guardReader(&lineCounter, [&] {
        body(text, lineCounter, mesh.get());
        return 0;
    });
    if (result == 0)
        meshes.append(mesh.release());
    return result;
}

}  // namespace orvix::formats
