// Legacy VTK text files (header version 3.0, ASCII).  The reader takes the
// unstructured kinds into one mesh and the structured kinds into one grid,
// with vertex functions from the point data and materials or cell functions
// from the cell data; the writer puts the whole model out as one
// unstructured grid.
//
// The body of a file is driven by keywords: a line whose first word names a
// section starts that section, and any other line is passed over, so sections
// the reader does not know cost nothing. Only the first word counts, since
// array names may hold the keywords ("ncells", "FIELD_x").

#include <QDebug>
#include <QFile>
#include <QRegExp>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/vertexlines.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/viewsettings.h"

using namespace orvix::formats;

namespace {

// Shortest text a value can take: one character and a separator.
constexpr int minValueBytes = 2;

// ---- cell types -------------------------------------------------------------

struct VtkType
{
    int vtkType;
    int code;
    int vertices;
    const int *order;  // read order of the corners, null: as read
};

const int voxelOrder[8] = {0, 1, 3, 2, 4, 5, 7, 6};

const VtkType readTypes[] = {
    {5, 3, 3, nullptr},   {9, 4, 4, nullptr},   {10, 101, 4, nullptr}, {11, 108, 8, voxelOrder},
    {12, 108, 8, nullptr}, {13, 104, 6, nullptr}, {14, 103, 5, nullptr},
};

const VtkType *readType(int vtkType)
{
    for (const VtkType &t : readTypes)
        if (t.vtkType == vtkType)
            return &t;
    return nullptr;
}

// The type written for a cell of a code: vertex, line, triangle, quad and
// general polygon for the polygon codes, then the solids.
int writtenType(int code)
{
    static const int solids[][2] = {{101, 10}, {103, 14}, {104, 13}, {108, 12}};
    static const int small[] = {0, 1, 3, 5, 9};
    if (code < 1)
        return 0;
    if (code <= 4)
        return small[code];
    if (code <= cellPolygonMax)
        return 7;
    for (const auto &s : solids)
        if (s[0] == code)
            return s[1];
    return 0;
}

// The codes the writer puts out, in order: 0 holds cells without vertices,
// which the format cannot express, and 102, 105..107, 109 are never filled.
bool writtenCode(int code)
{
    return writtenType(code) != 0;
}

// ---- reading ------------------------------------------------------------------

enum class Dataset { unstructured, polydata, structuredGrid, structuredPoints };
enum class DataMode { none, points, cells, ignore };

// Keywords are compared without regard to case, as VTK does; a word beyond
// ASCII is compared as decoded text, whose case folding reaches further.
bool isKeyword(std::string_view word, const char *keyword)
{
    return equalsCaseless(word, keyword);
}

// Section keywords all start with a letter; a word beyond ASCII may fold to
// one.
bool mayNameSection(std::string_view line)
{
    const unsigned char c = (unsigned char)line.front();
    return c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view firstWord(std::string_view line)
{
    return line.substr(0, line.find(' '));
}

bool startsSection(std::string_view line, const char *keyword)
{
    return isKeyword(firstWord(line), keyword);
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// VTK writes each byte of a name that is no plain printable character as %XX
// (blanks, '%', every UTF-8 byte of a Cyrillic letter); the name is those
// bytes. A '%' not followed by two hex digits stands for itself.
QString decodedName(const QString &text)
{
    const QByteArray raw = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && isHexDigit(raw[i + 1]) && isHexDigit(raw[i + 2])) {
            bytes.append(char(raw.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            bytes.append(raw[i]);
        }
    }
    return QString::fromUtf8(bytes);
}

// A cell value taken as a material: cut towards zero; a value no int can
// hold (NaN, inf, 1e300) reads as 0, as a token that is no integer did.
int materialOf(double value)
{
    const double limit = 2147483648.0;
    return value > -limit && value < limit ? int(value) : 0;
}

// Values that run across lines: hands out the tokens of successive lines
// (cut at single blanks, empty pieces dropped) and drops what is left of the
// last line when a block is complete. The tokens are taken from the line as
// they are asked for, since blocks of millions of values pass through here.
class ValueReader
{
public:
    ValueReader(ByteText &text, int &counter) : source(text), lineCounter(counter) {}

    // False at the end of the file.
    bool next(std::string_view &value)
    {
        // Tokens are short: plain loops beat a library search per token.
        size_t start = 0;
        while (start < rest.size() && rest[start] == ' ')
            ++start;
        while (start == rest.size()) {
            rest = source.nextLine(lineCounter);
            if (rest.empty())
                return false;
            // The 5.x layout of cells (offsets and connectivity arrays) is
            // another format; reading it as cells would give garbage.
            if (refuseNewCells && mayNameSection(rest) &&
                (startsSection(rest, "OFFSETS") || startsSection(rest, "CONNECTIVITY")))
                throw errFileType;
            start = 0;  // a line is trimmed: it starts with its first token
        }
        size_t stop = start;
        while (stop < rest.size() && rest[stop] != ' ')
            ++stop;
        value = rest.substr(start, stop - start);
        rest.remove_prefix(stop);
        return true;
    }
    int nextInt() { return bytesToInt(nextValue()); }
    double nextDouble() { return bytesToDouble(nextValue()); }
    int nextIndex() { return bytesToIndex(nextValue()); }
    void finishBlock() { rest = {}; }

    bool refuseNewCells = false;

private:
    // The next value; the file may not end before it.
    std::string_view nextValue()
    {
        std::string_view v;
        if (!next(v))
            throw errUnexpectedEnd;
        return v;
    }

    ByteText &source;
    int &lineCounter;
    std::string_view rest;  // what is left of the current line
};

// The cell list as read: vertex count, corner numbers and VTK type per cell.
struct CellList
{
    std::vector<int> sizes;
    std::vector<int> corners;
    std::vector<int> types;
    void clear()
    {
        sizes.clear();
        corners.clear();
        types.clear();
    }
    int count() const { return int(sizes.size()); }
};

// The blocks of cell values (reals, as cell data may hold any numbers) and
// the cell count each was read for.
struct CellBlocks
{
    double **blocks = nullptr;
    int count = 0;
    std::vector<int> lengths;
    ~CellBlocks()
    {
        for (int i = 0; i < count; ++i)
            std::free(blocks[i]);
        std::free(blocks);
    }
    double value(int block, int cell) const
    {
        return cell < lengths[block] ? blocks[block][cell] : 0.0;
    }
};

class VtkReader
{
public:
    VtkReader(ModelClass &m, ByteText &s, int &counter, bool cellFunctions)
        : lineCounter(counter), model(m), stream(s), values(s, counter), asCellFunctions(cellFunctions),
          mesh(new MeshClass), grid(new GridClass)
    {
    }

    int &lineCounter;

    void read();
    // Hands the zone that was built to the model.
    void appendZone();

private:
    ModelClass &model;
    ByteText &stream;
    ValueReader values;
    bool asCellFunctions;
    std::unique_ptr<MeshClass> mesh;
    std::unique_ptr<GridClass> grid;
    Dataset dataset = Dataset::unstructured;
    DataMode mode = DataMode::none;
    CellList cells;
    CellBlocks cellBlocks;
    bool stopped = false;
    bool typesPending = false;  // a cell list still waits for its CELL_TYPES
    std::string_view pendingLine;  // the first body line, when the header part read it

    bool structured() const
    {
        return dataset == Dataset::structuredGrid || dataset == Dataset::structuredPoints;
    }
    BasicClass *zone() const { return structured() ? static_cast<BasicClass *>(grid.get()) : mesh.get(); }
    int pointCount() const { return zone()->CountOfVertices; }
    int cellCount() const { return structured() ? grid->cellCount() : cells.count(); }
    int64_t fileBytes() const { return stream.fileSize(); }

    std::string_view line() { return stream.nextLine(lineCounter); }

    void readHeader();
    void readPoints();
    void readStructuredPoints();
    void readBody();
    void readBodyLine(std::string_view text);

    int nextList(std::vector<int> &into, int64_t &taken, int size);
    void readCells(const ByteTokens &t);
    void readPolygons(const ByteTokens &t);
    void readStrips(const ByteTokens &t);
    void readCellTypes(const ByteTokens &t);
    void readField(const ByteTokens &t);
    std::string_view nextArrayHeader();
    void readPointData(const ByteTokens &t);
    void readCellData(const ByteTokens &t);
    void readPointScalars(const ByteTokens &t);
    void readCellDataScalars(const ByteTokens &t);
    void refuseInStructured(const char *section);
    void readCellBlockFor(int n);
    void readVertexArrays(int n, int k);
    void readGridCellArray();
    void buildMesh();
};

// ---- header and geometry

void VtkReader::readHeader()
{
    const QString version = decodeText(line());
    // Version 5 files keep cells as offset and connectivity arrays.
    QRegExp number(QStringLiteral("version\\s+(\\d+)"), Qt::CaseInsensitive);
    if (number.indexIn(version) >= 0 && number.cap(1).toInt() >= 5)
        throw errFileType;
    model.setName(decodeText(line()));
    if (line() != "ASCII") {
        qDebug() << "Binary format detected!";
        throw errOpenFile;
    }
    // "DATASET kind": the kind is the word after the keyword.
    const ByteTokens kind(line());
    static const std::pair<const char *, Dataset> kinds[] = {
        {"UNSTRUCTURED_GRID", Dataset::unstructured},
        {"POLYDATA", Dataset::polydata},
        {"STRUCTURED_GRID", Dataset::structuredGrid},
        {"STRUCTURED_POINTS", Dataset::structuredPoints},
    };
    if (kind.count() >= 2 && isKeyword(kind.at(0), "DATASET"))
        for (const auto &k : kinds)
            if (isKeyword(kind.at(1), k.first)) {
                dataset = k.second;
                return;
            }
    throw errFileType;
}

void VtkReader::readPoints()
{
    int dims[3] = {0, 0, 0};
    std::string_view text;
    for (;;) {
        text = stream.dataLine(lineCounter);
        if (text.empty())
            throw errUnexpectedEnd;
        if (startsSection(text, "POINTS"))
            break;
        if (dataset == Dataset::structuredGrid && startsSection(text, "DIMENSIONS")) {
            const ByteTokens t(text);
            for (int i = 0; i < 3; ++i)
                dims[i] = t.toInt(i + 1);
        }
    }
    const ByteTokens t(text);
    const int n = t.toCount(1);
    if (n < 1)
        throw errNoPoints;
    checkCount(checkedMul(n, 3), minValueBytes, fileBytes());
    if (dataset == Dataset::structuredGrid) {
        // The nodes must be exactly the grid's, or every index is wrong.
        if (dims[0] < 1 || dims[1] < 1 || dims[2] < 1 ||
            checkedMul(checkedMul(dims[0], dims[1]), dims[2]) != n)
            throw errUnexpectedEnd;
        grid->sizeI = dims[0];
        grid->sizeJ = dims[1];
        grid->sizeK = dims[2];
    }
    BasicClass *z = zone();
    z->xyz = allocZeroed<_DREAL3>(n);
    z->CountOfVertices = n;
    double *coordinates = &z->xyz[0].x;
    const int64_t wanted = int64_t(n) * 3;
    for (int64_t i = 0; i < wanted; ++i) {
        std::string_view v;
        if (!values.next(v))
            throw errNoPoints;
        coordinates[i] = bytesToDouble(v);
    }
    values.finishBlock();
}

void VtkReader::readStructuredPoints()
{
    int dims[3] = {1, 1, 1};
    double spacing[3] = {1, 1, 1};
    double origin[3] = {0, 0, 0};
    for (int n = 0; n < 3; ++n) {
        const std::string_view text = stream.dataLine(lineCounter);
        const ByteTokens t(text);
        if (startsSection(text, "DIMENSIONS")) {
            for (int i = 0; i < 3; ++i)
                dims[i] = t.toInt(i + 1);
        } else if (startsSection(text, "ASPECT_RATIO") || startsSection(text, "SPACING")) {
            for (int i = 0; i < 3; ++i)
                spacing[i] = t.toDouble(i + 1);
        } else if (startsSection(text, "ORIGIN")) {
            for (int i = 0; i < 3; ++i)
                origin[i] = t.toDouble(i + 1);
        } else {
            // Not a header line: the body starts here (a file that gives
            // only some of the three lines keeps its data).
            pendingLine = text;
            break;
        }
    }
    if (dims[0] < 1 || dims[1] < 1 || dims[2] < 1)
        throw errUnexpectedEnd;
    const int n = checkedInt(checkedMul(checkedMul(dims[0], dims[1]), dims[2]));
    checkedInt(checkedMul(n, 3));
    // The nodes come from three numbers, not from the file's bytes.
    checkMadeUpCount(n, fileBytes());
    grid->sizeI = dims[0];
    grid->sizeJ = dims[1];
    grid->sizeK = dims[2];
    grid->xyz = allocArray<_DREAL3>(n);
    grid->CountOfVertices = n;
    for (int k = 0; k < dims[2]; ++k)
        for (int j = 0; j < dims[1]; ++j)
            for (int i = 0; i < dims[0]; ++i)
                grid->xyz[grid->nodeIndex(i, j, k)] = {origin[0] + spacing[0] * i,
                                                       origin[1] + spacing[1] * j,
                                                       origin[2] + spacing[2] * k};
}

// ---- body

void VtkReader::readBody()
{
    if (!pendingLine.empty())
        readBodyLine(pendingLine);
    while (!stopped) {
        const std::string_view text = line();
        if (text.empty())
            break;  // the end of the file
        readBodyLine(text);
    }
}

// Starts the section the line's first word names, if the reader knows it.
void VtkReader::readBodyLine(std::string_view text)
{
    using Handler = void (VtkReader::*)(const ByteTokens &);
    struct Section
    {
        const char *keyword;
        DataMode needs;  // none: in any mode
        Handler read;
    };
    static const Section sections[] = {
        {"CELLS", DataMode::none, &VtkReader::readCells},
        {"CELL_TYPES", DataMode::none, &VtkReader::readCellTypes},
        {"FIELD", DataMode::none, &VtkReader::readField},
        {"POINT_DATA", DataMode::none, &VtkReader::readPointData},
        {"SCALARS", DataMode::points, &VtkReader::readPointScalars},
        {"POLYGONS", DataMode::none, &VtkReader::readPolygons},
        {"CELL_DATA", DataMode::none, &VtkReader::readCellData},
        {"SCALARS", DataMode::cells, &VtkReader::readCellDataScalars},
        {"TRIANGLE_STRIPS", DataMode::none, &VtkReader::readStrips},
    };
    if (!mayNameSection(text))
        return;  // a data line
    const std::string_view word = firstWord(text);
    for (const Section &s : sections) {
        if (!isKeyword(word, s.keyword) || (s.needs != DataMode::none && s.needs != mode))
            continue;
        const ByteTokens t(text);
        (this->*s.read)(t);
        return;
    }
}

// The values after POINT_DATA or CELL_DATA belong to the zone only when
// their count matches; otherwise the sections up to the next such line are
// passed over.
void VtkReader::readPointData(const ByteTokens &t)
{
    mode = t.toInt(1) == pointCount() ? DataMode::points : DataMode::ignore;
}

void VtkReader::readCellData(const ByteTokens &t)
{
    mode = t.toInt(1) == cellCount() ? DataMode::cells : DataMode::ignore;
}

void VtkReader::refuseInStructured(const char *section)
{
    if (!structured())
        return;
    qDebug() << section << "in structured class";
    throw errPrimitiveType;
}

// One list of a "COUNT SIZE" section: its length m, then m numbers appended
// to `into`.  `taken` counts the numbers of the section so far, which may
// not run past its size.  Returns m.
int VtkReader::nextList(std::vector<int> &into, int64_t &taken, int size)
{
    const int m = values.nextInt();
    taken += int64_t(m) + 1;
    if (m < 0 || taken > size)
        throw errUnexpectedEnd;
    for (int j = 0; j < m; ++j)
        into.push_back(values.nextIndex());
    return m;
}

// "CELLS C S": C cells, each its vertex count m and m corners, S numbers in
// all.  The numbers are taken as one run, whatever the line breaks.
void VtkReader::readCells(const ByteTokens &t)
{
    const int count = t.toCount(1);
    const int size = t.toCount(2);
    checkCount(count, minValueBytes, fileBytes());
    checkCount(size, minValueBytes, fileBytes());
    CellList list;
    // Both counts were checked against the file's size, so this much room
    // is owed to the file.
    list.sizes.reserve(size_t(count));
    list.corners.reserve(size_t(std::max(size - count, 0)));
    values.refuseNewCells = true;
    int64_t taken = 0;
    for (int c = 0; c < count; ++c)
        list.sizes.push_back(nextList(list.corners, taken, size));
    values.refuseNewCells = false;
    values.finishBlock();
    if (structured())
        return;  // a structured dataset reads them and drops them
    cells = std::move(list);
    typesPending = count > 0;
}

// Polygons and strips of a polydata file add to the cells read before them.
void VtkReader::readPolygons(const ByteTokens &t)
{
    refuseInStructured("POLYGONS");
    const int count = t.toCount(1);
    const int size = t.toCount(2);
    checkCount(count, minValueBytes, fileBytes());
    int64_t taken = 0;
    for (int c = 0; c < count; ++c) {
        const int m = nextList(cells.corners, taken, size);
        cells.sizes.push_back(m);
        cells.types.push_back(m == 3 ? 5 : m == 4 ? 9 : 7);
    }
    values.finishBlock();
}

void VtkReader::readStrips(const ByteTokens &t)
{
    refuseInStructured("TRIANGLE_STRIPS");
    const int count = t.toCount(1);
    const int size = t.toCount(2);
    checkCount(count, minValueBytes, fileBytes());
    int64_t taken = 0;
    std::vector<int> strip;
    for (int c = 0; c < count; ++c) {
        strip.clear();
        const int m = nextList(strip, taken, size);
        // Every second triangle of a strip runs the other way round its
        // corners; swapping its first two keeps the strip's one orientation.
        for (int j = 0; j + 2 < m; ++j) {
            const size_t a = size_t(j) + (j % 2), b = size_t(j) + 1 - (j % 2);
            cells.sizes.push_back(3);
            cells.types.push_back(5);
            cells.corners.insert(cells.corners.end(), {strip[a], strip[b], strip[size_t(j) + 2]});
        }
    }
    values.finishBlock();
}

void VtkReader::readCellTypes(const ByteTokens &t)
{
    refuseInStructured("CELL_TYPES");
    const int count = cells.count();
    if (t.toInt(1) != count)
        qDebug() << "ahtung! ne shoditso!";
    cells.types.assign(size_t(count), 0);
    for (int c = 0; c < count; ++c) {
        const int type = values.nextInt();
        cells.types[size_t(c)] = type;
        if (!readType(type))
            qDebug() << "Unknow element " << type;
    }
    values.finishBlock();
    typesPending = false;
}

void VtkReader::readCellBlockFor(int n)
{
    checkCount(n, minValueBytes, fileBytes());
    cellBlocks.lengths.push_back(n);
    model.readCellBlock(&cellBlocks.blocks, &cellBlocks.count, n, stream, &lineCounter);
}

// The block readers undo a block the file ends inside; the file is then
// shorter than its sections say.
void VtkReader::readVertexArrays(int n, int k)
{
    checkCount(checkedMul(n, k), minValueBytes, fileBytes());
    BasicClass *z = zone();
    if (model.readFieldArrays(&z->vertexFunctions, &z->vertexFunctionFlags, &z->vertexFunctionCount, n, k,
                              stream, &lineCounter) != 0)
        throw errUnexpectedEnd;
}

void VtkReader::readGridCellArray()
{
    checkCount(grid->cellCount(), minValueBytes, fileBytes());
    if (model.readCellScalars(&grid->cellFunctions, &grid->cellFunctionCount, stream, &lineCounter, grid->sizeI,
                              grid->sizeJ, grid->sizeK) != 0)
        throw errUnexpectedEnd;
}

// True when the token is an integer as QString::toInt takes one: only the
// lines of a METADATA block come here, so decoding them is cheap.
bool isInteger(std::string_view token)
{
    bool isNumber = false;
    decodeText(token).toInt(&isNumber);
    return isNumber;
}

// "name k t type": the line that starts a field array.
bool isArrayHeader(std::string_view line)
{
    static const char *const types[] = {
        "bit", "unsigned_char", "char", "unsigned_short", "short", "unsigned_int", "int",
        "unsigned_long", "long", "float", "double", "vtkIdType", "vtktypeint64", "vtktypeuint64",
        "string", "utf8_string", "variant"};
    const ByteTokens t(line);
    return t.count() == 4 && isInteger(t.at(1)) && isInteger(t.at(2)) &&
           std::any_of(std::begin(types), std::end(types),
                       [&](const char *type) { return equalsCaseless(t.at(3), type); });
}

// The header of the next field array.  Writers may put a METADATA block
// (component names, information keys) after an array's values; its lines
// are passed over up to the next array.
std::string_view VtkReader::nextArrayHeader()
{
    std::string_view text = stream.requireNextLine(lineCounter);
    if (text != "METADATA")
        return text;
    while (!isArrayHeader(text))
        text = stream.requireNextLine(lineCounter);
    return text;
}

// "FIELD name A", then A arrays "name k t type" with their values. Inside
// POINT_DATA or CELL_DATA the section says what an array belongs to (a
// zone may have as many cells as points); field data of the whole dataset,
// before either section, goes by its length, points first.
void VtkReader::readField(const ByteTokens &t)
{
    const int arrays = t.count() > 2 ? t.toInt(2) : 1;
    const bool forPoints = mode == DataMode::points || mode == DataMode::none;
    const bool forCells = mode == DataMode::cells || mode == DataMode::none;
    for (int a = 0; a < arrays; ++a) {
        const ByteTokens head(nextArrayHeader());
        const int k = head.toInt(1);
        const int tuples = head.toInt(2);
        const bool fieldWord = isKeyword(head.at(0), "FIELD") || isKeyword(head.at(0), "LOOKUP_TABLE");
        const QString name = decodedName(decodeText(fieldWord ? head.at(1) : head.at(0)));
        if (k == 1 && forPoints && tuples == pointCount()) {
            model.vertexFunctionNames.append(name);
            readVertexArrays(tuples, 1);
        } else if (k == 1 && forCells && tuples == cellCount() && !structured()) {
            if (asCellFunctions)
                model.cellFunctionNames.append(name);
            readCellBlockFor(tuples);
        } else if (k == 1 && forCells && tuples == cellCount()) {
            model.cellFunctionNames.append(name);
            readGridCellArray();
        } else {
            const int64_t total = checkedMul(k, tuples);
            std::string_view v;
            for (int64_t i = 0; i < total; ++i)
                if (!values.next(v))
                    throw errUnexpectedEnd;
            values.finishBlock();
        }
    }
}

// "SCALARS name type [k]" in point data: one vertex function "name", or k
// of them "name 0" ... "name k-1". A single array keeps its name as it
// stands, so that a file written from what was read names it alike.
// (Colour sections, COLOR_SCALARS, hold no function; their value lines are
// passed over like those of any other unknown section.)
void VtkReader::readPointScalars(const ByteTokens &t)
{
    t.require(3);
    const std::string_view last = t.at(t.count() - 1);
    const bool counted = last.front() >= '0' && last.front() <= '9';
    const int k = counted ? bytesToInt(last) : 1;
    if (k < 1)
        throw errUnexpectedEnd;
    const int typeToken = counted ? t.count() - 2 : t.count() - 1;
    QStringList words;
    for (int i = 1; i < typeToken; ++i)
        words << decodeText(t.at(i));
    const QString base = decodedName(words.join(QLatin1Char(' ')));
    // Checked before the names go in, so a wild k costs nothing.
    checkCount(checkedMul(pointCount(), k), minValueBytes, fileBytes());
    line();  // the lookup-table line
    for (int c = 0; c < k; ++c)
        model.vertexFunctionNames.append(k == 1 ? base : base + QLatin1Char(' ') + QString::number(c));
    readVertexArrays(pointCount(), k);
}

// "SCALARS name type [k]" in cell data: one value per cell.
void VtkReader::readCellDataScalars(const ByteTokens &t)
{
    if (t.count() > 3 && t.toInt(3) != 1) {
        stopped = true;  // what was read so far makes the zone
        return;
    }
    const QString name = decodedName(decodeText(t.at(1)));
    // Cell blocks of a grid are dropped, so a grid gets no name for them.
    if (asCellFunctions && !structured())
        model.cellFunctionNames.append(name);
    line();  // the lookup-table line
    readCellBlockFor(cellCount());
}

// ---- building the mesh

void VtkReader::buildMesh()
{
    const int count = cells.count();
    auto typeOf = [&](int c) -> const VtkType * {
        const VtkType *t = c < int(cells.types.size()) ? readType(cells.types[size_t(c)]) : nullptr;
        return t && t->vertices == cells.sizes[size_t(c)] ? t : nullptr;
    };
    int perCode[cellTypeCount] = {};
    for (int c = 0; c < count; ++c)
        if (const VtkType *t = typeOf(c))
            ++perCode[t->code];
    const bool materials = cellBlocks.count > 0 && !asCellFunctions;
    const int functions = asCellFunctions ? cellBlocks.count : 0;
    mesh->cellVertices = allocZeroed<int *>(cellTypeCount);
    if (materials)
        mesh->cellMaterials = allocZeroed<int *>(cellTypeCount);
    if (functions > 0)
        mesh->cellFunctions = allocZeroed<double *>(cellTypeCount);
    for (int code = 0; code < cellTypeCount; ++code) {
        if (perCode[code] == 0)
            continue;
        mesh->cellVertices[code] = allocArray<int>(checkedMul(perCode[code], MeshClass::verticesPerCell(code)));
        if (materials)
            mesh->cellMaterials[code] = allocArray<int>(perCode[code]);
        if (functions > 0)
            mesh->cellFunctions[code] = allocArray<double>(checkedMul(perCode[code], functions));
    }
    mesh->cellFunctionCount = functions;
    int64_t position = 0;
    for (int c = 0; c < count; ++c) {
        const int m = cells.sizes[size_t(c)];
        const VtkType *t = typeOf(c);
        if (!t) {
            const int type = c < int(cells.types.size()) ? cells.types[size_t(c)] : 0;
            qDebug() << "Unknow element in VTK! line:" << c << "elem" << type;
            position += m;
            continue;
        }
        const int cell = mesh->cellCount[t->code]++;
        int *target = mesh->cellVertices[t->code] + int64_t(cell) * t->vertices;
        for (int j = 0; j < m; ++j) {
            const int corner = cells.corners[size_t(position + (t->order ? t->order[j] : j))];
            checkIndex(corner, mesh->CountOfVertices);
            target[j] = corner;
        }
        position += m;
        if (materials)
            mesh->cellMaterials[t->code][cell] = materialOf(cellBlocks.value(0, c));
        for (int f = 0; f < functions; ++f)
            mesh->cellFunctions[t->code][int64_t(cell) * functions + f] = cellBlocks.value(f, c);
    }
}

void VtkReader::read()
{
    readHeader();
    if (dataset == Dataset::structuredPoints)
        readStructuredPoints();
    else
        readPoints();
    readBody();
    if (typesPending)
        throw errUnexpectedEnd;  // cells whose types never came
    if (!structured())
        buildMesh();
}

void VtkReader::appendZone()
{
    if (structured())
        model.grids.append(grid.release());
    else
        model.meshes.append(mesh.release());
}

// ---- writing ------------------------------------------------------------------

// Array names of the format hold no blanks.
QString arrayName(const QStringList &names, int f)
{
    QString name = f < names.size() ? names.at(f).trimmed() : QString();
    name.replace(QRegExp(QStringLiteral("\\s+")), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("f%1").arg(f) : name;
}

struct CellTotals
{
    int64_t cells = 0;
    int64_t numbers = 0;  // corners, without the counts in front of them
};

CellTotals cellTotals(const ModelClass &model)
{
    CellTotals totals;
    for (const MeshClass *mesh : model.meshes)
        for (int code = 0; code < cellTypeCount; ++code)
            if (writtenCode(code)) {
                totals.cells += mesh->cellCount[code];
                totals.numbers += int64_t(mesh->cellCount[code]) * MeshClass::verticesPerCell(code);
            }
    for (const GridClass *grid : model.grids) {
        totals.cells += gridHexahedronCount(grid);
        totals.numbers += 8 * gridHexahedronCount(grid);
    }
    return totals;
}

// A missing array or corners outside the zone would make the writer read
// foreign memory; such a model is refused.
void checkMesh(const MeshClass *mesh)
{
    for (int code = 0; code < cellTypeCount; ++code) {
        if (!writtenCode(code) || mesh->cellCount[code] == 0)
            continue;
        const int *v = mesh->cellVertices ? mesh->cellVertices[code] : nullptr;
        if (!v)
            throw errUnknown;
        const int64_t n = int64_t(mesh->cellCount[code]) * MeshClass::verticesPerCell(code);
        for (int64_t i = 0; i < n; ++i)
            checkIndex(v[i], mesh->CountOfVertices);
    }
}

void writeCellLines(ByteSink &out, const ModelClass &model)
{
    int offset = 0;
    for (const MeshClass *mesh : model.meshes) {
        for (int code = 0; code < cellTypeCount; ++code) {
            if (!writtenCode(code))
                continue;
            const int n = MeshClass::verticesPerCell(code);
            for (int cell = 0; cell < mesh->cellCount[code]; ++cell) {
                const int *v = mesh->cellVertices[code] + int64_t(cell) * n;
                out << n;
                for (int j = 0; j < n; ++j)
                    out << " " << v[j] + offset;
                out << "\n";
            }
        }
        offset += mesh->CountOfVertices;
    }
    for (const GridClass *grid : model.grids) {
        writeGridHexahedra(out, grid, offset - 1, false);
        offset += grid->CountOfVertices;
    }
}

void writeCellTypes(ByteSink &out, const ModelClass &model)
{
    for (const MeshClass *mesh : model.meshes)
        for (int code = 0; code < cellTypeCount; ++code)
            if (writtenCode(code))
                for (int cell = 0; cell < mesh->cellCount[code]; ++cell)
                    out << writtenType(code) << "\n";
    for (const GridClass *grid : model.grids)
        for (int64_t cell = 0; cell < gridHexahedronCount(grid); ++cell)
            out << "12\n";
}

// Every array covers all V points: a zone without the function gives 0.
void writePointData(ByteSink &out, const ModelClass &model, int64_t points)
{
    int functions = 0;
    for (const BasicClass *zone : model.allZones())
        if (zone->vertexFunctions)
            functions = std::max(functions, zone->vertexFunctionCount);
    if (functions == 0)
        return;
    out << "POINT_DATA " << points << "\n";
    for (int f = 0; f < functions; ++f) {
        out << "SCALARS " << arrayName(model.vertexFunctionNames, f) << " float\nLOOKUP_TABLE default\n";
        for (const BasicClass *zone : model.allZones())
            for (int v = 0; v < zone->CountOfVertices; ++v)
                out << NumberText::single(float(vertexValueOr0(zone, f, v))) << '\n';  // declared float
    }
}

// Materials of every cell in cell-line order, 0 where a zone has none; ten
// to a line within each code's cells.
void writeMaterials(ByteSink &out, const ModelClass &model, int64_t cells)
{
    bool any = false;
    for (const MeshClass *mesh : model.meshes)
        any = any || mesh->cellMaterials;
    if (!any || cells == 0)
        return;
    out << "CELL_DATA " << cells << "\nFIELD FieldData 1\nmaterial 1 " << cells << " int\n";
    auto put = [&](int value, int64_t position) {
        out << value << " ";
        if (position % 10 == 9)
            out << "\n";
    };
    for (const MeshClass *mesh : model.meshes)
        for (int code = 0; code < cellTypeCount; ++code) {
            if (!writtenCode(code))
                continue;
            const int *m = mesh->cellMaterials ? mesh->cellMaterials[code] : nullptr;
            for (int cell = 0; cell < mesh->cellCount[code]; ++cell)
                put(m ? m[cell] : 0, cell);
        }
    for (const GridClass *grid : model.grids)
        for (int64_t cell = 0; cell < gridHexahedronCount(grid); ++cell)
            put(0, cell);
    out << "\n";
}

// The title is one line of at most 256 characters for the standard readers.
QString titleLine(const QString &name)
{
    QString title = name;
    title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return title.left(255);
}

}  // namespace

// ---- block readers --------------------------------------------------------------

void ModelClass::readCellBlock(double ***blocks, int *blockCount, int n, ByteText &stream, int *lineCounter)
{
    // The block joins the table first, so the table's owner frees it even
    // when the file ends inside it.
    double **table = *blocks;
    resizeArray(table, int64_t(*blockCount) + 1);
    *blocks = table;
    double *block = allocZeroed<double>(n);
    table[(*blockCount)++] = block;
    ValueReader values(stream, *lineCounter);
    for (int i = 0; i < n; ++i)
        block[i] = values.nextDouble();
}

int ModelClass::readFieldArrays(double ***functions, char **flags, int *functionCount, int n, int k,
                                ByteText &stream, int *lineCounter)
{
    const int before = *functionCount;
    resizeArray(*functions, int64_t(before) + k);
    resizeArray(*flags, int64_t(before) + k);
    for (int c = 0; c < k; ++c) {
        (*functions)[before + c] = nullptr;
        (*flags)[before + c] = 0;
    }
    auto undo = [&] {
        for (int c = 0; c < k; ++c)
            std::free((*functions)[before + c]);
        resizeArray(*functions, before);
        resizeArray(*flags, before);
        for (int c = 0; c < k && !vertexFunctionNames.isEmpty(); ++c)
            vertexFunctionNames.removeLast();
    };
    try {
        for (int c = 0; c < k; ++c)
            (*functions)[before + c] = allocArray<double>(n);
        ValueReader values(stream, *lineCounter);
        std::string_view v;
        for (int64_t i = 0; i < int64_t(n) * k; ++i) {
            if (!values.next(v)) {
                undo();
                return -1;
            }
            (*functions)[before + int(i % k)][i / k] = bytesToDouble(v);
        }
    } catch (...) {
        undo();
        throw;
    }
    *functionCount = before + k;
    return 0;
}

int ModelClass::readCellScalars(double ***functions, int *functionCount, ByteText &stream,
                                int *lineCounter, int sizeI, int sizeJ, int sizeK)
{
    // A sheet of nodes still has a layer of cells.
    auto cellsAlong = [](int nodes) { return nodes > 1 ? nodes - 1 : 1; };
    const int64_t count = checkedMul(checkedMul(cellsAlong(sizeI), cellsAlong(sizeJ)), cellsAlong(sizeK));
    const int before = *functionCount;
    resizeArray(*functions, int64_t(before) + 1);
    double *values = allocArray<double>(count);
    (*functions)[before] = values;
    ValueReader reader(stream, *lineCounter);
    std::string_view v;
    for (int64_t i = 0; i < count; ++i) {
        if (!reader.next(v)) {
            std::free(values);
            resizeArray(*functions, before);
            if (!cellFunctionNames.isEmpty())
                cellFunctionNames.removeLast();
            return -1;
        }
        values[i] = bytesToDouble(v);
    }
    *functionCount = before + 1;
    return 0;
}

// ---- reader and writer --------------------------------------------------------------

int ModelClass::loadVtk(const QString &path, const ViewSettings *settings)
{
    ByteText text;
    // Names may be Cyrillic whatever the locale.
    if (!text.open(path, TextCodec::utf8))
        return int(errOpenFile);
    int lineCounter = 0;
    return guardReader(&lineCounter, [&] {
        VtkReader reader(*this, text, lineCounter, settings && settings->loadAsCellFunc);
        reader.read();
        reader.appendZone();
        return 0;
    });
}

int ModelClass::saveVtk(const QString &path)
{
    return writeTextFile(writerTargetPath(path, QStringLiteral(".vtk")), [this](ByteSink &out) {
        for (const MeshClass *mesh : meshes)
            checkMesh(mesh);
        for (const GridClass *grid : grids)
            if (!grid->hasValidShape())
                throw errUnknown;  // its hexahedra would name foreign vertices
        int64_t points = 0;
        for (const BasicClass *zone : allZones())
            points += zone->CountOfVertices;
        out << "# vtk DataFile Version 3.0\n" << titleLine(displayName()) << "\n"
            << "ASCII\nDATASET UNSTRUCTURED_GRID\n";
        out << "POINTS " << points << " double\n";
        writeVertexLines(out, *this, "", Precision::exact);
        const CellTotals totals = cellTotals(*this);
        if (totals.cells > 0) {
            out << "CELLS " << totals.cells << " " << totals.numbers + totals.cells << "\n";
            writeCellLines(out, *this);
            out << "CELL_TYPES " << totals.cells << "\n";
            writeCellTypes(out, *this);
        }
        writePointData(out, *this, points);
        writeMaterials(out, *this, totals.cells);
        return 0;
    });
}
