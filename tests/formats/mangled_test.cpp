// Damaged files for the STL, PLY, OBJ and VTK readers: every byte of a small
// valid file replaced in turn by characters that break numbers, tokens and
// lines.  Each read must end in a result code with a sound zone or none
// (under the sanitizers: without a stray read or a leak).  Also: numbers keep
// their decimal point whatever the user's locale.

#include <gtest/gtest.h>

#include <QLocale>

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

TEST(MangledFiles, DecimalPointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto *mesh = meshOf(3, 3, {0, 1, 2});
    mesh->xyz[1].x = 0.5;
    ModelClass model;
    model.meshes.append(mesh);
    const char *names[] = {"locale.ply", "locale.obj", "locale.vtk", "locale.stl"};
    EXPECT_EQ(model.savePly(pathOf(names[0])), 0);
    EXPECT_EQ(model.saveObj(pathOf(names[1])), 0);
    EXPECT_EQ(model.saveVtk(pathOf(names[2])), 0);
    EXPECT_EQ(model.saveStlAscii(pathOf(names[3])), 0);
    for (const char *name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFile(pathOf(name)).contains("0.5 "));
        const Loaded back = load(pathOf(name));
        ASSERT_EQ(back.result, 0);
        bool found = false;
        for (int v = 0; v < back.mesh()->CountOfVertices; ++v)
            found = found || back.mesh()->xyz[v].x == 0.5;
        EXPECT_TRUE(found);
    }
    QLocale::setDefault(before);
}
