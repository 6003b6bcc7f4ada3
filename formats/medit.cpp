// Medit text meshes (".mesh") and their ".bb" value files (same base name,
// same folder): values per vertex (kind 2) or per element (kind 1).
#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

using namespace orvix::formats;

namespace {

struct Section {
    const char *keyword;
    int code;
};

// Tested in this order by containment without regard to case.
const Section keywordTable[] = {
    {"Edges", 2}, {"Triangles", 3}, {"Hexahedra", cellHexahedron}, {"Quadrilaterals", 4}, {"Tetrahedra", cellTetrahedron},
};

// Written in ascending code order; the other kinds are written as these.
const Section writeSections[] = {
    {"Edges", 2}, {"Triangles", 3}, {"Quadrilaterals", 4}, {"Tetrahedra", cellTetrahedron}, {"Hexahedra", cellHexahedron},
};

bool contains(std::string_view line, const char *word)
{
    return containsCaseless(line, word);
}

// ---- reading ------------------------------------------------------------

// The values of a ".bb" file. Anything the file does not describe in a way
// that fits the mesh is left out: the mesh itself stays readable.
struct Solution {
    int functions = 0;
    int64_t count = 0;
    int kind = 0;
    std::vector<double> values;  // entity e, function f at e * functions + f
};

// Reads the whole ".bb" file; false when there is none or its header is not
// one we can use. A file that ends before its values is a short file (6).
bool readSolution(const QString &path, Solution &solution, int &lineCounter)
{
    ByteText stream;
    if (!stream.open(path, TextCodec::locale))
        return false;
    const ByteTokens header(stream.dataLine(lineCounter));
    if (header.count() < 4)
        return false;
    solution.functions = header.toInt(1);
    solution.count = header.toInt(2);
    solution.kind = header.toInt(3);
    if (solution.functions < 1 || solution.count < 1 || (solution.kind != 1 && solution.kind != 2))
        return false;
    const int64_t total = checkedMul(solution.functions, solution.count);
    checkCount(total, 2, stream.fileSize());
    solution.values.reserve(size_t(total));
    ByteTokens line;
    while (int64_t(solution.values.size()) < total) {
        line.assign(stream.requireDataLine(lineCounter));
        for (int t = 0; t < line.count() && int64_t(solution.values.size()) < total; ++t)
            solution.values.push_back(line.toDouble(t));
    }
    return true;
}

struct MeditReader {
    MeditReader(ByteText &s, int &counter, MeshClass *m) : stream(s), lineCounter(counter), mesh(m) {}

    ByteText &stream;
    int &lineCounter;
    MeshClass *mesh;
    std::vector<double> references;
    std::vector<int> sectionOrder;  // codes in the order the file lists them
    bool seen[MeshClass::codeCount] = {};

    void readVertices()
    {
        std::string_view line;
        do {
            line = stream.dataLine(lineCounter);
            if (line.empty())
                throw errNoPoints;
        } while (!contains(line, "Vertices"));
        // The whole line is the count: "3 extra" is no number.
        const int count = bytesToInt(stream.requireDataLine(lineCounter));
        if (count < 1)
            throw errNoPoints;
        checkCount(count, 2, stream.fileSize());
        mesh->xyz = allocZeroed<_DREAL3>(count);
        mesh->CountOfVertices = count;
        references.resize(size_t(count));
        ByteTokens tokens;
        for (int v = 0; v < count; ++v) {
            tokens.assign(stream.requireDataLine(lineCounter));
            const int n = tokens.count();
            _DREAL3 &p = mesh->xyz[v];
            p.x = tokens.toDouble(0);
            p.y = n >= 3 ? tokens.toDouble(1) : 0.0;
            p.z = n >= 4 ? tokens.toDouble(2) : 0.0;
            references[size_t(v)] = tokens.toInt(n >= 4 ? 3 : n - 1);
        }
    }

    static int sectionCode(std::string_view keyword)
    {
        for (const Section &section : keywordTable)
            if (contains(keyword, section.keyword))
                return section.code;
        throw errPrimitiveType;
    }

    void readSection(int code)
    {
        if (seen[code])
            throw errUnknown;  // a second section of one kind
        seen[code] = true;
        const int size = MeshClass::verticesPerCell(code);
        const int count = bytesToInt(stream.requireDataLine(lineCounter));
        checkCount(count, 2 * (size + 1), stream.fileSize());
        sectionOrder.push_back(code);
        if (count == 0)
            return;
        int *vertices = allocArray<int>(int64_t(count) * size);
        mesh->cellVertices[code] = vertices;
        mesh->cellMaterials[code] = allocArray<int>(count);
        mesh->cellCount[code] = count;
        ByteTokens tokens;
        for (int e = 0; e < count; ++e) {
            tokens.assign(stream.requireDataLine(lineCounter));
            tokens.require(size + 1);
            for (int m = 0; m < size; ++m) {
                const int64_t index = int64_t(tokens.toInt(m)) - 1;
                checkIndex(index, mesh->CountOfVertices);
                vertices[int64_t(e) * size + m] = int(index);
            }
            // Materials index colour tables, so a negative one makes the
            // mesh unusable; the file is inconsistent.
            const int material = tokens.toInt(size);
            if (material < 0)
                throw errUnknown;
            mesh->cellMaterials[code][e] = material;
        }
    }

    void readSections()
    {
        mesh->cellVertices = allocZeroed<int *>(MeshClass::codeCount);
        mesh->cellMaterials = allocZeroed<int *>(MeshClass::codeCount);
        for (;;) {
            const std::string_view keyword = stream.requireDataLine(lineCounter);
            if (contains(keyword, "End"))
                return;
            readSection(sectionCode(keyword));
        }
    }
};

bool referencesVary(const std::vector<double> &references)
{
    for (double r : references)
        if (r != references.front())
            return true;
    return false;
}

// Appends `count` vertex functions of `vertexCount` values to the zone.
void addVertexFunctions(BasicClass *zone, int count, char flag)
{
    const int old = zone->vertexFunctionCount;
    resizeArray(zone->vertexFunctions, int64_t(old) + count);
    resizeArray(zone->vertexFunctionFlags, int64_t(old) + count);
    for (int f = old; f < old + count; ++f) {
        zone->vertexFunctions[f] = nullptr;
        zone->vertexFunctionFlags[f] = flag;
    }
    zone->vertexFunctionCount = old + count;
    for (int f = old; f < old + count; ++f)
        zone->vertexFunctions[f] = allocZeroed<double>(zone->CountOfVertices);
}

int64_t elementCount(const MeshClass *mesh)
{
    int64_t total = 0;
    for (int code = 0; code < MeshClass::codeCount; ++code)
        total += mesh->cellCount[code];
    return total;
}

// Element values follow the sections in the order the file lists them.
void takeCellValues(MeshClass *mesh, const Solution &solution, const std::vector<int> &order)
{
    const int k = solution.functions;
    mesh->cellFunctions = allocZeroed<double *>(MeshClass::codeCount);
    mesh->cellFunctionCount = k;
    size_t next = 0;
    for (int code : order) {
        const int64_t values = int64_t(mesh->cellCount[code]) * k;
        mesh->cellFunctions[code] = allocArray<double>(values);
        for (int64_t i = 0; i < values; ++i)
            mesh->cellFunctions[code][i] = solution.values[next++];
    }
}

// ---- writing ------------------------------------------------------------

struct Counts {
    int64_t perCode[MeshClass::codeCount] = {};
};

bool isBlock(const GridClass *grid)
{
    return grid->sizeI > 1 && grid->sizeJ > 1 && grid->sizeK > 1;
}

int64_t fanTriangles(const MeshClass *mesh)
{
    int64_t total = 0;
    for (int n = 5; n <= cellPolygonMax; ++n)
        total += int64_t(mesh->cellCount[n]) * (n - 2);
    return total;
}

// Element counts of the written sections: prisms and pyramids become
// triangles and quadrilaterals, larger polygons fans of triangles, a block
// grid hexahedra and a thinner grid quadrilaterals.
Counts sectionCounts(const QList<MeshClass *> &meshes, const QList<GridClass *> &grids)
{
    Counts counts;
    for (const MeshClass *mesh : meshes) {
        for (const Section &section : writeSections)
            counts.perCode[section.code] += mesh->cellCount[section.code];
        const int64_t prisms = mesh->cellCount[cellPrism], pyramids = mesh->cellCount[cellPyramid];
        counts.perCode[3] += 2 * prisms + 4 * pyramids + fanTriangles(mesh);
        counts.perCode[4] += 3 * prisms + pyramids;
    }
    for (const GridClass *grid : grids) {
        if (isBlock(grid))
            counts.perCode[cellHexahedron] += gridHexahedronCount(grid);
        else
            counts.perCode[4] += gridQuadCount(grid);
    }
    return counts;
}

int materialOf(const MeshClass *mesh, int code, int cell)
{
    return mesh->cellMaterials && mesh->cellMaterials[code] ? mesh->cellMaterials[code][cell] : 0;
}

// One element line: corners are positions within the cell's own vertices.
void writeElement(ByteSink &stream, const int *vertices, const int *corners, int size, int64_t base,
                  int material)
{
    for (int m = 0; m < size; ++m)
        stream << (base + vertices[corners[m]]) << ' ';
    stream << material << '\n';
}

const int identityCorners[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// The corner sets that stand in for one cell of `code` in the section of
// `target` (3 or 4).
std::vector<std::vector<int>> splitCorners(int code, int target)
{
    if (code == cellPrism)
        return target == 3 ? std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}}
                           : std::vector<std::vector<int>>{{0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
    if (code == cellPyramid)
        return target == 3 ? std::vector<std::vector<int>>{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}
                           : std::vector<std::vector<int>>{{0, 1, 2, 3}};
    std::vector<std::vector<int>> fan;
    if (target == 3)
        for (int t = 1; t + 1 < code; ++t)
            fan.push_back({0, t, t + 1});
    return fan;
}

void writeSplitCells(ByteSink &stream, const QList<MeshClass *> &meshes, int code, int target)
{
    const std::vector<std::vector<int>> parts = splitCorners(code, target);
    const int size = MeshClass::verticesPerCell(code);
    int64_t base = 1;
    for (const MeshClass *mesh : meshes) {
        const int *vertices = mesh->cellVertices ? mesh->cellVertices[code] : nullptr;
        for (int cell = 0; vertices && cell < mesh->cellCount[code]; ++cell)
            for (const std::vector<int> &part : parts)
                writeElement(stream, vertices + int64_t(cell) * size, part.data(), int(part.size()), base,
                             materialOf(mesh, code, cell));
        base += mesh->CountOfVertices;
    }
}

void writeOwnCells(ByteSink &stream, const QList<MeshClass *> &meshes, int code)
{
    const int size = MeshClass::verticesPerCell(code);
    int64_t base = 1;
    for (const MeshClass *mesh : meshes) {
        const int *vertices = mesh->cellVertices ? mesh->cellVertices[code] : nullptr;
        for (int cell = 0; vertices && cell < mesh->cellCount[code]; ++cell)
            writeElement(stream, vertices + int64_t(cell) * size, identityCorners, size, base,
                         materialOf(mesh, code, cell));
        base += mesh->CountOfVertices;
    }
}

int64_t meshVertexCount(const QList<MeshClass *> &meshes)
{
    int64_t total = 0;
    for (const MeshClass *mesh : meshes)
        total += mesh->CountOfVertices;
    return total;
}

void writeGridCells(ByteSink &stream, const QList<GridClass *> &grids, int64_t meshVertices, int code)
{
    int64_t offset = meshVertices;
    for (const GridClass *grid : grids) {
        if (code == cellHexahedron && isBlock(grid))
            writeGridHexahedra(stream, grid, int(offset), true);
        else if (code == 4 && !isBlock(grid))
            writeGridQuads(stream, grid, int(offset), true);
        offset += grid->CountOfVertices;
    }
}

// The first flagged vertex function of a zone carries its vertex references.
int referenceFunction(const BasicClass *zone)
{
    if (!zone->vertexFunctionFlags || !zone->vertexFunctions)
        return -1;
    for (int f = 0; f < zone->vertexFunctionCount; ++f)
        if (zone->vertexFunctionFlags[f] != 0 && zone->vertexFunctions[f])
            return f;
    return -1;
}

// References are integers to every reader of the format (ours takes them
// with toInt, which gives 0 for "2.5" or "1e+06"): the value cut toward zero,
// kept inside the int range.
int referenceNumber(double value)
{
    if (!(value == value))
        return 0;
    return int(std::trunc(qBound(double(std::numeric_limits<int>::min()), value,
                                 double(std::numeric_limits<int>::max()))));
}

// The vertex references of one zone as written: its first flagged function,
// or with `saveColorAsMat` its one value per vertex, or 0.
struct ZoneReferences {
    const BasicClass *zone;
    int function;
    bool attribute;

    ZoneReferences(const BasicClass *z, bool saveColorAsMat)
        : zone(z), function(referenceFunction(z)),
          attribute(saveColorAsMat && z->attributeCount == 1 && z->vertexAttributes)
    {
    }

    int at(int v) const
    {
        if (function >= 0)
            return referenceNumber(zone->vertexFunctions[function][v]);
        return attribute ? int(zone->vertexAttributes[v]) : 0;
    }
};

void writeVertices(ByteSink &stream, const QList<BasicClass *> &zones, bool saveColorAsMat)
{
    for (const BasicClass *zone : zones) {
        const ZoneReferences references(zone, saveColorAsMat);
        for (int v = 0; v < zone->CountOfVertices; ++v) {
            const _DREAL3 &p = zone->xyz[v];
            stream << floatToText(float(p.x)) << ' ' << floatToText(float(p.y)) << ' ' << floatToText(float(p.z))
                   << ' ' << references.at(v) << '\n';
        }
    }
}

// The function the reader makes again from the written references: only
// when they vary (else it makes none) and each is that function's value (0
// where a zone lacks it); -1 when there is none such.
int functionOfReferences(const QList<BasicClass *> &zones, bool saveColorAsMat)
{
    int function = -1;
    for (const BasicClass *zone : zones)
        if (function < 0)
            function = referenceFunction(zone);
    if (function < 0)
        return -1;
    bool vary = false;
    int first = 0;
    bool any = false;
    for (const BasicClass *zone : zones) {
        const ZoneReferences references(zone, saveColorAsMat);
        for (int v = 0; v < zone->CountOfVertices; ++v) {
            const int written = references.at(v);
            if (double(written) != vertexValueOr0(zone, function, v))
                return -1;
            vary = vary || (any && written != first);
            if (!any)
                first = written;
            any = true;
        }
    }
    return vary ? function : -1;
}

// The functions the ".bb" file carries: every function any of `zones` has,
// except the one the reader makes again from the references (writing it
// there too would add a copy of it on each save and load).
std::vector<int> solutionFunctions(const QList<BasicClass *> &valueZones, const QList<BasicClass *> &zones,
                                   bool saveColorAsMat)
{
    int count = 0;
    for (const BasicClass *zone : valueZones)
        if (zone->vertexFunctions)
            count = std::max(count, zone->vertexFunctionCount);
    const int references = functionOfReferences(zones, saveColorAsMat);
    std::vector<int> functions;
    for (int f = 0; f < count; ++f)
        if (f != references)
            functions.push_back(f);
    return functions;
}

// The values of `functions` for every vertex of every zone; zones without
// one of them give 0, so the file always holds what its header says.
void writeSolution(ByteSink &stream, const QList<BasicClass *> &zones, const std::vector<int> &functions,
                   int64_t vertices)
{
    stream << "3 " << functions.size() << ' ' << vertices << " 2\n";
    for (const BasicClass *zone : zones)
        for (int v = 0; v < zone->CountOfVertices; ++v)
            for (int f : functions)
                stream << ' ' << floatToText(float(vertexValueOr0(zone, f, v)));
}

}  // namespace

int ModelClass::loadMesh(QString path)
{
    ByteText stream;
    if (!stream.open(path, TextCodec::locale))
        return errOpenFile;
    std::unique_ptr<MeshClass> mesh(new MeshClass);
    int lineCounter = 0, solutionLines = 0;
    Solution solution;
    bool withSolution = false;
    MeditReader reader(stream, lineCounter, mesh.get());
    const int result = guardReader(&lineCounter, [&] {
        reader.readVertices();
        withSolution = readSolution(writerTargetPath(path, QStringLiteral(".bb")), solution, solutionLines);
        reader.readSections();
        if (referencesVary(reader.references)) {
            addVertexFunctions(mesh.get(), 1, 1);
            for (int v = 0; v < mesh->CountOfVertices; ++v)
                mesh->vertexFunctions[0][v] = reader.references[size_t(v)];
        }
        if (withSolution && solution.kind == 2 && solution.count != mesh->CountOfVertices)
            withSolution = false;
        if (withSolution && solution.kind == 1 && solution.count != elementCount(mesh.get()))
            withSolution = false;
        if (withSolution && solution.kind == 2) {
            const int first = mesh->vertexFunctionCount;
            addVertexFunctions(mesh.get(), solution.functions, 0);
            for (int v = 0; v < mesh->CountOfVertices; ++v)
                for (int f = 0; f < solution.functions; ++f)
                    mesh->vertexFunctions[first + f][v] = solution.values[size_t(v) * solution.functions + f];
        } else if (withSolution) {
            takeCellValues(mesh.get(), solution, reader.sectionOrder);
        }
        return 0;
    });
    qDebug() << "CountOfVertices: " << mesh->CountOfVertices;
    if (result != 0) {
        if (solutionLines > 0)
            qDebug() << "Line number in .bb: " << solutionLines;
        return result;
    }
    if (referencesVary(reader.references))
        vertexFunctionNames << tr("Material");
    for (int f = 0; withSolution && f < solution.functions; ++f) {
        if (solution.kind == 2)
            vertexFunctionNames << tr("Variable") + QString::number(f);
        else
            cellFunctionNames << QStringLiteral("Function") + QString::number(f);
    }
    if (withSolution)
        functionKind = solution.kind == 2 ? funcVertex : funcCell;
    meshes.append(mesh.release());
    return 0;
}

void ModelClass::writeMeshElements(ByteSink &stream, int code)
{
    writeSplitCells(stream, meshes, cellPrism, code);
    writeSplitCells(stream, meshes, cellPyramid, code);
    if (code == 3)
        for (int n = 5; n <= cellPolygonMax; ++n)
            writeSplitCells(stream, meshes, n, code);
}

namespace {

// A ".bb" left beside the file by an earlier save belongs to the mesh just
// replaced: the next load would give the new mesh its values.  A link is
// removed, not the file it names.
int removeStaleValues(const QString &valuesPath)
{
    const QFileInfo info(valuesPath);
    if (!info.isSymLink() && !info.isFile())
        return 0;
    return QFile::remove(valuesPath) ? 0 : errOpenFile;
}

}  // namespace

int ModelClass::saveMesh(QString path, bool saveColorAsMat)
{
    const QList<BasicClass *> zones = allZones();
    int64_t vertices = 0;
    for (const BasicClass *zone : zones)
        vertices += zone->CountOfVertices;
    // Values come from every zone, except that the meshes of a model read
    // from an OFF file keep their colour function to that format.
    QList<BasicClass *> valueZones = zones;
    if (!meshes.isEmpty() && fileName.endsWith(QLatin1String(".off"), Qt::CaseInsensitive))
        valueZones = QList<BasicClass *>(grids.begin(), grids.end());
    const std::vector<int> functions = solutionFunctions(valueZones, zones, saveColorAsMat);

    auto writeMeshFile = [&](ByteSink &stream) {
        stream << "MeshVersionFormatted 1\nDimension\n3\nVertices\n" << vertices << "\n";
        writeVertices(stream, zones, saveColorAsMat);
        const Counts counts = sectionCounts(meshes, grids);
        const int64_t meshVertices = meshVertexCount(meshes);
        for (const Section &section : writeSections) {
            const int code = section.code;
            if (counts.perCode[code] == 0)
                continue;  // a keyword without elements would not read back
            // Grid-only models have always written this keyword with a blank.
            if (code == 4 && meshes.isEmpty())
                stream << ' ';
            stream << section.keyword << "\n" << counts.perCode[code] << "\n";
            writeOwnCells(stream, meshes, code);
            if (code == 3 || code == 4)
                writeMeshElements(stream, code);
            writeGridCells(stream, grids, meshVertices, code);
        }
        stream << "End\n";
        return 0;
    };
    const QString meshPath = writerTargetPath(path, QStringLiteral(".mesh"));
    const QString valuesPath = writerTargetPath(path, QStringLiteral(".bb"));
    return guardWriter([&] {
        if (functions.empty()) {
            const int written = writeTextFile(meshPath, writeMeshFile);
            return written == 0 ? removeStaleValues(valuesPath) : written;
        }
        // The ".bb" file is put in place inside the mesh file's write, so a
        // failure of either leaves both old files as they were.
        return writeTextFile(meshPath, [&](ByteSink &stream) {
            writeMeshFile(stream);
            return writeTextFile(valuesPath, [&](ByteSink &bb) {
                writeSolution(bb, zones, functions, vertices);
                return 0;
            });
        });
    });
}
