// Damaged files for the STL, PLY, OBJ and VTK readers: every byte of a small
// valid file replaced in turn by characters that break numbers, tokens and
// lines.  Each read must end in a result code with a sound zone or none
// (under the sanitizers: without a stray read or a leak).  Also: numbers keep
// their decimal point whatever the user's locale.

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "fileio.h"
#include "meshbuild.h"
#include "model/viewsettings.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

struct Sample
{
    const char *name;
    QByteArray bytes;
};

QByteArray binaryStl()
{
    QByteArray b(80, '\0');
    const quint32 count = 2;
    b.append(reinterpret_cast<const char *>(&count), 4);  // the test machine is little-endian
    for (int f = 0; f < 2; ++f) {
        const float values[12] = {0, 0, 1, float(f), 0, 0, 1, float(f), 0, 0, 1, float(f)};
        b.append(reinterpret_cast<const char *>(values), sizeof values);
        b.append(2, '\0');
    }
    return b;
}

const Sample samples[] = {
    {"text.stl",
     "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
     "endsolid s\n"},
    {"binary.stl", binaryStl()},
    {"square.ply",
     "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
     "element face 2\nproperty list uchar int vertex_index\nend_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
     "3 0 1 2\n4 0 1 2 3\n"},
    {"square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1/1 2/2 3/3\nf -1 -2 -3 -4\n"},
    {"cells.vtk",
     "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 float\n0 0 0 1 0 0 0 1 0 0 0 1\n"
     "CELLS 2 9\n4 0 1 2 3\n3 0 1 2\nCELL_TYPES 2\n10\n5\nCELL_DATA 2\nSCALARS m int\nLOOKUP_TABLE default\n"
     "1 2\nPOINT_DATA 4\nSCALARS p float 2\nLOOKUP_TABLE default\n1 2 3 4 5 6 7 8\n"},
    {"grid.vtk",
     "# vtk DataFile Version 3.0\ng\nASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 2 2 1\n"
     "POINTS 4 float\n0 0 0 1 0 0 0 1 0 1 1 0\nCELL_DATA 1\nFIELD F 1\nc 1 1 float\n5\n"
     "POINT_DATA 4\nFIELD F 1\np 1 4 float\n1 2 3 4\n"},
};

}  // namespace

TEST(MangledFiles, EveryByteReplacedEndsInACode)
{
    const char replacements[] = {'-', '9', '\n', 'x', '\0'};
    const ViewSettings settings;
    for (const Sample &s : samples) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(loadBytes(QString::fromLatin1(s.name), s.bytes, &settings).result, 0);
        for (int at = 0; at < s.bytes.size(); ++at)
            for (char r : replacements) {
                QByteArray damaged = s.bytes;
                damaged[at] = r;
                SCOPED_TRACE(at);
                expectSound(loadBytes(QString::fromLatin1(s.name), damaged, &settings));
            }
    }
}

namespace {

// Switches the C library's locale (which strtod, printf and their kin
// follow) and Qt's default locale for as long as it lives.
class ScopedLocale
{
public:
    ScopedLocale(const char *name, const QLocale &qt) : before(std::setlocale(LC_ALL, nullptr))
    {
        switched = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(qt);
    }
    ~ScopedLocale()
    {
        std::setlocale(LC_ALL, before.c_str());
        QLocale::setDefault(qtBefore);
    }
    bool switched = false;

private:
    const std::string before;
    const QLocale qtBefore;
};

struct LocaleWriter
{
    const char *path;   // handed to the writer and read back
    const char *files;  // what it writes, space-separated
    int (*save)(ModelClass &, const QString &);
};

const LocaleWriter localeWriters[] = {
    {"locale.ply", "locale.ply", [](ModelClass &m, const QString &p) { return m.savePly(p); }},
    {"locale.obj", "locale.obj", [](ModelClass &m, const QString &p) { return m.saveObj(p); }},
    {"locale.vtk", "locale.vtk", [](ModelClass &m, const QString &p) { return m.saveVtk(p); }},
    {"locale.stl", "locale.stl", [](ModelClass &m, const QString &p) { return m.saveStlAscii(p); }},
    {"locale.off", "locale.off", [](ModelClass &m, const QString &p) { return m.saveOff(p, false, false); }},
    {"locale.mesh", "locale.mesh locale.bb", [](ModelClass &m, const QString &p) { return m.saveMesh(p, false); }},
    {"locale.dat", "locale.dat", [](ModelClass &m, const QString &p) { return m.saveTecplot(p); }},
    {"locale.cel", "locale.vrt locale.cel", [](ModelClass &m, const QString &p) { return m.saveStarCD(p); }},
};

struct Written
{
    int result = -1;
    QByteArray bytes;           // of every file the writer made
    std::vector<double> values; // coordinates and vertex values read back
};

Written writeAndRead(ModelClass &model, const LocaleWriter &w)
{
    Written out;
    out.result = w.save(model, pathOf(QString::fromLatin1(w.path)));
    for (const QString &file : QString::fromLatin1(w.files).split(QLatin1Char(' ')))
        out.bytes += readFile(pathOf(file));
    const Loaded back = load(pathOf(QString::fromLatin1(w.path)));
    if (back.result != 0)
        return out;
    for (const BasicClass *zone : back.model->allZones()) {
        for (int v = 0; v < zone->CountOfVertices; ++v)
            out.values.insert(out.values.end(), {zone->xyz[v].x, zone->xyz[v].y, zone->xyz[v].z});
        for (int f = 0; zone->vertexFunctions && f < zone->vertexFunctionCount; ++f)
            out.values.insert(out.values.end(), zone->vertexFunctions[f],
                              zone->vertexFunctions[f] + zone->CountOfVertices);
    }
    return out;
}

bool holds(const std::vector<double> &values, double v)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

// Under a locale whose decimal separator is a comma, every text writer puts
// the same bytes as under "C", and every reader gets the same numbers back.
TEST(MangledFiles, DecimalPointWhateverTheLocale)
{
    auto *mesh = meshOf(4, 3, {0, 1, 2, 0, 2, 3});
    mesh->xyz[1].x = 0.5;
    mesh->xyz[2].y = -1.25;
    addVertexFunction(mesh, {0.125, 2.75, -3.5, 4});
    auto model = modelOf({mesh});
    model->vertexFunctionNames << QStringLiteral("p");
    for (const LocaleWriter &w : localeWriters) {
        SCOPED_TRACE(w.path);
        Written plain, comma;
        {
            const ScopedLocale c("C", QLocale::c());
            plain = writeAndRead(*model, w);
        }
        {
            const ScopedLocale german("de_DE.UTF-8", QLocale(QLocale::German, QLocale::Germany));
            ASSERT_TRUE(german.switched) << "the locale de_DE.UTF-8 is not installed; scripts/setup-deps.sh makes it";
            ASSERT_STREQ(std::localeconv()->decimal_point, ",");
            comma = writeAndRead(*model, w);
        }
        ASSERT_EQ(plain.result, 0);
        EXPECT_EQ(comma.result, 0);
        EXPECT_TRUE(plain.bytes.contains('.')) << plain.bytes.constData();
        EXPECT_EQ(comma.bytes, plain.bytes);
        ASSERT_TRUE(holds(plain.values, 0.5));
        EXPECT_TRUE(holds(plain.values, -1.25));
        EXPECT_EQ(comma.values, plain.values);
    }
}
