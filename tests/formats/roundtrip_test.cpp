// All nine writers on one model far from the origin, with vertex values,
// materials, Cyrillic names and names with blanks: what our readers and the
// outside readers (VTK, meshio, gmsh, admesh) give back from exactly the
// files written, and that the files do not depend on the locale.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <array>
#include <cmath>
#include <functional>

#include "fileio.h"
#include "meshbuild.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

// How exactly a format keeps coordinates and values: as floats, as the
// doubles the zones hold, or (gmsh's own output) to 16 significant digits.
enum class Kept { single, exact, sixteenDigits };

bool same(double read, double written, Kept kept)
{
    switch (kept) {
    case Kept::exact: return read == written;
    case Kept::single: return float(read) == float(written);
    case Kept::sixteenDigits: return std::abs(read - written) <= 1e-15 * std::abs(written);
    }
    return false;
}

// A sheet of 5 x 5 corners 0.01 apart at (12345, -6789, 2500), where six
// significant digits would merge neighbours; 32 triangles (admesh takes a
// binary file of only a few facets for an empty one).
const int side = 5;
const int corners = side * side;

std::vector<double> sheet()
{
    std::vector<double> xyz;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            xyz.insert(xyz.end(), {12345.678901234567 + 0.01 * i, -6789.0123456789 + 0.01 * j,
                                   2500.000123456 + 0.005 * (i + j)});
    return xyz;
}

std::vector<int> sheetTriangles()
{
    std::vector<int> triangles;
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int a = j * side + i, b = a + 1, c = b + side, d = a + side;
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    return triangles;
}

// Values that six digits or a single-precision text would lose.
std::vector<double> pressureValues()
{
    std::vector<double> values;
    for (int v = 0; v < corners; ++v)
        values.push_back(101325.123456789 + 0.001 * v);
    values[1] = -0.000123456789;
    values[2] = 1e-20;
    return values;
}

std::vector<double> numberValues()
{
    std::vector<double> values;
    for (int v = 0; v < corners; ++v)
        values.push_back(v + 1);
    return values;
}

std::vector<int> materialValues()
{
    std::vector<int> values;
    for (int t = 0; t < 2 * (side - 1) * (side - 1); ++t)
        values.push_back(t % 2 ? 9 : 7);
    return values;
}

const std::vector<double> farPoints = sheet();
const std::vector<double> pressure = pressureValues();
const std::vector<double> index = numberValues();
const QStringList functionNames = {QStringLiteral("темп поле"), QStringLiteral("p")};
const std::vector<int> materials = materialValues();

std::unique_ptr<ModelClass> farModel()
{
    auto *mesh = new MeshClass;
    setVertices(mesh, farPoints);
    addCells(mesh, 3, sheetTriangles(), materials);
    addVertexFunction(mesh, pressure);
    addVertexFunction(mesh, index);
    mesh->name = QStringLiteral("крыло 1");
    auto model = modelOf({mesh});
    model->name = QStringLiteral("модель 2");
    model->vertexFunctionNames = functionNames;
    return model;
}

using Save = std::function<int(ModelClass &, const QString &)>;

struct Writer {
    const char *label;
    const char *file;  // as written (the pair's vertex file for StarCD)
    Save save;
    Kept points;        // how the file keeps coordinates
    bool values;        // carries the vertex functions (as floats)
    bool names;         // carries their names
    bool materials;
};

const Writer writers[] = {
    {"STL text", "far_text.stl", [](ModelClass &m, const QString &p) { return m.saveStlAscii(p); }, Kept::single,
     false, false, false},
    {"STL binary", "far_binary.stl", [](ModelClass &m, const QString &p) { return m.saveStlBinary(p); },
     Kept::single, false, false, false},
    {"OFF", "far.off", [](ModelClass &m, const QString &p) { return m.saveOff(p, false, false); }, Kept::single,
     false, false, false},
    {"OBJ", "far.obj", [](ModelClass &m, const QString &p) { return m.saveObj(p); }, Kept::exact, false, false,
     false},
    {"PLY", "far.ply", [](ModelClass &m, const QString &p) { return m.savePly(p); }, Kept::single, false, false,
     false},
    {"VTK", "far.vtk", [](ModelClass &m, const QString &p) { return m.saveVtk(p); }, Kept::exact, true, true, true},
    {"Tecplot", "far.dat", [](ModelClass &m, const QString &p) { return m.saveTecplot(p); }, Kept::single, true,
     true, false},
    {"Medit", "far.mesh", [](ModelClass &m, const QString &p) { return m.saveMesh(p, false); }, Kept::single, true,
     false, true},
    {"StarCD", "far.vrt", [](ModelClass &m, const QString &p) { return m.saveStarCD(p); }, Kept::exact, false,
     false, false},
};

void PrintTo(const Writer &w, std::ostream *os)
{
    *os << w.label;
}

const Writer &writerOf(const char *label)
{
    for (const Writer &w : writers)
        if (QByteArray(w.label) == label)
            return w;
    return writers[0];
}

// The names as a file keeps them (VTK arrays hold no blanks) and as a tool
// gives them back (meshio puts "_" for blanks in every format).
QString nameAsWritten(const Writer &w, int f, const char *tool = "")
{
    QString name = functionNames[f];
    const bool underscores = QByteArray(w.label) == "VTK" || QByteArray(tool) == "meshio";
    return underscores ? name.replace(QLatin1Char(' '), QLatin1Char('_')) : name;
}

// Every point read is a corner of the model, and every corner is read.
void expectSamePoints(const std::vector<std::array<double, 3>> &read, Kept kept)
{
    auto matches = [&](const std::array<double, 3> &p, size_t corner) {
        for (int c = 0; c < 3; ++c)
            if (!same(p[size_t(c)], farPoints[3 * corner + size_t(c)], kept))
                return false;
        return true;
    };
    std::vector<bool> found(corners, false);
    for (const auto &p : read) {
        bool any = false;
        for (size_t corner = 0; corner < size_t(corners); ++corner)
            if (matches(p, corner))
                any = found[corner] = true;
        EXPECT_TRUE(any) << p[0] << " " << p[1] << " " << p[2];
    }
    for (size_t corner = 0; corner < size_t(corners); ++corner)
        EXPECT_TRUE(found[corner]) << "corner " << corner;
}

void expectValues(const std::vector<double> &read, const std::vector<double> &written)
{
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(same(read[i], written[i], Kept::single)) << read[i] << " for " << written[i];
}

std::vector<std::array<double, 3>> pointsOf(const BasicClass *zone)
{
    std::vector<std::array<double, 3>> points;
    for (int v = 0; v < zone->CountOfVertices; ++v)
        points.push_back({zone->xyz[v].x, zone->xyz[v].y, zone->xyz[v].z});
    return points;
}

class WrittenModel : public ::testing::TestWithParam<Writer> {};

// Our own reader gives back every corner in the precision the file keeps,
// and the values, names and materials where the format carries them.
TEST_P(WrittenModel, OurReaderGivesItBack)
{
    const Writer &w = GetParam();
    auto model = farModel();
    ASSERT_EQ(w.save(*model, pathOf(QString::fromLatin1(w.file))), 0);
    const Loaded back = load(pathOf(QString::fromLatin1(w.file)));
    ASSERT_EQ(back.result, 0);
    ASSERT_TRUE(back.mesh());
    expectSamePoints(pointsOf(back.mesh()), w.points);
    if (w.values) {
        const QStringList &names = back.model->vertexFunctionNames;
        ASSERT_EQ(back.mesh()->vertexFunctionCount, 2);
        ASSERT_EQ(names.size(), 2);
        for (int f = 0; f < 2; ++f) {
            expectValues(
                std::vector<double>(back.mesh()->vertexFunctions[f], back.mesh()->vertexFunctions[f] + corners),
                f == 0 ? pressure : index);
            // VTK names come back with the component number behind them.
            if (w.names) {
                EXPECT_TRUE(names[f].startsWith(nameAsWritten(w, f))) << names[f].toStdString();
            }
        }
    }
    if (w.materials) {
        ASSERT_TRUE(back.mesh()->cellMaterials && back.mesh()->cellMaterials[3]);
        EXPECT_EQ(std::vector<int>(back.mesh()->cellMaterials[3], back.mesh()->cellMaterials[3] + materials.size()),
                  materials);
    }
}

INSTANTIATE_TEST_SUITE_P(NineWriters, WrittenModel, ::testing::ValuesIn(writers),
                         [](const ::testing::TestParamInfo<Writer> &info) {
                             return QString::fromLatin1(info.param.label).remove(' ').toStdString();
                         });

// ---- the outside readers ------------------------------------------------------

// Reads one file with one outside tool and prints, after "JSON:", its points,
// point arrays and cell arrays (names \u-escaped, numbers in full).
const char *const outsideReader = R"PY(
import json, re, subprocess, sys, tempfile, os
tool, kind, path = sys.argv[1], sys.argv[2], sys.argv[3]
out = {'points': [], 'arrays': {}, 'cellArrays': {}}
if tool == 'vtk':
    import vtk
    readers = {'stl': vtk.vtkSTLReader, 'obj': vtk.vtkOBJReader, 'ply': vtk.vtkPLYReader,
               'vtk': vtk.vtkUnstructuredGridReader, 'dat': vtk.vtkTecplotReader, 'vrt': vtk.vtkProStarReader}
    r = readers[kind]()
    r.SetFileName(path[:-4] if kind == 'vrt' else path)
    if kind == 'vtk':
        r.ReadAllScalarsOn()
    r.Update()
    o = r.GetOutput()
    if o.IsA('vtkMultiBlockDataSet'):
        o = o.GetBlock(0)
    out['points'] = [list(o.GetPoint(i)) for i in range(o.GetNumberOfPoints())]
    for data, key in ((o.GetPointData(), 'arrays'), (o.GetCellData(), 'cellArrays')):
        for j in range(data.GetNumberOfArrays()):
            a = data.GetArray(j)
            out[key][a.GetName()] = [a.GetTuple1(i) for i in range(a.GetNumberOfTuples())]
elif tool == 'meshio':
    import meshio
    m = meshio.read(path, file_format={'dat': 'tecplot', 'mesh': 'medit'}.get(kind))
    out['points'] = m.points.tolist()
    out['arrays'] = {k: v.ravel().tolist() for k, v in m.point_data.items()}
    out['cellArrays'] = {k: [x for block in v for x in block.ravel().tolist()] for k, v in m.cell_data.items()}
elif tool == 'gmsh':
    msh = os.path.join(tempfile.mkdtemp(), 'out.msh')
    subprocess.run(['gmsh', path, '-save', '-format', 'msh22', '-o', msh], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    lines = open(msh).read().split('\n')
    at = lines.index('$Nodes')
    out['points'] = [[float(t) for t in l.split()[1:4]] for l in lines[at + 2:at + 2 + int(lines[at + 1])]]
elif tool == 'admesh':
    # admesh writes the facets it read back as a text STL with all digits.
    stl = os.path.join(tempfile.mkdtemp(), 'out.stl')
    subprocess.run(['admesh', '--write-ascii-stl=' + stl, path], check=True, stdout=subprocess.DEVNULL, timeout=60)
    out['points'] = [[float(t) for t in l.split()[1:4]] for l in open(stl) if l.split()[:1] == ['vertex']]
print('JSON:' + json.dumps(out))
)PY";

struct Outside {
    const char *writer;  // label of the writer
    const char *tool;
    Kept points;   // precision the tool keeps the coordinates in
    bool values;   // the tool gives the vertex functions and their names
    bool materials;
};

const Outside outsideReads[] = {
    {"STL text", "vtk", Kept::single, false, false},    {"STL text", "meshio", Kept::single, false, false},
    {"STL text", "admesh", Kept::single, false, false}, {"STL text", "gmsh", Kept::single, false, false},
    {"STL binary", "vtk", Kept::single, false, false},  {"STL binary", "meshio", Kept::single, false, false},
    {"STL binary", "admesh", Kept::single, false, false}, {"STL binary", "gmsh", Kept::single, false, false},
    {"OFF", "meshio", Kept::single, false, false},      {"OBJ", "vtk", Kept::single, false, false},
    {"OBJ", "meshio", Kept::exact, false, false},       {"PLY", "vtk", Kept::single, false, false},
    {"VTK", "vtk", Kept::exact, true, true},            {"VTK", "meshio", Kept::exact, true, true},
    {"VTK", "gmsh", Kept::sixteenDigits, false, false},         {"Tecplot", "vtk", Kept::single, true, false},
    {"Tecplot", "meshio", Kept::single, true, false},   {"Medit", "meshio", Kept::single, false, true},
    {"Medit", "gmsh", Kept::single, false, false},      {"StarCD", "vtk", Kept::single, false, false},
};

void PrintTo(const Outside &o, std::ostream *os)
{
    *os << o.writer << " read by " << o.tool;
}

std::vector<double> numbers(const QJsonValue &value)
{
    std::vector<double> list;
    for (const QJsonValue &v : value.toArray())
        list.push_back(v.toDouble());
    return list;
}

class OutsideReader : public ::testing::TestWithParam<Outside> {};

// The outside tools read exactly the files our writers wrote.
TEST_P(OutsideReader, GivesBackTheModel)
{
    const Outside &o = GetParam();
    const Writer &w = writerOf(o.writer);
    auto model = farModel();
    const QString file = QString::fromLatin1(w.file);
    ASSERT_EQ(w.save(*model, pathOf(file)), 0);
    QString output;
    const QStringList args = {QStringLiteral("-c"), QString::fromUtf8(outsideReader), QString::fromLatin1(o.tool),
                              file.section(QLatin1Char('.'), -1), pathOf(file)};
    ASSERT_EQ(orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), args, &output), 0) << output.toStdString();
    const int at = output.indexOf(QLatin1String("JSON:"));
    ASSERT_GE(at, 0) << output.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(output.mid(at + 5).section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
    ASSERT_FALSE(read.value(QLatin1String("points")).toArray().isEmpty()) << output.toStdString();
    std::vector<std::array<double, 3>> points;
    for (const QJsonValue &p : read.value(QLatin1String("points")).toArray()) {
        const std::vector<double> xyz = numbers(p);
        ASSERT_EQ(xyz.size(), 3u);
        points.push_back({xyz[0], xyz[1], xyz[2]});
    }
    expectSamePoints(points, o.points);
    const QJsonObject arrays = read.value(QLatin1String("arrays")).toObject();
    for (int f = 0; o.values && f < 2; ++f) {
        const QString name = nameAsWritten(w, f, o.tool);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(arrays.contains(name)) << QJsonDocument(arrays).toJson().toStdString();
        expectValues(numbers(arrays.value(name)), f == 0 ? pressure : index);
    }
    if (o.materials) {
        const QJsonObject cellArrays = read.value(QLatin1String("cellArrays")).toObject();
        const QString name = cellArrays.contains(QLatin1String("material")) ? QStringLiteral("material")
                                                                          : QStringLiteral("medit:ref");
        EXPECT_EQ(numbers(cellArrays.value(name)), std::vector<double>(materials.begin(), materials.end()));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OutsideReader, ::testing::ValuesIn(outsideReads),
                         [](const ::testing::TestParamInfo<Outside> &info) {
                             return (QString::fromLatin1(info.param.writer).remove(' ') + QLatin1Char('_') +
                                     QLatin1String(info.param.tool))
                                 .toStdString();
                         });

// ---- the locale ------------------------------------------------------------------

// Numbers are written with a decimal point and nothing else whatever the
// default locale: every writer's file is the same byte for byte.
TEST(WrittenModelLocale, SameBytesUnderEveryLocale)
{
    const QLocale before;
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia),
                               QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                               QLocale(QLocale::Arabic, QLocale::Egypt)};
    std::vector<QByteArray> first;
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        auto model = farModel();
        std::vector<QByteArray> files;
        for (const Writer &w : writers) {
            ASSERT_EQ(w.save(*model, pathOf(QString::fromLatin1(w.file))), 0);
            files.push_back(readFile(pathOf(QString::fromLatin1(w.file))));
        }
        if (first.empty())
            first = files;
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(files[i], first[i]) << writers[i].label << " under " << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

}  // namespace

// ---- cells the readers take ---------------------------------------------------

namespace {

// Cells of no corner, one corner and two corners beside a triangle and a
// pentagon: each writer leaves out what its own reader would refuse.
std::unique_ptr<ModelClass> oddCells()
{
    auto *mesh = new MeshClass;
    setVertices(mesh, numberedPoints(6));
    addCells(mesh, 1, {5});
    addCells(mesh, 2, {4, 5});
    addCells(mesh, 3, {0, 1, 2});
    addCells(mesh, 5, {0, 1, 2, 3, 4});
    mesh->cellCount[0] = 2;  // faces without corners, as old readers kept them
    return modelOf({mesh});
}

struct OddCase {
    const char *writer;
    std::vector<std::pair<int, int>> cellsRead;  // code, count
};

void PrintTo(const OddCase &c, std::ostream *os)
{
    *os << c.writer;
}

// The count a header announces against the lines that follow it: PLY's
// "element face" and the second number of OFF's count line.
void expectHeaderCountMatches(const QString &path)
{
    const QStringList lines = textLines(path);
    int faces = -1, firstFace = -1;
    if (path.endsWith(QLatin1String(".ply"))) {
        const int vertices = lines.filter(QStringLiteral("element vertex")).first().section(' ', 2).toInt();
        faces = lines.filter(QStringLiteral("element face")).first().section(' ', 2).toInt();
        firstFace = lines.indexOf(QStringLiteral("end_header")) + 1 + vertices;
    } else if (path.endsWith(QLatin1String(".off"))) {
        faces = lines[1].section(' ', 1, 1).toInt();
        firstFace = 2 + lines[1].section(' ', 0, 0).toInt();
    } else {
        return;
    }
    EXPECT_EQ(lines.size() - firstFace, faces) << path.toStdString();
}

class WrittenCells : public ::testing::TestWithParam<OddCase> {};

TEST_P(WrittenCells, ReadBackByOurReader)
{
    const OddCase &c = GetParam();
    const Writer &w = writerOf(c.writer);
    auto model = oddCells();
    const QString path = pathOf(QStringLiteral("odd_") + QString::fromLatin1(w.file));
    ASSERT_EQ(w.save(*model, path), 0);
    expectHeaderCountMatches(path);
    const Loaded back = load(path);
    ASSERT_EQ(back.result, 0);
    ASSERT_TRUE(back.mesh());
    std::vector<std::pair<int, int>> read;
    for (int code = 0; code < MeshClass::codeCount; ++code)
        if (back.mesh()->cellCount[code] != 0)
            read.emplace_back(code, back.mesh()->cellCount[code]);
    EXPECT_EQ(read, c.cellsRead);
}

INSTANTIATE_TEST_SUITE_P(
    NineWriters, WrittenCells,
    ::testing::Values(OddCase{"STL text", {{3, 4}}}, OddCase{"STL binary", {{3, 4}}},
                      OddCase{"OFF", {{2, 1}, {3, 1}, {5, 1}}}, OddCase{"OBJ", {{1, 1}, {2, 1}, {3, 1}, {5, 1}}},
                      OddCase{"PLY", {{1, 1}, {2, 1}, {3, 1}, {5, 1}}}, OddCase{"VTK", {{3, 1}}},
                      OddCase{"Tecplot", {{3, 4}}}, OddCase{"Medit", {{2, 1}, {3, 4}}},
                      OddCase{"StarCD", {{cellHexahedron, 4}}}),
    [](const ::testing::TestParamInfo<OddCase> &info) {
        return QString::fromLatin1(info.param.writer).remove(' ').toStdString();
    });

struct EmptyFaceCase {
    const char *name;
    QByteArray file;
};

class EmptyFaces : public ::testing::TestWithParam<EmptyFaceCase> {};

// A face line without corners is passed over: it is neither a cell nor
// counted, so nothing written from the zone announces it.
TEST_P(EmptyFaces, AreNotKept)
{
    const EmptyFaceCase &c = GetParam();
    const Loaded l = loadBytes(QString::fromLatin1(c.name), c.file);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->cellCount[0], 0);
    EXPECT_EQ(l.mesh()->cellCount[3], 1);
    auto &model = *l.model;
    ASSERT_EQ(model.savePly(pathOf(QStringLiteral("again.ply"))), 0);
    expectHeaderCountMatches(pathOf(QStringLiteral("again.ply")));
    EXPECT_EQ(load(pathOf(QStringLiteral("again.ply"))).result, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, EmptyFaces,
    ::testing::Values(EmptyFaceCase{"empty.ply", "ply\nformat ascii 1.0\nelement vertex 3\nelement face 2\n"
                                                 "end_header\n0 0 0\n1 0 0\n0 1 0\n0\n3 0 1 2\n"},
                      EmptyFaceCase{"empty.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf\nf 1 2 3\n"}),
    [](const ::testing::TestParamInfo<EmptyFaceCase> &info) {
        return QString::fromLatin1(info.param.name).remove('.').toStdString();
    });

}  // namespace
