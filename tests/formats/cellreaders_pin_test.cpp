// The legacy VTK, Tecplot, Medit and StarCD readers on files at the edge of
// what they take: CRLF and lone CR line ends, a byte order mark, tabs, no-break
// spaces, NUL bytes, signs, spelled-out infinities, numbers with trailing
// garbage, lower-case keywords. Each case pins the whole model read (every
// array hashed, names spelled out) or the result code and the line counter
// of a refusal, so that a faster reader cannot drift from what files read
// as today.

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstring>
#include <functional>

#include "common/fnv.h"
#include "fileio.h"
#include "model/gridclass.h"
#include "model/viewsettings.h"

using namespace orvix::test::io;

namespace {

// FNV-1a over raw bytes.
struct Hash
{
    // Running state: add folds each new run of bytes into it, so one Hash can cover several arrays
    // and their order counts.
    uint64_t h = orvix::test::fnvOffsetBasis;
    void add(const void *data, size_t bytes) { h = orvix::test::fnv1a(h, data, bytes); }
    // Hashes the stored bytes rather than comparing values, so NaN has a stable result and any
    // change of bit pattern shows. T has to be a type without padding, because sizeof(T) bytes of
    // each element go in.
    template <class T>
    void addArray(const T *array, int64_t count)
    {
        // A missing array adds a "-" while a present but empty one adds nothing, so the two stay
        // distinguishable. Zones without functions pin 73cd40aa, the hash of that single dash from
        // the null flags; a grid's cf0 739d0383 is the untouched starting value.
        if (array)
            add(array, size_t(count) * sizeof(T));
        else
            add("-", 1);
    }
};

QString hex(uint64_t value)
{
    // Keeps the low 32 bits and does not pad with zeros, which is why some expected hashes have
    // seven digits, such as d62dbe3.
    return QString::number(qulonglong(value % 0x100000000ull), 16);
}

QString namesOf(const QStringList &names)
{
    return QLatin1Char('[') + names.join(QLatin1Char('|')) + QLatin1Char(']');
}

// The part that meshes and grids share: name, vertex count, coordinate hash, first vertex in
// clear, then function count and hash.
QString zoneText(const BasicClass &zone)
{
    Hash points;
    points.addArray(zone.xyz, zone.CountOfVertices);
    Hash functions;
    // The values of all functions go into one hash in function order, followed by the flags, so
    // swapping two functions changes the text even when their names stay put.
    for (int f = 0; zone.vertexFunctions && f < zone.vertexFunctionCount; ++f)
        functions.addArray(zone.vertexFunctions[f], zone.CountOfVertices);
    functions.addArray(zone.vertexFunctionFlags, zone.vertexFunctionCount);
    QString text = QStringLiteral("'%1' v%2 %3").arg(zone.name).arg(zone.CountOfVertices).arg(hex(points.h));
    // xyz[0] may be read only when there is a vertex. Seventeen significant digits are enough to
    // tell any two doubles apart, and the clear numbers help to see what moved when a hash
    // differs.
    if (zone.CountOfVertices > 0)
        text += QStringLiteral(" (%1 %2 %3)").arg(zone.xyz[0].x, 0, 'g', 17).arg(zone.xyz[0].y, 0, 'g', 17)
                    .arg(zone.xyz[0].z, 0, 'g', 17);
    return text + QStringLiteral(" f%1 %2").arg(zone.vertexFunctionCount).arg(hex(functions.h));
}

QString meshText(const MeshClass &mesh)
{
    QString text = QStringLiteral("mesh ") + zoneText(mesh) + QStringLiteral(" cf%1").arg(mesh.cellFunctionCount);
    // Only cell codes in use are written: "c3:2" followed by a hash means two cells of code 3. A
    // cell that lands under another code therefore changes the text even if its corners are right.
    for (int code = 0; code < MeshClass::codeCount; ++code) {
        if (mesh.cellCount[code] == 0)
            continue;
        const int64_t n = mesh.cellCount[code];
        Hash h;
        // Corners lie flat, verticesPerCell(code) to a cell, so two cells with three corners each
        // hash six entries.
        h.addArray(mesh.cellVertices ? mesh.cellVertices[code] : nullptr, n * MeshClass::verticesPerCell(code));
        h.addArray(mesh.cellMaterials ? mesh.cellMaterials[code] : nullptr, n);
        // Mesh cell functions are held as one flat array for each cell code, unlike the grid's,
        // which are one array for each function.
        h.addArray(mesh.cellFunctions ? mesh.cellFunctions[code] : nullptr, n * mesh.cellFunctionCount);
        text += QStringLiteral(" c%1:%2 %3").arg(code).arg(n).arg(hex(h.h));
    }
    return text;
}

QString gridText(const GridClass &grid)
{
    Hash h;
    for (int f = 0; grid.cellFunctions && f < grid.cellFunctionCount; ++f)
        h.addArray(grid.cellFunctions[f], grid.cellCount());
    return QStringLiteral("grid %1x%2x%3 ").arg(grid.sizeI).arg(grid.sizeJ).arg(grid.sizeK) + zoneText(grid) +
           QStringLiteral(" cf%1 %2").arg(grid.cellFunctionCount).arg(hex(h.h));
}

// Meshes are listed before grids whatever their order in the file; within each list the reader's
// order is kept and pinned.
QString modelText(const ModelClass &model)
{
    QStringList parts{QStringLiteral("'%1'").arg(model.name), namesOf(model.vertexFunctionNames),
                      namesOf(model.cellFunctionNames)};
    for (const MeshClass *mesh : model.meshes)
        parts << meshText(*mesh);
    for (const GridClass *grid : model.grids)
        parts << gridText(*grid);
    return parts.join(QLatin1String("; "));
}

// The last "Error number:" line a reader wrote.
QString lastErrorLine;
// Qt takes a plain function pointer as handler, so the caught line has to go to a file-level
// variable. Later error lines replace earlier ones, and all other messages are dropped while this
// is installed.
void catchErrorLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("Error number:")))
        lastErrorLine = message.simplified();
}

using Reader = std::function<int(ModelClass &, const QString &)>;

// The companion members have defaults, so a case with a single file lists three values and one
// with a second file lists five.
struct Case
{
    const char *file;
    QByteArray bytes;
    const char *expected;  // the model read, or "code N, Error number: M"
    const char *companion = nullptr;  // a second file beside the first
    QByteArray companionBytes = {};
};

// Writes the files, runs the reader on a fresh model and turns either ending into one comparable
// text. Files stay in the scratch folder, so a companion needs a name of its own: nocel.vrt pins a
// refusal that depends on no nocel.cel lying there.
QString outcome(const Reader &read, const Case &c)
{
    const QString path = writeFile(QLatin1String(c.file), c.bytes);
    if (c.companion)
        writeFile(QLatin1String(c.companion), c.companionBytes);
    // Without this a refusal that logs nothing would show the error line of the case before it.
    lastErrorLine.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchErrorLine);
    ModelClass model;
    const int result = read(model, path);
    // Put back before the result is examined, so that messages from later code reach the usual
    // handler again.
    qInstallMessageHandler(previous);
    if (result != 0)
        return QStringLiteral("code %1, %2").arg(result).arg(lastErrorLine);
    return modelText(model);
}

// Compares as UTF-8, which is why expected names are spelled as bytes. EXPECT_EQ lets the
// remaining cases run after a mismatch, and the file name tells which one failed.
void expectAll(const Reader &read, const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(outcome(read, c).toStdString(), c.expected) << c.file;
}

// Every byte of a literal, the NUL bytes inside it too.
template <size_t N>
QByteArray withNul(const char (&text)[N])
{
    // N counts the literal's closing NUL, hence the minus one. The length must be passed because
    // QByteArray built from a bare pointer stops at the first NUL.
    return QByteArray(text, int(N) - 1);
}

const QByteArray vtkHead = "# vtk DataFile Version 3.0\nodd\nASCII\nDATASET UNSTRUCTURED_GRID\n";

}  // namespace

TEST(CellReaderPins, LegacyVtk)
{
    // The two settings decide what becomes of the integer cell scalars m: with loadAsCellFunc off
    // they leave no cell function (cf0), with it on the same bytes give [m] and cf1.
    ViewSettings materials;
    materials.loadAsCellFunc = false;
    ViewSettings functions;
    functions.loadAsCellFunc = true;
    const QByteArray oddNumbers = vtkHead +
        "POINTS 4 double\n+1.5 -0 1e2\n.5 5. 0x10\n1.5x inf -nan\nNaN -Infinity 1,5\n"
        "cells 2 8\n3 0 1 2\n3 +1 2 3\ncell_types 2\n5\n5\n"
        "point_data 4\nSCALARS p float\nLOOKUP_TABLE default\n1e400 -1e-400 0.1 2\n"
        "CELL_DATA 2\nSCALARS m int 1\nLOOKUP_TABLE default\n2.9 -3.9\n";
    // replace changes its object in place, so it works on a copy of the shared head. The result
    // has the same point and cell hashes as strip.vtk, which uses plain line feeds.
    const QByteArray crlf = QByteArray(vtkHead).replace("\n", "\r\n") +
        "POINTS 3 float\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\nCELLS 1 4\r\n3 0 1 2\r\nCELL_TYPES 1\r\n5\r\n";
    // The coordinate lines hold twelve numbers for three points; the surplus is passed over and
    // the triangle is still found.
    const QByteArray bomTabsNbsp = "\xEF\xBB\xBF" + vtkHead +
        "POINTS 3 float\n\t0 0 0\xC2\xA0\n1\t2 0 0 1 0\n0 1 0\n\nCELLS 1 4\n  3   0  1  2  \nCELL_TYPES 1\n5\n";
    // A lone CR does not end a line: the "0 0 0" behind it goes with the POINTS line, and the
    // first vertex is pinned as 1 0 0. The zone ends up without cells, and the array name stops at
    // its NUL, leaving "a".
    const QByteArray loneCrNul = QByteArray(vtkHead) +
        "POINTS 3 float\r0 0 0\n1 0 0 1 1\r1\n0 1 0\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n" +
        withNul("FIELD f 1\na\0b 1 3 float\n1 2 3\n");
    // Percent escapes in array names are decoded, so t%20 becomes "t" and a space, and the invalid
    // byte FF in the title turns into U+FFFD.
    const QByteArray names = "# vtk DataFile Version 3.0\n\xD0\x9C\xD0\xB8\xD1\x80 \xFF\nASCII\n"
                             "dataset polydata\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n"
                             "POINT_DATA 3\nFIELD FieldData 1\nt%20%D0%B0 1 3 double\n1 2 3\n"
                             "METADATA\nINFORMATION 0\n\n";
    const QByteArray structured = "# vtk DataFile Version 2.0\ns\nASCII\nDATASET STRUCTURED_POINTS\n"
                                  "DIMENSIONS 2 2 1\nSPACING 1 +2 1\nORIGIN 0 0 0\n"
                                  "CELL_DATA 1\nSCALARS c float\nLOOKUP_TABLE default\n7.5\n";
    expectAll([&](ModelClass &m, const QString &p) { return m.loadVtk(p, &materials); },
              {
                  {"odd.vtk", oddNumbers, "'odd'; [p]; []; mesh '' v4 a35732f6 (1.5 0 100) f1 cd3cab95 cf0 c3:2 25344513"},
                  {"crlf.vtk", crlf, "'odd'; []; []; mesh '' v3 d62dbe3 (0 0 0) f0 73cd40aa cf0 c3:1 906dbbe"},
                  {"bom.vtk", bomTabsNbsp, "'odd'; []; []; mesh '' v3 ce9ed53a (0 0 0) f0 73cd40aa cf0 c3:1 906dbbe"},
                  {"lonecr.vtk", loneCrNul, "'odd'; [a]; []; mesh '' v3 b7448a68 (1 0 0) f1 85a7c276 cf0"},
                  {"names.vtk", names, "'\xD0\x9C""\xD0\xB8""\xD1\x80"" \xEF\xBF\xBD""'; [t \xD0\xB0""]; []; mesh '' v3 d62dbe3 (0 0 0) f1 85a7c276 cf0 c3:1 906dbbe"},
                  {"structured.vtk", structured, "'s'; []; []; grid 2x2x1 '' v4 db3f7dc3 (0 0 0) f0 73cd40aa cf0 739d0383"},
                  {"v5.vtk", "# vtk DataFile Version 5.1\nx\nASCII\nDATASET POLYDATA\n", "code 3, Error number: 1"},
                  {"binary.vtk", "# vtk DataFile Version 3.0\nx\nBINARY\nDATASET POLYDATA\n", "code 2, Error number: 3"},
                  {"kind.vtk", "# vtk DataFile Version 3.0\nx\nASCII\nDATASET RECTILINEAR_GRID\n", "code 3, Error number: 4"},
                  {"offsets.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 2 4\nOFFSETS vtktypeint64\n0 3\n", "code 3, Error number: 8"},
                  {"short.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1\n", "code 7, Error number: 7"},
                  {"index.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 3\nCELL_TYPES 1\n5\n", "code 1, Error number: 11"},
                  {"types.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 2\n", "code 6, Error number: 9"},
                  {"folded.vtk", vtkHead + "POINT\xC5\xBF 3 float\n0 0 0 1 0 0 0 1 0\ncell\xC5\xBF 1 4\n3 0 1 2\n"
                                   "CELL_TYPE\xC5\xBF 1\n5\n", "'odd'; []; []; mesh '' v3 d62dbe3 (0 0 0) f0 73cd40aa cf0 c3:1 906dbbe"},
                  {"strip.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nTRIANGLE_STRIPS 1 4\n3 0 1 2\n", "'odd'; []; []; mesh '' v3 d62dbe3 (0 0 0) f0 73cd40aa cf0 c3:1 906dbbe"},
              });
    expectAll([&](ModelClass &m, const QString &p) { return m.loadVtk(p, &functions); },
              {{"odd-functions.vtk", oddNumbers, "'odd'; [p]; [m]; mesh '' v4 a35732f6 (1.5 0 100) f1 cd3cab95 cf1 c3:2 c87bdaf7"}});
}

TEST(CellReaderPins, Tecplot)
{
    const QByteArray point = "TITLE = \"t\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"P\"\n"
                             "ZONE T=\"z\", N=3, E=1, DATAPACKING=POINT, ZONETYPE=FETRIANGLE\n"
                             "+1 0 0 1e2\n0\t1 0 0 5\n0 1 0 inf\n1 2 3\n";
    // In BLOCK packing the values come variable by variable: four X, four Y, four Z, then a single
    // C because variable 4 is cell-centred. The fifth number on the corner line, 99, is ignored.
    const QByteArray block = "VARIABLES = \"X\" \"Y\" \"Z\" \"C\"\r\n"
                             "ZONE N=4, E=1, ZONETYPE=FEQUADRILATERAL, DATAPACKING=BLOCK, VARLOCATION=([4]=CELLCENTERED)\r\n"
                             "0 1 1 0\r\n0 0 1 1\r\n0 0 0 0\r\n7.5x\r\n1 2 3 4 99\r\n";
    // One file with both packings: the first zone lists X Y F for each vertex, the second lists X
    // 0 1, then Y 0 0, then F 3 4.
    const QByteArray ordered = "\xEF\xBB\xBFVARIABLES = \"X\", \"Y\", \"F\"\n# note\n"
                               "ZONE T=\"g\", I=2, J=2, F=POINT\n0 0 .5\n1 0 -.5\n\n0 1 1e-3\xC2\xA0\n1 1 nan\n"
                               "ZONE I=2, J=1, F=BLOCK\n0 1\n0 0\n3 4\n";
    // The function hash equals that of the BLOCK zone in ordered.dat, whose values are 3 4, so a
    // zone naming no packing is read variable by variable. The first X is pinned as 0: a 1 with a
    // NUL attached does not read as 1.
    const QByteArray nul = withNul("VARIABLES = \"X\" \"Y\"\nZONE I=2\n1\0 2\n3 4\n");
    // Corners count from 1, so in index.dat corner 4 is out of range with N=3. cellpoint.dat is
    // refused because a cell-centred variable cannot be listed vertex by vertex.
    expectAll([](ModelClass &m, const QString &p) { return m.loadTecplot(p); },
              {
                  {"point.dat", point, "'t'; [P]; []; mesh '' v3 8b40a503 (1 0 0) f1 1de61525 cf0 c3:1 d32e4167"},
                  {"block.dat", block, "''; []; [C]; mesh '' v4 349bab43 (0 0 0) f0 73cd40aa cf1 c4:1 44beaf13"},
                  {"ordered.dat", ordered, "''; [F]; []; grid 2x2x1 '' v4 5c1a3ae3 (0 0 0) f1 ab5af3dc cf0 739d0383; grid 2x1x1 '' v2 b379651a (0 0 0) f1 baac4831 cf0 739d0383"},
                  {"nul.dat", nul, "''; [Y]; []; grid 2x1x1 '' v2 11ec7103 (0 0 0) f1 baac4831 cf0 739d0383"},
                  {"names.dat", "TITLE = \"\xD0\xA2\xD0\xB5\xD1\x81\xD1\x82\"\nVARIABLES = \"X\" \"Y\" \"\xD0\x96\xC2\xA0\" \"\xFF\"\n"
                                "ZONE T=\"\xD0\x97\", I=2\n0 0 1 2\n1 0 3 4\n", "'\xD0\xA2""\xD0\xB5""\xD1\x81""\xD1\x82""'; [Y|\xD0\x96""\xC2\xA0""|\xEF\xBF\xBD""]; []; grid 2x1x1 '' v2 47fa0dc3 (0 0 0) f3 5a15dc59 cf0 739d0383"},
                  {"nozone.dat", "VARIABLES = \"X\"\n", "code 7, Error number: 3"},
                  {"counts.dat", "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE N=3, ZONETYPE=FETRIANGLE\n0 0 0\n", "code 1, Error number: 3"},
                  {"shortnodes.dat", "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE N=3, E=1, F=FEPOINT, ZONETYPE=FETRIANGLE\n0 0 0\n1 0\n", "code 6, Error number: 4"},
                  {"index.dat", "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE N=3, E=1, F=FEPOINT, ZONETYPE=FETRIANGLE\n0 0 0\n1 0 0\n0 1 0\n1 2 4\n", "code 1, Error number: 6"},
                  {"cellpoint.dat", "VARIABLES = \"X\" \"Y\" \"C\"\nZONE I=2, F=POINT, VARLOCATION=([3]=CELLCENTERED)\n0 0 1\n1 0 2\n", "code 8, Error number: 3"},
              });
}

TEST(CellReaderPins, Medit)
{
    const QByteArray odd = "MeshVersionFormatted 1\r\nDimension\r\n3\r\n# comment\r\nvertices\r\n3 extra\r\n";
    const QByteArray mesh = "\xEF\xBB\xBFMeshVersionFormatted 2\nDimension 3\nVertices\n4\n"
                            "+0 0 0 1\n1\t0 0 2\n0 1 0x1 3\n1e0 1 .5 2.7\n"
                            "  TRIANGLES\n2\n1 2 3 0\n2 3 4 +5 extra\nEdges\n1\n1 4 0\nEnd\n";
    // No Dimension is given, and the first vertex is pinned as 1.5 0 0, so the 7 after it is not
    // taken for y.
    const QByteArray flat = "MeshVersionFormatted 1\r\nVertices\r\n2\r\n1.5 7\r\n2.5 8 9\r\nEnd\r\n";
    // The head asks for 2 values at each of 4 entries, kind 2 meaning vertices; the eight numbers
    // may break across lines anywhere. Kind 1, in elements.bb, means cells: 3 entries for one edge
    // and two triangles.
    const QByteArray bb = "3 2 4 2\n1 2\n3 4 5 6\n7 8\n";
    expectAll([](ModelClass &m, const QString &p) { return m.loadMesh(p); },
              {
                  {"odd.mesh", odd, "code 7, Error number: 6"},
                  {"mesh.mesh", mesh, "''; [Material|Variable0|Variable1]; []; mesh '' v4 5c9b1133 (0 0 0) f3 c6775a6 cf0 c2:1 302da647 c3:2 92924d58", "mesh.bb", bb},
                  {"flat.mesh", flat, "''; [Material]; []; mesh '' v2 54ad986 (1.5 0 0) f1 9537c834 cf0"},
                  {"elements.mesh", mesh, "''; [Material]; [Function0]; mesh '' v4 5c9b1133 (0 0 0) f1 e1002ee9 cf1 c2:1 fcd28338 c3:2 66f1b38", "elements.bb", "3 1 3 1\n1 2\n3\n"},
                  {"shortbb.mesh", mesh, "code 6, Error number: 8", "shortbb.bb", "3 1 4 2\n1 2\n"},
                  {"folded.mesh", "Vertice\xC5\xBF\n1\n0 0 0 0\nTRIANGLE\xC5\xBF\n0\nEnd\n", "''; []; []; mesh '' v1 7b6f12a3 (0 0 0) f0 73cd40aa cf0"},
                  {"none.mesh", "MeshVersionFormatted 1\nDimension 3\n", "code 7, Error number: 3"},
                  {"kind.mesh", "Vertices\n1\n0 0 0 0\nPrisms\n0\nEnd\n", "code 8, Error number: 4"},
                  {"twice.mesh", "Vertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nEdges\n0\nedges\n0\nEnd\n", "code 1, Error number: 8"},
                  {"material.mesh", "Vertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n1\n1 2 3 -1\nEnd\n", "code 1, Error number: 8"},
                  {"index.mesh", "Vertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n1\n1 2 4 0\nEnd\n", "code 1, Error number: 8"},
                  {"noend.mesh", "Vertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n1\n1 2 3 0\n", "code 6, Error number: 9"},
              });
}

TEST(CellReaderPins, StarCd)
{
    const QByteArray vertices = "PROSTAR_VERTEX\r\n4000 0 0 0 0 0 0 0\r\n  1  +0  0  0\r\n  2  1\t5  1.000000000-2.000000000"
                                "\r\n3 0 1 0 extra\r\n4 1.5x 1e1 inf\r\n\r\n";
    // Each cell has a head line (number, shape, corner count) and then corner lines that repeat
    // the cell number. Cell 3 spreads its four corners over two such lines. All three cells end up
    // under code 108.
    const QByteArray cells = "PROSTAR_CELL\n4000 0 0 0 0 0 0 0\n1 11 8 1 1\n1 1 2 3 4 1 2 3 4\n"
                             "2 3 3 1 1\n2 1 2 3\n3 13 4 1 1\n3 1 2\n3 3 4\n";
    // The form without a header: a cell number and eight corners on one line, with an optional
    // further column, here the 9. oldshort.cel has only seven corners and is refused.
    const QByteArray old = "1 1 2 3 4 1 2 3 4\n2 4 3 2 1 4 3 2 1 9\n";
    // Columns may touch when a value is negative, so a minus sign after digits starts a new
    // number: the first line reads as 0 -1 2.
    const QByteArray glued = "1 0.000000000-1.000000000 2.000000000\n2 1.0-2.0-3.0\n3 1.5 2.5 3.5\n";
    expectAll([](ModelClass &m, const QString &p) { return m.loadStarCD(p); },
              {
                  {"pair.vrt", vertices, "''; []; []; mesh '' v4 8ba0fe76 (0 0 0) f0 73cd40aa cf0 c108:3 fdc27e85", "pair.cel", cells},
                  {"old.vrt", vertices, "''; []; []; mesh '' v4 8ba0fe76 (0 0 0) f0 73cd40aa cf0 c108:2 9a45cf65", "old.cel", old},
                  {"glued.vrt", glued, "''; []; []; mesh '' v3 c7fb92f2 (0 -1 2) f0 73cd40aa cf0 c108:1 30674d30", "glued.cel", "1 1 2 3 1 2 3 1 2\n"},
                  {"nocel.vrt", vertices, "code 2, Error number: 7"},
                  {"empty.vrt", "PROSTAR_VERTEX\n4000\n", "code 7, Error number: 3", "empty.cel", old},
                  {"few.vrt", "1 0 0\n", "code 6, Error number: 1", "few.cel", old},
                  {"shape.vrt", vertices, "code 8, Error number: 3", "shape.cel", "PROSTAR_CELL\n4000\n1 11 6 1 1\n1 1 2 3 4 1 2\n"},
                  {"poly.vrt", vertices, "code 8, Error number: 3", "poly.cel", "PROSTAR_CELL\n4000\n1 255 3 1 1\n1 1 2 3\n"},
                  {"label.vrt", vertices, "code 1, Error number: 4", "label.cel", "PROSTAR_CELL\n4000\n1 3 3 1 1\n1 1 2 5\n"},
                  {"cut.vrt", vertices, "code 6, Error number: 5", "cut.cel", "PROSTAR_CELL\n4000\n1 11 8 1 1\n1 1 2 3 4\n"},
                  {"oldshort.vrt", vertices, "code 6, Error number: 1", "oldshort.cel", "1 1 2 3 4 1 2 3\n"},
              });
}
