// The surface-file reader: one triangle surface stored as text keyword lines
// ("Vertices n", "Triangles n") each followed by a big-endian binary block,
// then named and coloured after the tissue words in the file name.

#include <QCoreApplication>
#include <QFile>
#include <QRegExp>
#include <QtEndian>

#include <cstring>
#include <vector>

#include "formats/readerutil.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::formats;

namespace {

const int countTextLimit = 100;  // bytes of a count text, line feed included
const int64_t bytesPerRecord = 12;  // three 4-byte numbers per vertex or triangle

// Byte-wise view of the open file: the keyword scan looks at single bytes, the
// data blocks are read whole and converted from big-endian afterwards. The
// scan ends at the size the file had when it was opened, so a file that keeps
// growing cannot keep it going.
class SurfScanner {
public:
    explicit SurfScanner(QIODevice &device) : device(device), size(device.size()) {}

    // The count of the next `keyword` line whose count is not 0, or 0 when the
    // file ends first. A file that ends inside a count text is truncated (6);
    // a negative or oversized count is refused (6).
    int64_t nextCount(const char *keyword)
    {
        int64_t count = 0;
        while (count == 0) {
            Found found = findKeyword(keyword);
            if (found == Found::End)
                return 0;
            if (found == Found::Keyword)
                count = readCountText();
        }
        if (count < 0)
            throw errUnexpectedEnd;
        return count;
    }

    // Reads exactly `count` records of 12 bytes into `target`; the caller has
    // checked with `checkFits` that the file, as large as it was when opened,
    // still holds them.
    void readBlock(void *target, int64_t count)
    {
        const int64_t bytes = checkedMul(count, bytesPerRecord);
        if (device.read(static_cast<char *>(target), bytes) != bytes)
            throw errUnexpectedEnd;
    }

    // Refuses a count whose block cannot fit in what is left of the file.
    void checkFits(int64_t count) const
    {
        checkCount(count, bytesPerRecord, size - device.pos());
    }

private:
    enum class Found { End, Keyword, Nothing };

    bool next(char &c) { return device.pos() < size && device.getChar(&c); }

    // One step of the scan. A byte equal to the first letter starts an
    // attempt; the first byte that differs ends it and is consumed with it,
    // so "VVertices" is not found at that place. After a match the byte
    // behind the keyword is consumed too.
    Found findKeyword(const char *keyword)
    {
        char c = 0;
        do {
            if (!next(c))
                return Found::End;
        } while (c != keyword[0]);
        for (const char *k = keyword + 1; *k; ++k) {
            if (!next(c))
                return Found::End;
            if (c != *k)
                return Found::Nothing;
        }
        if (!next(c))
            return Found::End;
        // A keyword straight followed by its line feed has no count text; do
        // not take the data behind it for one.
        return c == '\n' ? Found::Nothing : Found::Keyword;
    }

    // The count text up to and including the line feed. Without a line feed
    // within the limit it is no keyword line (count 0, the scan goes on).
    int64_t readCountText()
    {
        char text[countTextLimit + 1];
        int length = 0;
        char c = 0;
        while (length < countTextLimit) {
            if (!next(c))
                throw errUnexpectedEnd;
            if (c == '\n')
                return parseCount(text, length);
            text[length++] = c;
        }
        return 0;
    }

    // Leading white space, an optional sign, then digits up to the first
    // other character; no digits read as 0. A value beyond int is a bad count.
    static int64_t parseCount(const char *text, int length)
    {
        int i = 0;
        while (i < length && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
            ++i;
        bool negative = false;
        if (i < length && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        int64_t value = 0;
        for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > std::numeric_limits<int>::max())
                throw errUnexpectedEnd;
        }
        return negative ? -value : value;
    }

    QIODevice &device;
    const int64_t size;
};

float bigEndianFloat(const unsigned char *p)
{
    const quint32 bits = qFromBigEndian<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The block is read in slices through one small buffer, so a large surface
// needs no second copy of its coordinates in memory. A file in which no
// vertex section is found holds no surface, and saying so beats showing an
// empty model as if it had loaded.
void readVertices(SurfScanner &scanner, MeshClass *mesh)
{
    const int64_t count = scanner.nextCount("Vertices");
    if (count == 0)
        throw errNoPoints;
    scanner.checkFits(count);
    const int vertexCount = checkedInt(count);
    mesh->xyz = allocArray<_DREAL3>(vertexCount);
    mesh->CountOfVertices = vertexCount;
    const int slice = 65536;
    std::vector<unsigned char> raw(size_t(slice) * bytesPerRecord);
    for (int first = 0; first < vertexCount; first += slice) {
        const int n = qMin(slice, vertexCount - first);
        scanner.readBlock(raw.data(), n);
        const unsigned char *p = raw.data();
        for (_DREAL3 *v = mesh->xyz + first; v != mesh->xyz + first + n; ++v, p += bytesPerRecord)
            *v = {bigEndianFloat(p), bigEndianFloat(p + 4), bigEndianFloat(p + 8)};
    }
}

// Every "Triangles" section behind the vertices, appended to one list of
// triangles; corners are numbered from 1 in the file and must name a vertex.
// The list grows geometrically, so a file of many small sections costs no
// more than one large one, and is cut to its size at the end.
void readTriangles(SurfScanner &scanner, MeshClass *mesh)
{
    mesh->cellVertices = allocZeroed<int *>(MeshClass::codeCount);
    mesh->cellCount[3] = 0;
    const int vertexCount = mesh->CountOfVertices;
    int64_t capacity = 0;
    for (int64_t count; (count = scanner.nextCount("Triangles")) != 0;) {
        scanner.checkFits(count);
        const int64_t before = mesh->cellCount[3];
        const int64_t total = checkedAdd(before, count);
        growArray(mesh->cellVertices[3], capacity, checkedInt(checkedMul(total, 3)));
        int *corners = mesh->cellVertices[3] + before * 3;
        scanner.readBlock(corners, count);
        for (int64_t i = 0; i < count * 3; ++i) {
            const int corner = qFromBigEndian<qint32>(&corners[i]);
            checkIndex(int64_t(corner) - 1, vertexCount);
            corners[i] = corner - 1;
        }
        mesh->cellCount[3] = int(total);
    }
    resizeArray(mesh->cellVertices[3], int64_t(mesh->cellCount[3]) * 3);
}

struct TissueRow {
    const char *tests[4];   // any of them, case-blind, anywhere in the base name
    const char *pattern;    // case-sensitive regular expression replaced
    const char *word;       // or this word, replaced case-blind
    const char *newName;
    int red, green, blue;
};

const TissueRow tissueRows[] = {
    {{"opukhol", "opykhol", "opuhol", "opykol"}, "[oO]p[uy]k?hol", nullptr,
     QT_TRANSLATE_NOOP("ModelClass", "Obrazovanie"), 164, 5, 207},
    {{"krov", "blood"}, "(krov|KROV|blood|BLOOD)", nullptr, QT_TRANSLATE_NOOP("ModelClass", "Arteria"), 198, 30, 25},
    {{"vena", "pochk", "kidney"}, "(vena|pochki|pochka|kidney)", nullptr, QT_TRANSLATE_NOOP("ModelClass", "Vena"), 108,
     159, 237},
    {{"bone"}, nullptr, "bone", QT_TRANSLATE_NOOP("ModelClass", "Bone"), 255, 255, 255},
    {{"kamni", "stone"}, "(kamni|stone|stones)", nullptr, QT_TRANSLATE_NOOP("ModelClass", "Kamni"), 255, 255, 255},
    {{"lokhanki", "lohanki"}, "[lL]ok?hanki", nullptr, QT_TRANSLATE_NOOP("ModelClass", "Lokhanki"), 207, 156, 48},
    {{"skin"}, nullptr, "skin", QT_TRANSLATE_NOOP("ModelClass", "Skin"), 255, 229, 187},
    {{"bad"}, nullptr, "bad", QT_TRANSLATE_NOOP("ModelClass", "BAD"), 0, 229, 0},
    {{"parenhima"}, nullptr, "parenhima", QT_TRANSLATE_NOOP("ModelClass", "Parenhima"), 255, 191, 213},
    {{"piramida"}, nullptr, "piramida", QT_TRANSLATE_NOOP("ModelClass", "Piramida"), 205, 192, 165},
};

bool hits(const TissueRow &row, const QString &baseName)
{
    for (const char *test : row.tests)
        if (test && baseName.contains(QLatin1String(test), Qt::CaseInsensitive))
            return true;
    return false;
}

QString renamed(const TissueRow &row, QString baseName)
{
    const QString newName = QCoreApplication::translate("ModelClass", row.newName);
    if (row.pattern)
        return baseName.replace(QRegExp(QLatin1String(row.pattern), Qt::CaseSensitive, QRegExp::RegExp), newName);
    return baseName.replace(QLatin1String(row.word), newName, Qt::CaseInsensitive);
}

// The first row whose test word the name holds renames and colours the model;
// without a hit the model keeps the whole file name and its colour.
void applyTissueTable(ModelClass *model)
{
    const QString fullName = model->name;
    const QString baseName = fullName.left(qMax(0, fullName.size() - 5));
    for (const TissueRow &row : tissueRows) {
        if (!hits(row, baseName))
            continue;
        model->setName(renamed(row, baseName));
        model->setColor(row.red, row.green, row.blue);
        return;
    }
}

}  // namespace

int ModelClass::loadSurf(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path, QIODevice::ReadOnly))
        return int(errOpenFile);
    MeshClass *mesh = new MeshClass;
    mesh->name = QString();
    const int result = guardReader(nullptr, [&] {
        SurfScanner scanner(file);
        readVertices(scanner, mesh);
        readTriangles(scanner, mesh);
        return 0;
    });
    file.close();
    if (result == 0)
        meshes.append(mesh);
    else
        delete mesh;
    applyTissueTable(this);
    return result;
}
