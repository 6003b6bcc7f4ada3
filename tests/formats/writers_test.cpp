// The shared writers: number text, the face lines of every cell kind in both
// styles, grid quads and hexahedra, face counts and safe file replacement.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

#include "common/glcontext.h"
#include "formats/writers.h"
#include "meshbuild.h"
#include "model/errors.h"
#include "model/modelclass.h"

using namespace orvix::test;

namespace {

// One scratch folder for the whole file (tempDir gives a new one per call).
const QString &scratch()
{
    // The static is set on the first call and returned unchanged afterwards, so paths built in
    // different tests meet in the same folder.
    static const QString folder = orvix::test::tempDir();
    return folder;
}

using orvix::formats::ByteSink;

// What `write` puts into a sink, as text.
template <class Write> QString written(Write &&write)
{
    // The sink holds bytes back in its own buffer, so the flush has to come before `bytes` is
    // read; without it the text could be cut short or empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ByteSink out(&buffer);
    write(out);
    out.flush();
    return QString::fromUtf8(bytes);
}

// countStyle true starts each line with the number of corners, false with "f". indexBase is added
// to every corner but not to the material.
QString facesOf(ModelClass &model, bool countStyle, int indexBase, bool materials)
{
    return written([&](ByteSink &out) { model.writeMeshFaces(out, countStyle, indexBase, materials); });
}

TEST(FloatText, ScientificWithEightDecimals)
{
    EXPECT_EQ(floatToText(1.0f).text(), QStringLiteral("1.00000000e+00"));
    EXPECT_EQ(floatToText(-0.5f).text(), QStringLiteral("-5.00000000e-01"));
    // The nearest float to 0.1 is about 0.10000000149, and eight decimals are enough to show the
    // difference.
    EXPECT_EQ(floatToText(0.1f).text(), QStringLiteral("1.00000001e-01"));  // the float, widened
    EXPECT_EQ(floatToText(0.0f).text(), QStringLiteral("0.00000000e+00"));
    // The nearest float is 123456.7890625, which rounds to the same nine digits as the literal.
    EXPECT_EQ(floatToText(123456.789f).text(), QStringLiteral("1.23456789e+05"));
}

// One cell of each kind with corners 0..n-1 and material 5; count style with
// index base 0 (OFF, PLY) and "f" style with index base 1 (OBJ).
struct FaceCase {
    // Null texts mark a row that the table test skips.
    const char *what;
    int code;
    const char *countWithMaterial;
    const char *countPlain;
    const char *fWithMaterial;
    const char *fPlain;
};

// The blanks at line ends are part of the format. Without materials, triangles, quads and
// tetrahedra keep a blank after the last corner, while pyramids and hexahedra do not; a prism has
// it on its two triangles but not on its three quads. In "f 1 2 5 5" the first 5 is the apex,
// corner 4 plus 1, and the second is the material.
const FaceCase faceCases[] = {
    {"quad", 4, "4 0 1 2 3 5\n", "4 0 1 2 3 \n", "f 1 2 3 4 5\n", "f 1 2 3 4 \n"},
    {"triangle", 3, "3 0 1 2 5\n", "3 0 1 2 \n", "f 1 2 3 5\n", "f 1 2 3 \n"},
    {"100-gon keeps all its corners", 100, nullptr, nullptr, nullptr, nullptr},
    {"tetrahedron", 101, "3 0 1 2 5\n3 1 2 3 5\n3 2 3 0 5\n3 3 0 1 5\n", "3 0 1 2 \n3 1 2 3 \n3 2 3 0 \n3 3 0 1 \n",
     "f 1 2 3 5\nf 2 3 4 5\nf 3 4 1 5\nf 4 1 2 5\n", "f 1 2 3 \nf 2 3 4 \nf 3 4 1 \nf 4 1 2 \n"},
    {"pyramid", 103, "3 0 1 4 5\n3 1 2 4 5\n3 2 3 4 5\n3 3 0 4 5\n4 0 1 2 3 5\n",
     "3 0 1 4\n3 1 2 4\n3 2 3 4\n3 3 0 4\n4 0 1 2 3\n", "f 1 2 5 5\nf 2 3 5 5\nf 3 4 5 5\nf 4 1 5 5\nf 1 2 3 4 5\n",
     "f 1 2 5\nf 2 3 5\nf 3 4 5\nf 4 1 5\nf 1 2 3 4\n"},
    {"prism", 104, "3 0 1 2 5\n3 3 4 5 5\n4 0 2 5 3 5\n4 2 1 4 5 5\n4 1 0 3 4 5\n",
     "3 0 1 2 \n3 3 4 5 \n4 0 2 5 3\n4 2 1 4 5\n4 1 0 3 4\n",
     "f 1 2 3 5\nf 4 5 6 5\nf 1 3 6 4 5\nf 3 2 5 6 5\nf 2 1 4 5 5\n",
     "f 1 2 3 \nf 4 5 6 \nf 1 3 6 4\nf 3 2 5 6\nf 2 1 4 5\n"},
    {"hexahedron", 108, "4 0 1 2 3 5\n4 5 4 7 6 5\n4 4 5 1 0 5\n4 5 6 2 1 5\n4 6 7 3 2 5\n4 7 4 0 3 5\n",
     "4 0 1 2 3\n4 5 4 7 6\n4 4 5 1 0\n4 5 6 2 1\n4 6 7 3 2\n4 7 4 0 3\n",
     "f 1 2 3 4 5\nf 6 5 8 7 5\nf 5 6 2 1 5\nf 6 7 3 2 5\nf 7 8 4 3 5\nf 8 5 1 4 5\n",
     "f 1 2 3 4\nf 6 5 8 7\nf 5 6 2 1\nf 6 7 3 2\nf 7 8 4 3\nf 8 5 1 4\n"},
};

TEST(MeshFaceLines, EveryCellKindInBothStylesWithAndWithoutMaterials)
{
    for (const FaceCase &c : faceCases) {
        if (!c.countPlain)
            continue;
        // The cell uses corners 0..n-1 in order, so the numbers in the expected lines are directly
        // the local corner numbers of each face.
        const int n = MeshClass::verticesPerCell(c.code);
        std::vector<int> corners(n);
        for (int i = 0; i < n; ++i)
            corners[i] = i;
        ModelClass model;
        model.meshes.append(meshOf(n, c.code, corners, {5}));
        EXPECT_EQ(facesOf(model, true, 0, true), QString::fromLatin1(c.countWithMaterial)) << c.what;
        EXPECT_EQ(facesOf(model, true, 0, false), QString::fromLatin1(c.countPlain)) << c.what;
        EXPECT_EQ(facesOf(model, false, 1, true), QString::fromLatin1(c.fWithMaterial)) << c.what;
        EXPECT_EQ(facesOf(model, false, 1, false), QString::fromLatin1(c.fPlain)) << c.what;
    }
}

TEST(MeshFaceLines, HundredGonsAreWrittenToo)
{
    std::vector<int> corners(100);
    QString expected = QStringLiteral("100 ");
    for (int i = 0; i < 100; ++i) {
        // Descending corners show that the order is kept: sorted output would start with 0 instead
        // of 99.
        corners[i] = 99 - i;
        expected += QString::number(99 - i) + ' ';
    }
    ModelClass model;
    model.meshes.append(meshOf(100, 100, corners));
    EXPECT_EQ(facesOf(model, true, 0, false), expected + '\n');
    EXPECT_EQ(orvix::formats::meshFaceLineCount(model.meshes.first()), 1);
}

TEST(MeshFaceLines, KindsInCodeOrderAndZonesShiftedByTheVerticesBefore)
{
    // The cells are added as 104, 4, 3 but written as 3, 4, 104. The first mesh has 6 vertices and
    // the second 3, so the second starts at 6 and the grid at 9.
    ModelClass model;
    MeshClass *first = meshOf(6, 104, {0, 1, 2, 3, 4, 5});
    addCells(first, 4, {0, 1, 2, 3, 2, 3, 4, 5});
    addCells(first, 3, {5, 4, 3});
    model.meshes.append(first);
    model.meshes.append(meshOf(3, 3, {0, 1, 2}));
    model.grids.append(gridOf(2, 2, 1));
    EXPECT_EQ(facesOf(model, true, 0, false), QStringLiteral("3 5 4 3 \n"
                                                             "4 0 1 2 3 \n4 2 3 4 5 \n"
                                                             "3 0 1 2 \n3 3 4 5 \n4 0 2 5 3\n4 2 1 4 5\n4 1 0 3 4\n"
                                                             "3 6 7 8 \n"
                                                             "4 9 10 12 11\n"));
    // One triangle, two quads, five prism faces, the second mesh's triangle and one grid quad make
    // 10 lines.
    EXPECT_EQ(facesOf(model, false, 1, false).count(QLatin1Char(0x0a)), 10);
    EXPECT_TRUE(facesOf(model, false, 1, false).endsWith(QStringLiteral("f 7 8 9 \nf 10 11 13 12\n")));
}

TEST(MeshFaceLines, MaterialsOnEveryLineOnceAnyZoneHasThem)
{
    ModelClass model;
    model.meshes.append(meshOf(3, 3, {0, 1, 2}));              // no materials: 0
    model.meshes.append(meshOf(4, 4, {0, 1, 2, 3}, {7}));
    model.grids.append(gridOf(2, 2, 1));
    // Zones without materials fill the column with 0, grids included. The offsets are 0, 3 and 3 +
    // 4 = 7.
    EXPECT_EQ(facesOf(model, true, 0, true), QStringLiteral("3 0 1 2 0\n4 3 4 5 6 7\n4 7 8 10 9 0\n"));
    // Asking for materials is not enough: when no zone has them, the column is left out and the
    // plain form with its trailing blank appears.
    ModelClass plain;
    plain.meshes.append(meshOf(3, 3, {0, 1, 2}));
    EXPECT_EQ(facesOf(plain, true, 0, true), QStringLiteral("3 0 1 2 \n"));
}

TEST(GridLines, QuadsAndHexahedraOfATwoNodeCube)
{
    GridClass *grid = gridOf(2, 2, 2);
    const QString faces = written([&](ByteSink &out) { writeGridFaces(out, grid, 0, true, 0); });
    const QString quads = written([&](ByteSink &out) { writeGridQuads(out, grid, 0, true); });
    // Hexahedra are numbered from 1 plus the offset, so the offset -1 gives numbers from 0. The
    // same cell reads 4 5 1 0 here and 5 6 2 1 with offset 0. The last argument swaps the leading
    // 8 for a trailing material 0.
    const QString vtk = written([&](ByteSink &out) { writeGridHexahedra(out, grid, -1, false); });
    const QString mesh = written([&](ByteSink &out) { writeGridHexahedra(out, grid, 0, true); });
    EXPECT_EQ(faces, QStringLiteral("4 0 1 3 2\n4 4 5 7 6\n4 0 1 5 4\n4 2 3 7 6\n4 0 4 6 2\n4 1 5 7 3\n"));
    EXPECT_EQ(quads, QStringLiteral("1 2 4 3 0\n5 6 8 7 0\n1 2 6 5 0\n3 4 8 7 0\n1 5 7 3 0\n2 6 8 4 0\n"));
    EXPECT_EQ(vtk, QStringLiteral("8 4 5 1 0 6 7 3 2\n"));
    EXPECT_EQ(mesh, QStringLiteral("5 6 2 1 7 8 4 3 0\n"));
    EXPECT_EQ(orvix::formats::gridQuadCount(grid), 6);
    EXPECT_EQ(orvix::formats::gridHexahedronCount(grid), 1);
    // No model takes this grid, so the test deletes it itself.
    delete grid;
}

TEST(GridLines, OffsetsStylesAndCountsFollowTheShape)
{
    // Quads are counted on every layer, inner ones too. For 3 x 4 x 5 nodes there are 2 * 3 * 5 =
    // 30 across K, 2 * 4 * 4 = 32 across J and 3 * 3 * 4 = 36 across I, 98 in all, around 24
    // hexahedra. A row of nodes or a single node has neither.
    const struct {
        int I, J, K;
        int64_t quads, hexahedra;
    } shapes[] = {{3, 4, 5, 2 * 3 * 5 + 2 * 4 * 4 + 3 * 3 * 4, 2 * 3 * 4}, {3, 3, 1, 4, 0}, {4, 1, 1, 0, 0},
                  {1, 1, 1, 0, 0}};
    for (const auto &s : shapes) {
        GridClass *grid = gridOf(s.I, s.J, s.K);
        const QString faces = written([&](ByteSink &out) { writeGridFaces(out, grid, 10, false, 1); });
        const QString hexahedra = written([&](ByteSink &out) { writeGridHexahedra(out, grid, 10, false); });
        EXPECT_EQ(faces.count('\n'), s.quads) << s.I << s.J << s.K;
        EXPECT_EQ(orvix::formats::gridQuadCount(grid), s.quads);
        EXPECT_EQ(hexahedra.count('\n'), s.hexahedra);
        EXPECT_EQ(orvix::formats::gridHexahedronCount(grid), s.hexahedra);
        // A shape without quads writes nothing, so there is no first line to look at. Where there
        // is one, offset 10 plus base 1 makes the first node 11.
        if (s.quads > 0) {
            EXPECT_TRUE(faces.startsWith(QStringLiteral("f 11 12 "))) << faces.left(20).toStdString();
        }
        delete grid;
    }
}

TEST(FaceLineCount, MatchesWhatIsWrittenForEveryKind)
{
    ModelClass model;
    MeshClass *mesh = meshOf(8, 108, {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0});
    addCells(mesh, 101, {0, 1, 2, 3});
    addCells(mesh, 103, {0, 1, 2, 3, 4});
    addCells(mesh, 104, {0, 1, 2, 3, 4, 5});
    addCells(mesh, 2, {0, 1});
    addCells(mesh, 7, {0, 1, 2, 3, 4, 5, 6});
    model.meshes.append(mesh);
    // Two hexahedra give 12 lines, the tetrahedron 4, the pyramid and the prism 5 each, and the
    // line and the 7-gon one each: 28.
    EXPECT_EQ(orvix::formats::meshFaceLineCount(mesh), 2 * 6 + 4 + 5 + 5 + 1 + 1);
    EXPECT_EQ(facesOf(model, true, 0, false).count('\n'), orvix::formats::meshFaceLineCount(mesh));
}

// A device that takes `accepted` bytes in all and refuses every write that
// would go beyond them (taking what fits, as a full disk does).
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 accepted) : room(accepted) { open(QIODevice::WriteOnly); }
    QByteArray taken;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // With room for 1000 bytes, a first write of 1 MiB stores 1000 and returns 1000; later
        // writes return 0. A short count, not -1, is therefore how the device reports that it is
        // full.
        const qint64 n = std::min(size, room - qint64(taken.size()));
        taken.append(data, int(n));
        return n;
    }

private:
    qint64 room;
};

TEST(ByteSink, SmallAndLargePiecesArriveWholeAndInOrderAcrossBlocks)
{
    QByteArray expected;
    FillingDevice device(std::numeric_limits<qint64>::max());
    ByteSink out(&device);
    const QByteArray large(3 << 20, 'x');  // larger than the sink's buffer
    const QByteArray middle(300, 'y');
    // The short pieces alone come to about 1.9 million bytes. The large block arrives at rounds 7,
    // 50007, 100007 and 150007, each time after small pieces that must stay ahead of it.
    for (int round = 0; round < 200000; ++round) {
        out << round << ' ' << "ab" << '\n';
        expected += QByteArray::number(round) + " ab\n";
        if (round % 50000 == 7) {
            out.append(large.constData(), size_t(large.size()));
            out << QStringLiteral("Крыло");
            out.append(middle.constData(), size_t(middle.size()));
            expected += large + QStringLiteral("Крыло").toUtf8() + middle;
        }
    }
    // This is -(2^53 + 1), which no double holds, so a detour through double would change the last
    // digit. The empty string must add nothing.
    out << int64_t(-9007199254740993LL) << QString();
    expected += "-9007199254740993";
    EXPECT_TRUE(out.flush());
    // The sizes are compared first and the contents as a plain bool, so a failure does not print
    // megabytes of text.
    EXPECT_EQ(device.taken.size(), expected.size());
    EXPECT_TRUE(device.taken == expected);
}

TEST(ByteSink, ARefusedWriteIsReportedAtFlush)
{
    // Four blocks of 1 MiB are offered, more than any of these limits, so some write must come up
    // short: at once, within the first block or near the end.
    for (const qint64 accepted : {qint64(0), qint64(1000), qint64(3 << 20)}) {
        FillingDevice device(accepted);
        ByteSink out(&device);
        const QByteArray block(1 << 20, 'z');
        for (int i = 0; i < 4; ++i)
            out.append(block.constData(), size_t(block.size()));
        EXPECT_FALSE(out.flush()) << accepted;
        EXPECT_FALSE(out.flush()) << accepted;  // and stays reported
    }
    FillingDevice roomy(4 << 20);
    ByteSink out(&roomy);
    out << "fits";
    EXPECT_TRUE(out.flush());
}

class SafeFile : public ::testing::Test {
protected:
    // All tests of the fixture use the same path, which is why SetUp rewrites the file before each
    // one.
    QString path = QDir(scratch()).filePath(QStringLiteral("safe.txt"));

    void SetUp() override
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("old content\n");
    }

    QByteArray content() const
    {
        // The marker tells a file that has vanished from one that is there but empty.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(SafeFile, CompleteWriteReplacesTheFile)
{
    // The callback's return value is the result code, and 0 lets the new text take the place of
    // the old.
    EXPECT_EQ(orvix::formats::writeTextFile(path, [](ByteSink &out) {
                  out << "new\n";
                  return 0;
              }),
              0);
    EXPECT_EQ(content(), QByteArray("new\n"));
}

TEST_F(SafeFile, FailedWriteKeepsTheOldFileAndLeavesNoScratch)
{
    // Counted after SetUp, so safe.txt is included and a temporary file left behind would raise
    // the number.
    const int before = QDir(scratch()).entryList(QDir::Files).size();
    // Three ways to fail after bytes were already written: a returned code is passed on (6), a
    // standard exception becomes 1, and a thrown error code comes back as its own number (4).
    EXPECT_EQ(orvix::formats::writeTextFile(path, [](ByteSink &out) {
                  out << "half";
                  return int(errUnexpectedEnd);
              }),
              6);
    EXPECT_EQ(orvix::formats::writeTextFile(path, [](ByteSink &out) -> int {
                  out << "half";
                  throw std::runtime_error("writer bug");
              }),
              1);
    EXPECT_EQ(orvix::formats::writeBinaryFile(path, [](ByteSink &out) -> int {
                  // The length is given because the data contains zero bytes, at which a C string
                  // would end.
                  out.append("\1\0\0\0", 4);
                  throw errNoMemory;
              }),
              4);
    EXPECT_EQ(content(), QByteArray("old content\n"));
    EXPECT_EQ(QDir(scratch()).entryList(QDir::Files).size(), before);
}

TEST_F(SafeFile, UnopenableTargetGivesTwo)
{
    // The callbacks report success, so the 2 can only come from the target, once in a missing
    // folder and once being a folder itself.
    const QString missingFolder = QDir(scratch()).filePath(QStringLiteral("no/such/folder/x.off"));
    EXPECT_EQ(orvix::formats::writeTextFile(missingFolder, [](ByteSink &) { return 0; }), 2);
    EXPECT_EQ(orvix::formats::writeBinaryFile(scratch(), [](ByteSink &) { return 0; }), 2);  // a folder
}

}  // namespace
