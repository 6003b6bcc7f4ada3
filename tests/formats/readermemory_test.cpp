// What a read may cost: hostile files of a few hundred bytes whose headers
// claim billions of items must not make any reader allocate for them. Each
// read runs in a forked child whose address space may grow by no more than a
// fixed allowance (so even allocations that are never touched count), and
// whose peak resident memory is measured.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "common/procstatus.h"
#include "fileio.h"

using namespace orvix::test::io;
using orvix::test::proc::resetPeakResident;
using orvix::test::proc::statusKb;

namespace {

constexpr long allowanceBytes = 64L << 20;

struct ReadCost
{
    bool finished = false;  // false: the child died (a crash, or memory beyond the allowance)
    int result = -1;
    long peakGrowthKb = -1;  // resident peak during the read above the start
};

// Runs `read` in a child process whose address space may grow by at most
// the allowance; an allocation beyond it fails there, never here.
ReadCost costOf(const std::function<int()> &read)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        resetPeakResident();
        const long startKb = statusKb("VmHWM");
        const long sizeKb = statusKb("VmSize");
        if (sizeKb < 0)
            _exit(1);  // no measure: the parent reports a failed read
        const rlim_t limit = rlim_t(sizeKb) * 1024 + allowanceBytes;
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        long report[2] = {read(), 0};
        report[1] = statusKb("VmHWM") - startKb;
        (void)!write(pipeEnds[1], report, sizeof report);
        _exit(0);  // no exit handlers: they belong to the parent
    }
    close(pipeEnds[1]);
    ReadCost cost;
    long report[2];
    if (child > 0 && ::read(pipeEnds[0], report, sizeof report) == ssize_t(sizeof report)) {
        cost.finished = true;
        cost.result = int(report[0]);
        cost.peakGrowthKb = report[1];
    }
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return cost;
}

// One row of the memory table in the test's output.
void printCost(const char *what, qint64 fileBytes, const ReadCost &cost)
{
    std::printf("%-36s %8lld bytes  result %d  peak +%ld kB\n", what, (long long)fileBytes, cost.result,
                cost.peakGrowthKb);
}

QByteArray bigEndian32(quint32 v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

QByteArray littleEndian32(quint32 v)
{
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(bytes, 4);
}

const QByteArray vtkHead = "# vtk DataFile Version 3.0\nhostile\nASCII\nDATASET ";
const QByteArray tecplotNames = "TITLE = \"hostile\"\nVARIABLES = \"x\" \"y\" \"z\" \"f\"\n";
const QByteArray meditHead = "MeshVersionFormatted 1\nDimension 3\n";
const QByteArray plyHead = "ply\nformat ascii 1.0\n";

// A grid of 64 x 64 x 16 nodes in a file of its own, and a companion whose
// three hundred names each ask for a value at every node.
QString gridWithWideCompanion()
{
    // Block packing: the companion is read only behind such a zone.
    QByteArray grid = "VARIABLES = \"x\" \"y\" \"z\"\nZONE I=64, J=64, K=16, DATAPACKING=BLOCK\n";
    for (int axis = 0; axis < 3; ++axis) {
        for (int k = 0; k < 16; ++k)
            for (int j = 0; j < 64; ++j)
                for (int i = 0; i < 64; ++i)
                    grid += QByteArray::number(axis == 0 ? i : axis == 1 ? j : k) + ' ';
        grid += '\n';
    }
    QByteArray companion = "VARIABLES =";
    for (int v = 0; v < 300; ++v)
        companion += " \"v" + QByteArray::number(v) + "\"";
    companion += "\nZONE I=64, J=64, K=16, DATAPACKING=BLOCK\n1 2 3\n";
    writeFile("wide_data.dat", companion);
    return writeFile("wide.dat", grid);
}

struct Hostile
{
    const char *what;
    const char *name;
    QByteArray bytes;
    int result;
};

const Hostile hostileFiles[] = {
    {"surf: 2e9 vertices", "h.surf", "Vertices 2000000000\n" + QByteArray(12, '\0'), 6},
    {"surf: 2e9 triangles", "h.surf",
     "Vertices 3\n" + QByteArray(36, '\0') + "Triangles 2000000000\n" + bigEndian32(1) + bigEndian32(2) +
         bigEndian32(3),
     6},
    {"binary stl: 4e9 facets", "h.stl", QByteArray(80, ' ') + littleEndian32(0xffffffffu) + QByteArray(50, '\0'), 6},
    {"text stl: no counts", "h.stl", "solid h\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n", 6},
    {"off: 2e9 vertices and faces", "h.off", "OFF\n2000000000 2000000000 0\n0 0 0\n", 6},
    {"obj: corner 2e9", "h.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 2000000000\n", 1},
    {"ply: 2e9 vertices", "h.ply", plyHead + "element vertex 2000000000\nproperty float x\nend_header\n0 0 0\n", 6},
    {"ply: 2e9 faces", "h.ply",
     plyHead + "element vertex 3\nelement face 2000000000\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 6},
    {"vtk: 2e9 points", "h.vtk", vtkHead + "POLYDATA\nPOINTS 2000000000 float\n0 0 0\n", 6},
    {"vtk: 2e9 cells", "h.vtk",
     vtkHead + "UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 2000000000 2000000000\n3 0 1 2\n", 6},
    {"vtk: lattice 7271003 x 2 x 2", "h.vtk",
     vtkHead + "STRUCTURED_POINTS\nDIMENSIONS 7271003 2 2\nORIGIN 0 0 0\nSPACING 1 1 1\n", 6},
    {"vtk: lattice 1290^3", "h.vtk", vtkHead + "STRUCTURED_POINTS\nDIMENSIONS 1290 1290 1290\n", 6},
    {"vtk: grid 2000 x 1000 x 1000", "h.vtk",
     vtkHead + "STRUCTURED_GRID\nDIMENSIONS 2000 1000 1000\nPOINTS 2000000000 float\n0 0 0\n", 6},
    {"vtk: 2e9 components", "h.vtk",
     vtkHead + "POLYDATA\nPOINTS 1 float\n0 0 0\nPOINT_DATA 1\nSCALARS s float 2000000000\nLOOKUP_TABLE default\n1\n", 6},
    {"vtk: 2e9 tuples", "h.vtk",
     vtkHead + "POLYDATA\nPOINTS 1 float\n0 0 0\nPOINT_DATA 1\nFIELD f 2000000000\na 2000000000 1 float\n1\n", 6},
    {"tecplot: ordered 1e5^3", "h.dat", tecplotNames + "ZONE I=100000, J=100000, K=100000, F=POINT\n0 0 0 0\n", 6},
    {"tecplot: 2e9 nodes and elements", "h.dat",
     tecplotNames + "ZONE N=2000000000, E=2000000000, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n0 0 0 0\n", 6},
    {"medit: 2e9 vertices", "h.mesh", meditHead + "Vertices\n2000000000\n0 0 0 0\nEnd\n", 6},
    {"medit: 2e9 triangles", "h.mesh",
     meditHead + "Vertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n2000000000\n1 2 3 0\nEnd\n", 6},
    {"starcd: corner 2e9", "h.vrt", "1 0 0 0\n2 1 0 0\n3 0 1 0\n", 1},
};

}  // namespace

// The table of the report: each hostile file, what its read returned and
// the peak resident memory it took.
TEST(ReaderMemory, HostileCountsCostNothing)
{
    writeFile("h.cel", "1 1 2 3 3 2000000000 1 1 1 7 1 1\n");
    writeFile("h.bb", "3 1 2000000000 2\n1\n");
    for (const Hostile &h : hostileFiles) {
        SCOPED_TRACE(h.what);
        const QString path = writeFile(QString::fromLatin1(h.name), h.bytes);
        const ReadCost cost = costOf([&] { return load(path).result; });
        ASSERT_TRUE(cost.finished) << "the read died";
        EXPECT_EQ(cost.result, h.result);
        EXPECT_LT(cost.peakGrowthKb * 1024, allowanceBytes);
        printCost(h.what, h.bytes.size(), cost);
    }
    // A companion of the medit mesh that claims 2e9 values is a short file.
    const QString mesh = writeFile("h.mesh", meditHead + "Vertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nEnd\n");
    const ReadCost medit = costOf([&] { return load(mesh).result; });
    ASSERT_TRUE(medit.finished);
    EXPECT_EQ(medit.result, 6);
    EXPECT_LT(medit.peakGrowthKb * 1024, allowanceBytes);
    printCost("medit .bb: 2e9 values", QFileInfo(mesh).size(), medit);
    // A scene list holds no counts; a long list of names costs its bytes.
    const QString hx = writeFile("h.hx", "[ load ${SCRIPTDIR}/a.surf ] setLabel a\n");
    const ReadCost scene = costOf([&] {
        ModelClass model;
        QStringList names;
        return model.loadHx(hx, names);
    });
    ASSERT_TRUE(scene.finished);
    EXPECT_EQ(scene.result, 0);
    EXPECT_LT(scene.peakGrowthKb * 1024, allowanceBytes);
    printCost("hx: one load line", QFileInfo(hx).size(), scene);
}

// Six thousand cell-centred variables, and an element zone that claims
// eight thousand elements: a value per element and variable, none given.
QString manyCellVariables()
{
    QByteArray text = "VARIABLES = \"x\" \"y\" \"z\"";
    for (int v = 4; v < 6004; ++v)
        text += " \"cell value " + QByteArray::number(v) + "\"";
    text += "\nZONE N=1, E=8000, ZONETYPE=FETRIANGLE, DATAPACKING=BLOCK, VARLOCATION=([4-6003]=CELLCENTERED)\n";
    return writeFile("cellvars.dat", text + "0 0 0\n1\n");
}

// Variable names cost a few bytes each, while each of them asks for a value
// at every node or element of a zone: the values must stand in the file.
TEST(ReaderMemory, TecplotNamesPayForTheirValues)
{
    const struct {
        const char *what;
        QString path;
    } cases[] = {
        {"tecplot companion: 300 names", gridWithWideCompanion()},
        {"tecplot: 6000 cell variables", manyCellVariables()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadCost cost = costOf([&] { return load(c.path).result; });
        ASSERT_TRUE(cost.finished) << "the read died";
        EXPECT_EQ(cost.result, 6);
        EXPECT_LT(cost.peakGrowthKb * 1024, allowanceBytes);
        printCost(c.what, QFileInfo(c.path).size(), cost);
    }
}
