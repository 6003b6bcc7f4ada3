// Tecplot ASCII data files: ordered zones become grids, finite-element zones
// meshes. The writer puts grids as ordered zones and every cell kind of a mesh
// as one finite-element zone.
#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QFile>
#include <QRegExp>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

using namespace orvix::formats;

namespace {

// ---- zone kinds ---------------------------------------------------------

enum ZoneKind { zoneOrdered, zoneLines, zoneTriangles, zoneQuads, zonePolygons, zoneTetrahedra, zoneBricks, zonePolyhedra };

struct KindRow {
    const char *text;  // the zone type text contains this
    ZoneKind kind;
    int code;          // CellType of the cells built, 0 for none
    int numbers;       // numbers per element line
};

// First match wins, so the order matters ("FEQUADRILATERAL" and plain
// "QUADRILATERAL" both give quadrilaterals).
const KindRow kindTable[] = {
    {"ORDERED", zoneOrdered, 0, 0},           {"FELINESEG", zoneLines, 0, 0},
    {"FETRIANGLE", zoneTriangles, 3, 3},      {"QUADRILATERAL", zoneQuads, 4, 4},
    {"FEPOLYGON", zonePolygons, 4, 4},        {"FETETRAHEDRON", zoneTetrahedra, cellTetrahedron, 4},
    {"FEBRICK", zoneBricks, cellHexahedron, 8}, {"FEPOLYHEDRAL", zonePolyhedra, 0, 0},
};

const KindRow &kindRow(ZoneKind kind)
{
    for (const KindRow &row : kindTable)
        if (row.kind == kind)
            return row;
    return kindTable[0];
}

// ---- header text --------------------------------------------------------

bool matches(const QString &line, const QString &pattern)
{
    return QRegExp(pattern).indexIn(line) >= 0;
}

// The first blank-separated word after the first match of `pattern`.
QString valueAfter(const QString &line, const QString &pattern)
{
    const QStringList pieces = line.split(QRegExp(pattern));
    if (pieces.size() < 2)
        return QString();
    const QStringList words = pieces[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// The integer after KEY= (the keyword not glued to a letter before it), with
// a trailing comma or anything else after the digits ignored; -1 when absent.
int64_t numberAfter(const QString &line, const QString &keys)
{
    QRegExp pattern(QStringLiteral("(^|[^A-Za-z])(%1)\\s*=\\s*([+-]?\\d+)").arg(keys));
    if (pattern.indexIn(line) < 0)
        return -1;
    return pattern.cap(3).toLongLong();
}

bool isZoneStart(const QString &line)
{
    return line.startsWith(QLatin1String("ZONE")) && !line.startsWith(QLatin1String("ZONETYPE"));
}

bool isZoneStart(std::string_view line)
{
    return line.substr(0, 4) == "ZONE" && line.substr(0, 8) != "ZONETYPE";
}

bool isHeaderLetter(char c)
{
    return (c >= 'a' && c <= 'z' && c != 'e') || (c >= 'A' && c <= 'Z' && c != 'E');
}

// Header lines of a zone start with a keyword; data lines hold numbers,
// whose only letters are exponent marks.
bool isHeaderLine(std::string_view line)
{
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return false;
    const std::string_view first = line.substr(start, line.find(' ', start) - start);
    return std::any_of(first.begin(), first.end(), isHeaderLetter) && !isZoneStart(line);
}

// The current line of a reader: its bytes, and the decoded text the header
// parsing works on, made when first asked for (taking the title out of it
// edits that text, and what follows reads the edited text).
class Lines {
public:
    Lines(ByteText &source, int &lineCounter) : text(source), counter(lineCounter) {}

    ByteText &text;
    int &counter;
    std::string_view bytes;

    void next()
    {
        bytes = text.dataLine(counter);
        decoded = false;
    }
    QString &str()
    {
        if (!decoded) {
            textLine = decodeText(bytes);
            decoded = true;
        }
        return textLine;
    }
    bool empty() const { return decoded ? textLine.isEmpty() : bytes.empty(); }
    bool zoneStart() const { return decoded ? isZoneStart(textLine) : isZoneStart(bytes); }

private:
    QString textLine;
    bool decoded = false;
};

void collectNames(QStringList &names, const QString &line)
{
    for (const QString &piece : line.split(QRegExp(QStringLiteral("\"\\,?\\s*"))))
        if (!piece.isEmpty() && !piece.contains(QLatin1String("VARIABLES")) && !piece.contains(QLatin1Char('=')))
            names << piece;
}

// The variables listed as cell-centred by a VARLOCATION item, in increasing
// order; only numbers from 1 to `variables` count. `found` tells whether the
// item gave a list at all.
std::vector<int> parseVarLocation(const QString &line, int variables, bool &found)
{
    found = false;
    const QString text = line.section(QRegExp(QStringLiteral("VARLOCATION\\s*=\\s*")), 1);
    if (!text.contains(QRegExp(QStringLiteral("\\d"))))
        return {};
    found = true;
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'), open + 1);
    const QString list = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
    std::vector<char> marked(size_t(qMax(variables, 0)) + 1, 0);
    std::vector<int> pending;
    for (const QString &piece : list.split(QRegExp(QStringLiteral("[ ,=\\[\\]]")), Qt::SkipEmptyParts)) {
        if (piece.contains(QRegExp(QStringLiteral("\\d")))) {
            const int64_t from = piece.section(QLatin1Char('-'), 0, 0).toLongLong();
            const int64_t to = piece.contains(QLatin1Char('-')) ? piece.section(QLatin1Char('-'), 1, 1).toLongLong() : from;
            for (int64_t n = qMax<int64_t>(from, 1); n <= qMin<int64_t>(to, variables); ++n)
                pending.push_back(int(n));
            continue;
        }
        if (piece.contains(QLatin1String("CELL")))
            for (int n : pending)
                marked[size_t(n)] = 1;
        pending.clear();
    }
    std::vector<int> numbers;
    for (int n = 1; n <= variables; ++n)
        if (marked[size_t(n)])
            numbers.push_back(n);
    return numbers;
}

struct ZoneHeader {
    ZoneKind kind = zoneOrdered;
    int64_t I = -1, J = -1, K = -1;
    int64_t nodes = -1, elements = -1;
    bool point = false;  // BLOCK unless the packing says POINT
    QString title;
    bool varLocation = false;
    std::vector<int> cellCentred;  // valid when varLocation
};

void parseHeaderLine(QString line, ZoneHeader &zone, int variables)
{
    // A title on the line of I=, ZONETYPE or ET= has never been taken.
    const bool titleAllowed = !matches(line, QStringLiteral("[^a-z,A-Z]I\\s*=")) &&
                              !line.contains(QLatin1String("ZONETYPE")) && !matches(line, QStringLiteral("ET\\s*="));
    if (titleAllowed && matches(line, QStringLiteral("[^a-z,A-Z]T\\s*="))) {
        const QString text = line.section(QRegExp(QStringLiteral("T\\s*=\\s*\"")), 1).trimmed();
        const QString title = text.section(QLatin1Char('"'), 0, 0, QString::SectionSkipEmpty);
        if (zone.title.isEmpty())
            zone.title = title;
    }
    // Quoted text (titles, names) must not be taken for keywords.
    line.remove(QRegExp(QStringLiteral("\"[^\"]*\"")));
    if (line.contains(QLatin1String("ZONETYPE")) || matches(line, QStringLiteral("ET\\s*="))) {
        const QString type = line.contains(QLatin1String("ZONETYPE"))
                                 ? valueAfter(line, QStringLiteral("ZONETYPE\\s*=\\s*"))
                                 : valueAfter(line, QStringLiteral("ET\\s*=\\s*"));
        for (const KindRow &row : kindTable)
            if (!type.isEmpty() && type.contains(QLatin1String(row.text))) {
                zone.kind = row.kind;
                break;
            }
    }
    const struct {
        const char *keys;
        int64_t ZoneHeader::*field;
    } numbers[] = {
        {"NODES|N", &ZoneHeader::nodes}, {"ELEMENTS|E", &ZoneHeader::elements},
        {"I", &ZoneHeader::I},           {"J", &ZoneHeader::J},
        {"K", &ZoneHeader::K},
    };
    for (const auto &item : numbers) {
        const int64_t value = numberAfter(line, QLatin1String(item.keys));
        if (value != -1)
            zone.*item.field = value;
    }
    const bool packing = line.contains(QLatin1String("DATAPACKING"));
    if (packing || matches(line, QStringLiteral("(^|[^A-Za-z])F\\s*="))) {
        const QString value = packing ? valueAfter(line, QStringLiteral("DATAPACKING\\s*=\\s*"))
                                      : valueAfter(line, QStringLiteral("(^|[^A-Za-z])F\\s*=\\s*"));
        if (!value.isEmpty())
            zone.point = value.contains(QLatin1String("POINT"));
    }
    if (line.contains(QLatin1String("VARLOCATION"))) {
        bool found = false;
        std::vector<int> list = parseVarLocation(line, variables, found);
        if (found) {
            zone.varLocation = true;
            zone.cellCentred = list;
        }
    }
}

// Reads the zone line in `lines` and the keyword lines after it; `lines` is
// left on the first data line (or the next zone, or empty at the end).
ZoneHeader readZoneHeader(Lines &lines, int variables)
{
    ZoneHeader zone;
    qDebug().noquote() << "-----------------------------------------------------------------------\n\t\t\t\t" +
                              QLatin1Char('"') + lines.str() + QLatin1Char('"');
    parseHeaderLine(lines.str(), zone, variables);
    for (lines.next(); isHeaderLine(lines.bytes); lines.next())
        parseHeaderLine(lines.str(), zone, variables);
    return zone;
}

// ---- values -------------------------------------------------------------

// Blank-separated numbers as one stream that runs across lines.
class ValueStream {
public:
    ValueStream(ByteText &text, int &lineCounter, std::string_view &line, int &position)
        : text(text), lineCounter(lineCounter), line(line), position(position), pieces(line)
    {
    }

    double next()
    {
        while (position >= pieces.count()) {
            line = text.requireDataLine(lineCounter);
            pieces.assign(line);
            position = 0;
        }
        return bytesToDouble(pieces.at(position++));
    }

private:
    ByteText &text;
    int &lineCounter;
    std::string_view &line;
    int &position;
    ByteTokens pieces;
};

bool listed(const int *list, int count, int number)
{
    return std::find(list, list + count, number) != list + count;
}

// Replaces the zone's vertex functions by `vertexArrays` zeroed arrays; the
// count always matches the table, so a failure later leaves a zone that
// releases cleanly.
void resetVertexFunctions(BasicClass *zone, int vertexArrays)
{
    for (int f = 0; zone->vertexFunctions && f < zone->vertexFunctionCount; ++f)
        free(zone->vertexFunctions[f]);
    free(zone->vertexFunctions);
    free(zone->vertexFunctionFlags);
    zone->vertexFunctions = nullptr;
    zone->vertexFunctionFlags = nullptr;
    zone->vertexFunctionCount = 0;
    zone->vertexFunctions = allocZeroed<double *>(vertexArrays);
    zone->vertexFunctionFlags = allocZeroed<char>(vertexArrays);
    zone->vertexFunctionCount = vertexArrays;
    for (int f = 0; f < vertexArrays; ++f)
        zone->vertexFunctions[f] = allocZeroed<double>(zone->CountOfVertices);
}

// Releases the first `n` arrays of a function table and moves the others
// (and their flag bytes) up.
void dropLeadingArrays(double **arrays, int &count, int n, char *flags)
{
    n = qMin(n, count);
    if (n <= 0)
        return;
    for (int f = 0; f < n; ++f)
        free(arrays[f]);
    std::copy(arrays + n, arrays + count, arrays);
    if (flags)
        std::copy(flags + n, flags + count, flags);
    count -= n;
}

int64_t gridCells(const GridClass *grid)
{
    return checkedMul(checkedMul(qMax(grid->sizeI - 1, 1), qMax(grid->sizeJ - 1, 1)), qMax(grid->sizeK - 1, 1));
}

void resetGridCellFunctions(GridClass *grid, int arrays)
{
    for (int f = 0; grid->cellFunctions && f < grid->cellFunctionCount; ++f)
        free(grid->cellFunctions[f]);
    free(grid->cellFunctions);
    grid->cellFunctions = nullptr;
    grid->cellFunctionCount = 0;
    grid->cellFunctions = allocZeroed<double *>(arrays);
    grid->cellFunctionCount = arrays;
    for (int f = 0; f < arrays; ++f)
        grid->cellFunctions[f] = allocZeroed<double>(gridCells(grid));
}

// ---- the reader ---------------------------------------------------------

struct TecplotReader {
    TecplotReader(ModelClass &m, ByteText &s, int &counter) : model(m), stream(s), lineCounter(counter), lines(s, counter) {}

    ModelClass &model;
    ByteText &stream;
    int &lineCounter;
    Lines lines;
    int variables = 0;
    std::vector<int> cellCentred;  // 1-based variable numbers, kept from zone to zone
    int coordinates = 0;           // coordinate variables at the front of the names
    int zonesBuilt = 0;
    bool lastBlock = false;

    // An ordered zone with the coordinate count it took and the variables
    // it read as cell values.
    struct OrderedZone {
        GridClass *grid;
        int coordinates;
        std::vector<int> cellCentred;
    };
    std::vector<OrderedZone> orderedZones;

    // The cell-centred variables of a zone whose first `first` variables are
    // coordinates. Node lines cannot carry cell values, so a POINT zone takes
    // the list kept from earlier zones only when it names one itself.
    std::vector<int> zoneCellCentred(const ZoneHeader &zone, int first) const
    {
        std::vector<int> numbers;
        if (zone.point && !zone.varLocation)
            return numbers;
        for (int n : cellCentred)
            if (n > first && n <= variables)
                numbers.push_back(n);
        return numbers;
    }

    QString nextText() { return decodeText(stream.dataLine(lineCounter)); }

    void readTitle()
    {
        QString &line = lines.str();
        const QStringList parts = line.split(QLatin1Char('='));
        QStringList candidates;
        if (parts.size() >= 2) {
            const QString text = parts[1].size() >= 2 ? parts[1] : nextText();
            candidates = text.trimmed().split(QLatin1Char('"'), Qt::SkipEmptyParts);
        } else {
            for (const QString &piece : nextText().split(QLatin1Char('=')))
                if (!piece.trimmed().isEmpty())
                    candidates = piece.trimmed().split(QLatin1Char('"'), Qt::SkipEmptyParts);
        }
        for (const QString &candidate : candidates)
            if (!candidate.trimmed().isEmpty()) {
                model.name = candidate;
                line.remove(candidate);
                return;
            }
    }

    void readFileHeader()
    {
        lines.next();
        auto has = [this](const char *word) { return lines.str().contains(QLatin1String(word)); };
        while (!lines.empty() && (has("TITLE") || has("FILETYPE") || has("VARIABLES"))) {
            if (has("TITLE"))
                readTitle();
            if (has("VARIABLES")) {
                for (; !lines.empty() && !has("ZONE"); lines.next())
                    collectNames(model.vertexFunctionNames, lines.str());
            }
            if (has("ZONE"))
                break;  // the zones begin (or a title we could not take names one)
            lines.next();
        }
        variables = model.vertexFunctionNames.size();
    }

    void readZones()
    {
        while (!lines.empty()) {
            if (!lines.zoneStart()) {
                lines.next();  // data of a zone kind we do not build
                continue;
            }
            const ZoneHeader zone = readZoneHeader(lines, variables);
            if (zone.varLocation)
                cellCentred = zone.cellCentred;
            lastBlock = !zone.point;
            if (zone.kind == zoneOrdered)
                readOrderedZone(zone);
            else if (kindRow(zone.kind).code != 0)
                readElementZone(zone);
        }
        if (zonesBuilt == 0)
            throw errNoPoints;
    }

    void readOrderedZone(const ZoneHeader &zone)
    {
        if (zone.I == -1 && zone.J == -1 && zone.K == -1)
            throw errNoPoints;
        GridClass *grid = new GridClass;
        model.grids.append(grid);
        grid->name = zone.title;
        grid->attributeCount = 0;
        grid->zoneId = zonesBuilt++;
        grid->sizeI = checkedInt(std::abs(zone.I));
        grid->sizeJ = checkedInt(std::abs(zone.J));
        grid->sizeK = checkedInt(std::abs(zone.K));
        const int c = (zone.I >= 1) + (zone.J >= 1) + (zone.K >= 1);
        coordinates = qMax(coordinates, c);
        const int64_t nodes = checkedMul(checkedMul(grid->sizeI, grid->sizeJ), grid->sizeK);
        if (nodes == 0)
            throw errNoPoints;
        checkCount(checkedMul(nodes, qMax(variables, 1)), 2, stream.fileSize());
        grid->CountOfVertices = checkedInt(nodes);
        grid->xyz = allocZeroed<_DREAL3>(nodes);
        const std::vector<int> cells = zoneCellCentred(zone, c);
        const int functions = qMax(variables - c, 0);
        if (zone.point && !cells.empty())
            throw errPrimitiveType;  // cell values cannot stand in node lines
        orderedZones.push_back({grid, c, cells});
        resetVertexFunctions(grid, functions - int(cells.size()));
        resetGridCellFunctions(grid, int(cells.size()));
        const int coords = qMin(c, variables);
        if (zone.point) {
            readNodeLines(grid, coords, functions);
            return;
        }
        int position = 0;
        ValueStream values(stream, lineCounter, lines.bytes, position);
        readCoordinateBlocks(values, grid, coords);
        model.readTecplotBlockData(grid, stream, lineCounter, lines.bytes, cells.data(), int(cells.size()),
                                   variables, position);
        lines.next();
    }

    // One line per node: coordinates, then the vertex functions.
    void readNodeLines(BasicClass *zone, int coords, int functions)
    {
        ByteTokens tokens;
        for (int v = 0; v < zone->CountOfVertices; ++v) {
            tokens.assign(lines.bytes);
            tokens.require(qMax(variables, 1));
            double *p = &zone->xyz[v].x;
            for (int d = 0; d < coords; ++d)
                p[d] = tokens.toDouble(d);
            for (int f = 0; f < functions; ++f)
                zone->vertexFunctions[f][v] = tokens.toDouble(coords + f);
            lines.next();
        }
    }

    static void readCoordinateBlocks(ValueStream &values, BasicClass *zone, int coords)
    {
        for (int d = 0; d < coords; ++d)
            for (int v = 0; v < zone->CountOfVertices; ++v)
                (&zone->xyz[v].x)[d] = values.next();
    }

    void readElementZone(const ZoneHeader &zone)
    {
        const KindRow &row = kindRow(zone.kind);
        if (zone.nodes < 0 || zone.elements < 0)
            throw errUnknown;  // the header never gave both counts
        if (zone.nodes == 0)
            throw errNoPoints;
        const int64_t bytes = stream.fileSize();
        checkCount(checkedMul(zone.nodes, qMax(variables, 1)), 2, bytes);
        checkCount(checkedMul(zone.elements, row.numbers), 2, bytes);
        MeshClass *mesh = new MeshClass;
        model.meshes.append(mesh);
        mesh->name = zone.title;
        mesh->attributeCount = 0;
        mesh->zoneId = zonesBuilt++;
        mesh->CountOfVertices = checkedInt(zone.nodes);
        mesh->xyz = allocZeroed<_DREAL3>(zone.nodes);
        const int coords = qMin(3, variables);
        coordinates = qMax(coordinates, coords);
        const std::vector<int> cells = zoneCellCentred(zone, coords);
        if (zone.point && !cells.empty())
            throw errPrimitiveType;
        // Each cell-centred variable holds a value per element in the file.
        checkCount(checkedMul(zone.elements, int64_t(cells.size())), 2, bytes);
        const int functions = variables - coords - int(cells.size());
        resetVertexFunctions(mesh, functions);
        const int elements = checkedInt(zone.elements);
        mesh->cellVertices = allocZeroed<int *>(MeshClass::codeCount);
        mesh->cellMaterials = allocZeroed<int *>(MeshClass::codeCount);
        mesh->cellVertices[row.code] = allocArray<int>(checkedMul(elements, row.numbers));
        mesh->cellMaterials[row.code] = allocZeroed<int>(elements);
        mesh->cellCount[row.code] = elements;
        if (zone.point)
            readNodeLines(mesh, coords, functions);
        else
            readElementBlocks(mesh, row.code, coords, cells);
        readElementLines(mesh, row);
    }

    void readElementBlocks(MeshClass *mesh, int code, int coords, const std::vector<int> &cells)
    {
        int position = 0;
        ValueStream values(stream, lineCounter, lines.bytes, position);
        readCoordinateBlocks(values, mesh, coords);
        if (!cells.empty()) {
            mesh->cellFunctions = allocZeroed<double *>(MeshClass::codeCount);
            mesh->cellFunctions[code] = allocZeroed<double>(checkedMul(mesh->cellCount[code], int(cells.size())));
            mesh->cellFunctionCount = int(cells.size());
        }
        int vertexArray = 0, cellArray = 0;
        for (int v = coords + 1; v <= variables; ++v) {
            if (listed(cells.data(), int(cells.size()), v)) {
                for (int e = 0; e < mesh->cellCount[code]; ++e)
                    mesh->cellFunctions[code][int64_t(e) * mesh->cellFunctionCount + cellArray] = values.next();
                ++cellArray;
            } else {
                for (int n = 0; n < mesh->CountOfVertices; ++n)
                    mesh->vertexFunctions[vertexArray][n] = values.next();
                ++vertexArray;
            }
        }
        lines.next();
    }

    void readElementLines(MeshClass *mesh, const KindRow &row)
    {
        int *vertices = mesh->cellVertices[row.code];
        ByteTokens tokens;
        for (int e = 0; e < mesh->cellCount[row.code]; ++e) {
            tokens.assign(lines.bytes);
            tokens.require(row.numbers);
            for (int m = 0; m < row.numbers; ++m) {
                const int64_t index = int64_t(tokens.toInt(m)) - 1;
                checkIndex(index, mesh->CountOfVertices);
                vertices[int64_t(e) * row.numbers + m] = int(index);
            }
            lines.next();
        }
    }

    // The first variables of the widest zone are the file's coordinates. An
    // ordered zone of fewer dimensions read the others among them as its
    // first functions: they become its coordinates (a cell-centred one is
    // dropped), so that its functions follow the names that stay, as those
    // of every other zone do.
    void alignOrderedZones()
    {
        for (const OrderedZone &zone : orderedZones) {
            GridClass *grid = zone.grid;
            int vertexArrays = 0, cellArrays = 0;
            for (int v = zone.coordinates + 1; v <= qMin(coordinates, variables); ++v) {
                if (listed(zone.cellCentred.data(), int(zone.cellCentred.size()), v)) {
                    ++cellArrays;
                    continue;
                }
                if (vertexArrays >= grid->vertexFunctionCount)
                    break;
                const double *values = grid->vertexFunctions[vertexArrays++];
                for (int n = 0; n < grid->CountOfVertices; ++n)
                    (&grid->xyz[n].x)[v - 1] = values[n];
            }
            dropLeadingArrays(grid->vertexFunctions, grid->vertexFunctionCount, vertexArrays,
                              grid->vertexFunctionFlags);
            dropLeadingArrays(grid->cellFunctions, grid->cellFunctionCount, cellArrays, nullptr);
        }
    }

    // The coordinate names leave the list once, however many zones used them;
    // the cell-centred numbers then count from the first function.
    void dropCoordinateNames()
    {
        const int drop = qMin(coordinates, int(model.vertexFunctionNames.size()));
        model.vertexFunctionNames.erase(model.vertexFunctionNames.begin(), model.vertexFunctionNames.begin() + drop);
        std::vector<int> lowered;
        for (int n : cellCentred)
            if (n - drop >= 1)
                lowered.push_back(n - drop);
        cellCentred = lowered;
    }

    void moveCellCentredNames()
    {
        QStringList &names = model.vertexFunctionNames;
        for (int n : cellCentred)
            if (n <= names.size())
                model.cellFunctionNames << names[n - 1];
        for (auto n = cellCentred.rbegin(); n != cellCentred.rend(); ++n)
            if (*n <= names.size())
                names.removeAt(*n - 1);
    }
};

// ---- the writer ---------------------------------------------------------

const char *zoneTypeText(int code)
{
    switch (code) {
    case 3: return "FETRIANGLE";
    case 4: return "FEQUADRILATERAL";
    case cellTetrahedron: return "FETETRAHEDRON";
    case cellPyramid:
    case cellPrism:
    case cellHexahedron: return "FEBRICK";
    default: return nullptr;
    }
}

// Corner positions of one element line. Pyramids and prisms are collapsed
// bricks.
std::vector<int> elementCorners(int code)
{
    switch (code) {
    case cellPyramid: return {0, 1, 2, 3, 4, 4, 4, 4};
    case cellPrism: return {0, 1, 2, 2, 3, 4, 5, 5};
    default: break;
    }
    std::vector<int> corners;
    for (int m = 0; m < MeshClass::verticesPerCell(code); ++m)
        corners.push_back(m);
    return corners;
}

// Every zone writes as many values as VARIABLES names; a zone without one of
// the model's functions writes 0 for it.
void writeNodeLines(ByteSink &stream, const BasicClass *zone, int functions)
{
    for (int v = 0; v < zone->CountOfVertices; ++v) {
        const _DREAL3 &p = zone->xyz[v];
        stream << floatToText(float(p.x)) << ' ' << floatToText(float(p.y)) << ' ' << floatToText(float(p.z)) << ' ';
        for (int f = 0; f < functions; ++f)
            stream << floatToText(float(vertexValueOr0(zone, f, v))) << ' ';
        stream << '\n';
    }
}

void writeElementLine(ByteSink &stream, const int *vertices, const std::vector<int> &corners)
{
    for (int c : corners)
        stream << (int64_t(vertices[c]) + 1) << ' ';
    stream << '\n';
}

// The cells of one code as element lines; polygons of five or more corners
// are fans of triangles (the format's polygon zones need a face list, which
// the standard readers of this writer's files do not take).
void writeElementLines(ByteSink &stream, const MeshClass *mesh, int code)
{
    const int size = MeshClass::verticesPerCell(code);
    const int *vertices = mesh->cellVertices[code];
    const bool fan = code > 4 && code <= cellPolygonMax;
    const std::vector<int> corners = elementCorners(code);
    for (int cell = 0; cell < mesh->cellCount[code]; ++cell) {
        const int *own = vertices + int64_t(cell) * size;
        if (!fan) {
            writeElementLine(stream, own, corners);
            continue;
        }
        for (int t = 1; t + 1 < size; ++t)
            writeElementLine(stream, own, {0, t, t + 1});
    }
}

bool hasCells(const MeshClass *mesh, int code)
{
    return mesh->cellCount[code] > 0 && mesh->cellVertices[code];
}

// The codes whose cells go into the zone of `code`: triangles take the fans
// of the larger polygons; points and line segments have no zone our reader
// (or the standard ones) would take, so they are left out.
std::vector<int> zoneCodes(const MeshClass *mesh, int code, int64_t &elements)
{
    std::vector<int> candidates;
    if (zoneTypeText(code))
        candidates.push_back(code);
    for (int c = 5; code == 3 && c <= cellPolygonMax; ++c)
        candidates.push_back(c);
    std::vector<int> codes;
    elements = 0;
    for (int c : candidates) {
        if (!hasCells(mesh, c))
            continue;
        codes.push_back(c);
        elements += int64_t(mesh->cellCount[c]) * (c > 4 && c <= cellPolygonMax ? c - 2 : 1);
    }
    return codes;
}

void writeElementZone(ByteSink &stream, const MeshClass *mesh, int code, int functions)
{
    int64_t elements = 0;
    const std::vector<int> codes = zoneCodes(mesh, code, elements);
    if (codes.empty())
        return;
    stream << "ZONE ";
    if (!mesh->name.isEmpty())
        stream << "T=\"" << mesh->name << "\" ";  // a blank before the next entry
    stream << "NODES=" << mesh->CountOfVertices << " ELEMENTS=" << elements
           << " DATAPACKING=POINT, ZONETYPE=" << zoneTypeText(code) << '\n';
    writeNodeLines(stream, mesh, functions);
    for (int c : codes)
        writeElementLines(stream, mesh, c);
}

}  // namespace

int ModelClass::loadTecplot(QString path)
{
    ByteText text;
    if (!text.open(path, TextCodec::locale))
        return errOpenFile;
    name = QString();
    int lineCounter = 0;
    const int meshesBefore = meshes.size(), gridsBefore = grids.size();
    const QStringList vertexNamesBefore = vertexFunctionNames, cellNamesBefore = cellFunctionNames;
    const int result = guardReader(&lineCounter, [&] {
        TecplotReader reader{*this, text, lineCounter};
        reader.readFileHeader();
        reader.readZones();
        reader.alignOrderedZones();
        reader.dropCoordinateNames();
        if (reader.lastBlock && !grids.isEmpty()) {
            // The companion may replace the list; whichever array `list`
            // holds at the end is released here.
            struct ListOwner {
                int *list = nullptr;
                ~ListOwner() { free(list); }
            } owner;
            owner.list = allocArray<int>(int64_t(reader.cellCentred.size()));
            std::copy(reader.cellCentred.begin(), reader.cellCentred.end(), owner.list);
            int count = int(reader.cellCentred.size());
            loadTecplotData(path, owner.list, count);
            reader.cellCentred.assign(owner.list, owner.list + count);
        }
        reader.moveCellCentredNames();
        functionKind = !vertexFunctionNames.isEmpty() ? funcVertex : !cellFunctionNames.isEmpty() ? funcCell : funcNone;
        return 0;
    });
    if (result != 0) {
        // Like every reader, a failed read leaves no half-read zones behind.
        while (meshes.size() > meshesBefore)
            delete meshes.takeLast();
        while (grids.size() > gridsBefore)
            delete grids.takeLast();
        vertexFunctionNames = vertexNamesBefore;
        cellFunctionNames = cellNamesBefore;
    }
    return result;
}

void ModelClass::readTecplotBlockData(GridClass *grid, ByteText &stream, int &lineCounter, std::string_view &line,
                                      const int *cellCentred, int cellCentredCount, int variableCount,
                                      int &position)
{
    ValueStream values(stream, lineCounter, line, position);
    const int64_t cells = gridCells(grid);
    int vertexArray = 0, cellArray = 0;
    const int first = variableCount - grid->vertexFunctionCount - cellCentredCount;
    for (int v = first; v < variableCount; ++v) {
        if (listed(cellCentred, cellCentredCount, v + 1)) {
            if (cellArray >= grid->cellFunctionCount)
                throw errUnknown;  // the tables were not sized for this list
            double *target = grid->cellFunctions[cellArray++];
            for (int64_t c = 0; c < cells; ++c)
                target[c] = values.next();
        } else {
            if (vertexArray >= grid->vertexFunctionCount)
                throw errUnknown;
            double *target = grid->vertexFunctions[vertexArray++];
            for (int n = 0; n < grid->CountOfVertices; ++n)
                target[n] = values.next();
        }
    }
}

int ModelClass::loadTecplotData(QString path, int *&cellCentred, int &cellCentredCount)
{
    if (!vertexFunctionNames.isEmpty() || !cellFunctionNames.isEmpty())
        return 1;
    free(cellCentred);
    cellCentred = nullptr;
    cellCentredCount = 0;
    // "grid.v2.dat" has the companion "grid_data.v2.dat" beside it.
    const QString fileName = path.section(QLatin1Char('/'), -1);
    const QString folder = path.left(path.size() - fileName.size());
    const QString companion = folder + fileName.section(QLatin1Char('.'), 0, 0) + QLatin1String("_data.") +
                              fileName.section(QLatin1Char('.'), 1);
    ByteText stream;
    if (!stream.open(companion, TextCodec::locale))
        return 1;
    int lineCounter = 0;
    Lines lines(stream, lineCounter);
    auto has = [&lines](const char *word) { return lines.str().contains(QLatin1String(word)); };
    for (lines.next(); !has("VARIABLES"); lines.next())
        if (lines.empty())
            return 1;
    for (; !has("ZONE"); lines.next()) {
        if (lines.empty())
            throw errNoPoints;
        collectNames(vertexFunctionNames, lines.str());
    }
    const int variables = vertexFunctionNames.size();
    std::vector<int> list;
    for (int z = 0; !lines.empty();) {
        if (!lines.zoneStart()) {
            lines.next();
            continue;
        }
        const ZoneHeader zone = readZoneHeader(lines, variables);
        if (z >= grids.size())
            throw errNoPoints;
        GridClass *grid = grids[z++];
        if (zone.I == -1)
            throw errUnknown;
        if ((zone.I != grid->sizeI) || (zone.J != -1 && zone.J != grid->sizeJ) || (zone.K != -1 && zone.K != grid->sizeK))
            throw errNoPoints;  // the companion describes another grid
        if (zone.varLocation)
            list = zone.cellCentred;
        // The values must stand in the companion itself, whose names cost a
        // few bytes each while every one of them takes a grid's worth of
        // memory.
        const int64_t cellValues = checkedMul(gridCells(grid), int64_t(list.size()));
        checkCount(checkedAdd(checkedMul(grid->CountOfVertices, variables - int64_t(list.size())), cellValues), 2,
                   stream.fileSize());
        resetVertexFunctions(grid, variables - int(list.size()));
        resetGridCellFunctions(grid, int(list.size()));
        int position = 0;
        readTecplotBlockData(grid, stream, lineCounter, lines.bytes, list.data(), int(list.size()), variables,
                             position);
        lines.next();
    }
    cellCentred = allocArray<int>(int64_t(list.size()));
    std::copy(list.begin(), list.end(), cellCentred);
    cellCentredCount = int(list.size());
    return 0;
}

int ModelClass::writeTecplotGridZone(ByteSink &stream)
{
    const int functions = vertexFunctionNames.size();
    for (const GridClass *grid : grids) {
        stream << "ZONE ";
        if (!grid->name.isEmpty())
            stream << " T=\"" << grid->name << '"';
        stream << " I=" << grid->sizeI << " J=" << grid->sizeJ << " K=" << grid->sizeK << " DATAPACKING=POINT\n";
        writeNodeLines(stream, grid, functions);
    }
    return 0;
}

int ModelClass::saveTecplot(QString path)
{
    return guardWriter([&] {
        return writeTextFile(writerTargetPath(path, QStringLiteral(".dat")), [&](ByteSink &stream) {
            stream << "TITLE = \"" << displayName() << "\"\n";
            stream << "VARIABLES = \"x\" \"y\" \"z\"";
            for (const QString &function : vertexFunctionNames)
                stream << " \"" << function << '"';
            stream << '\n';
            if (!grids.isEmpty())
                return writeTecplotGridZone(stream);
            const int functions = vertexFunctionNames.size();
            for (const MeshClass *mesh : meshes)
                for (int code = 1; mesh->cellVertices && code < MeshClass::codeCount; ++code)
                    writeElementZone(stream, mesh, code, functions);
            return 0;
        });
    });
}
