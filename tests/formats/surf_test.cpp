// The surface reader: keyword scan, big-endian blocks, several triangle
// sections, the tissue names, and files that are cut short or lie.

#include <gtest/gtest.h>

#include <QDir>
#include <QDataStream>
#include <QFile>

#include <cstring>
#include <random>

#include "common/casename.h"
#include "common/glcontext.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "surffile.h"

using orvix::test::SurfFile;

namespace {

// One scratch folder for the whole file (tempDir gives a new one per call).
const QString &scratch()
{
    // The static is filled on the first call and then shared, so tests that save under the same
    // name overwrite each other's file. A test must therefore write its own file again before it
    // loads one.
    static const QString folder = orvix::test::tempDir();
    return folder;
}

// Four corners of a unit square in the plane z = 0.5.
const std::vector<float> square = {0, 0, 0.5f, 1, 0, 0.5f, 1, 1, 0.5f, 0, 1, 0.5f};

QString surfPath(const QString &name)
{
    return QDir(scratch()).filePath(name);
}

// Loads the bytes through the dispatch, as the open command does, under the
// given file name.
int load(ModelClass &model, const SurfFile &file, const QString &name = QStringLiteral("shape.surf"),
         int length = -1)
{
    // A negative length saves the whole file, any other value only that many leading bytes. A save
    // that fails returns -1, which no test here expects from the reader, so a write error cannot
    // pass for a result of the load.
    const QString path = surfPath(name);
    if (!file.save(path, length))
        return -1;
    return model.loadByExtension(path, nullptr);
}

// Gives null both for an empty model and for one with several meshes, so callers check the pointer
// before they use it.
const MeshClass *onlyMesh(const ModelClass &model)
{
    return model.meshes.size() == 1 ? model.meshes.first() : nullptr;
}

// The triangles lie in one flat array under cell code 3, three corners each, so five triangles
// give 15 numbers. The corners are numbered from 0 here, while the file numbers them from 1.
std::vector<int> triangleCorners(const MeshClass *mesh)
{
    return std::vector<int>(mesh->cellVertices[3], mesh->cellVertices[3] + mesh->cellCount[3] * 3);
}

TEST(SurfReader, ReadsVerticesAndJoinsTriangleSectionsInOrder)
{
    // The first triangle section starts directly behind the last byte of the vertex block, the
    // second behind a line feed, so a keyword has to be found in both positions. The two sections
    // hold 2 and 3 triangles and must come out as one list of 5; the file's 4 3 2 becomes 3 2 1.
    SurfFile file;
    file.text("# made by a test\nparameters { }\n")
        .vertices(square)
        .triangles({1, 2, 3, 1, 3, 4})
        .text("\n")
        .triangles({4, 3, 2, 2, 1, 4, 1, 2, 3});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->name.isEmpty());
    ASSERT_EQ(mesh->CountOfVertices, 4);
    EXPECT_DOUBLE_EQ(mesh->xyz[2].x, 1.0);
    EXPECT_DOUBLE_EQ(mesh->xyz[2].y, 1.0);
    EXPECT_DOUBLE_EQ(mesh->xyz[3].z, 0.5);
    ASSERT_EQ(mesh->cellCount[3], 5);
    EXPECT_EQ(triangleCorners(mesh), (std::vector<int>{0, 1, 2, 0, 2, 3, 3, 2, 1, 1, 0, 3, 0, 1, 2}));
    for (int code = 0; code < MeshClass::codeCount; ++code)
        if (code != 3) {
            EXPECT_EQ(mesh->cellCount[code], 0) << code;
        }
    EXPECT_EQ(model.name, QStringLiteral("shape.surf"));
}

TEST(SurfReader, KeepsFullPrecisionOfTheSinglePrecisionValues)
{
    // These values show up rounding or a detour through text: 0.1f has no exact binary form,
    // 3.4e38f lies near the top of the float range and 1e-38f is subnormal.
    const std::vector<float> odd = {0.1f, -2.5e-7f, 3.4e38f, -1.0f, 1e-38f, 123456.789f, 0, 0, 0};
    SurfFile file;
    file.vertices(odd).triangles({1, 2, 3});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    // The coordinates are walked as one flat run of doubles, so i = 5 is the z of vertex 1. Exact
    // comparison is right because every float converts to double without loss.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ((&mesh->xyz[0].x)[i], double(odd[i])) << i;
}

// The blocks are read whole and converted afterwards; a plain big-endian
// QDataStream read of every value at the same place must give the same
// numbers, bit for bit.
TEST(SurfReader, BlockReadingEqualsReadingValueByValue)
{
    // The fixed seed makes the same numbers in every run, so a failing index can be reproduced.
    std::mt19937 random(11);
    std::vector<float> xyz;
    for (int i = 0; i < 3 * 3000; ++i) {
        quint32 bits = random();
        // An exponent of all ones marks infinity or NaN. Clearing its top bit leaves 127, a value
        // between 1 and 2 in size: 0x7f800000 turns into 0x3f800000, which is 1.0.
        if (((bits >> 23) & 0xff) == 0xff)
            bits &= ~(1u << 30);  // no infinities or NaN: they do not compare
        float value;
        std::memcpy(&value, &bits, sizeof value);
        xyz.push_back(value);
    }
    std::vector<int> corners;
    for (int i = 0; i < 3 * 5000; ++i)
        corners.push_back(1 + int(random() % 3000));
    SurfFile file;
    file.text("# bits\n").vertices(xyz).triangles(corners);
    ModelClass model;
    ASSERT_EQ(load(model, file, QStringLiteral("bits.surf")), 0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);

    QByteArray bytes = file.bytes();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // dataEnd is the offset just behind the block, so going back 3000 vertices of 12 bytes lands
    // on the first float, whatever the length of the text and keyword line before it.
    stream.skipRawData(file.sections[0].dataEnd - 3000 * 12);
    for (int i = 0; i < 3 * 3000; ++i) {
        float value;
        stream >> value;
        const double expected = value;
        // The bytes are compared because == would accept -0 for +0.
        ASSERT_EQ(std::memcmp(&expected, &(&mesh->xyz[0].x)[i], sizeof expected), 0) << i;
    }
    // The stream now stands at the end of the vertex block. What remains to skip is the keyword
    // line between the blocks, "Triangles 5000" and its line feed, 15 bytes.
    stream.skipRawData(file.sections[1].dataEnd - 5000 * 12 - file.sections[0].dataEnd);
    for (int i = 0; i < 3 * 5000; ++i) {
        qint32 corner;
        stream >> corner;
        ASSERT_EQ(mesh->cellVertices[3][i], corner - 1) << i;
    }
}

TEST(SurfReader, ManySmallSectionsMakeOneList)
{
    SurfFile file;
    file.vertices(square);
    const int sections = 20000;
    // Each section is a keyword line and a single triangle, with corners that rotate through the
    // four vertices. Section 3 holds 4 1 2, which is 3 0 1 after reading, so a lost or swapped
    // section breaks the pattern.
    for (int i = 0; i < sections; ++i)
        file.triangles({1 + i % 4, 1 + (i + 1) % 4, 1 + (i + 2) % 4});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->cellCount[3], sections);
    bool inOrder = true;
    // The outcome is gathered in one flag so that a wrong order gives one failure instead of
    // thousands.
    for (int i = 0; i < sections; ++i)
        inOrder = inOrder && mesh->cellVertices[3][3 * i] == i % 4 && mesh->cellVertices[3][3 * i + 2] == (i + 2) % 4;
    EXPECT_TRUE(inOrder);
}

TEST(SurfReader, TrianglesBeforeTheVerticesAreNotRead)
{
    SurfFile file;
    // The expected corners 1 2 3 are the second section's 2 3 4 less one. Had the first section
    // been read, the list would start with 0 1 2.
    file.triangles({1, 2, 3}).vertices(square).triangles({2, 3, 4});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(triangleCorners(mesh), (std::vector<int>{1, 2, 3}));
}

TEST(SurfReader, DoubledFirstLetterHidesTheKeywordThere)
{
    // The failed attempt at "VV" consumes the second V, so this first line is
    // passed over and the real section behind it is read.
    SurfFile file;
    // If this line did count as a keyword, its 9 vertices would need 108 bytes, more than the 83
    // that follow it, and the load could not end with 4 vertices.
    file.line("VVertices 9\n").vertices(square).triangles({1, 2, 3});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    ASSERT_NE(onlyMesh(model), nullptr);
    EXPECT_EQ(onlyMesh(model)->CountOfVertices, 4);
}

TEST(SurfReader, CountsOfZeroAndKeywordsWithoutCountAreSkipped)
{
    SurfFile file;
    // A zero count and a missing count must both let the scan go on to the next keyword, for
    // vertices as well as for triangles. The corners 4 1 2 of the one real triangle become 3 0 1.
    file.line("Vertices 0\n").line("Vertices\n").vertices(square).line("Triangles 0\n").triangles({4, 1, 2});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->CountOfVertices, 4);
    EXPECT_EQ(triangleCorners(mesh), (std::vector<int>{3, 0, 1}));
}

// Binary garbage without a vertex section is no surface: a load that showed
// an empty model would report a failure as success.
TEST(SurfReader, FileWithoutVerticesHasNoPoints)
{
    // The second sample contains a NUL byte, so its length of 8 is given; without it the byte
    // array would end after two bytes.
    for (const QByteArray &bytes : {QByteArray("nothing here but text\n"), QByteArray("\x01\xff\x00Vert\x7f", 8),
                                    QByteArray("Vertices 0\n")}) {
        SurfFile file;
        file.text(bytes);
        ModelClass model;
        EXPECT_EQ(load(model, file), 7) << bytes.toHex().constData();
        EXPECT_TRUE(model.meshes.isEmpty());
    }
}

TEST(SurfReader, UnreadableFileCreatesNothing)
{
    ModelClass model;
    // The file is never written, so the load gives 2. The name is still set, but "skin" in it is
    // not replaced, unlike for a file that opens and then proves broken.
    EXPECT_EQ(model.loadByExtension(surfPath(QStringLiteral("missing_skin.surf")), nullptr), 2);
    EXPECT_TRUE(model.meshes.isEmpty());
    EXPECT_EQ(model.name, QStringLiteral("missing_skin.surf"));
}

// One damaged file, the code its load must give, and the text that names it in a failure message.
struct BadFile {
    const char *what;
    SurfFile file;
    int expected;
};

std::vector<BadFile> badFiles()
{
    std::vector<BadFile> cases;
    // The builder calls return a reference to a temporary that lives only until the end of the
    // statement. Taking the file by value copies it in time.
    auto add = [&](const char *what, SurfFile file, int expected) { cases.push_back({what, file, expected}); };
    add("vertex count larger than the file", SurfFile().line("Vertices 1000\n").raw({1, 2, 3}), 6);
    add("negative vertex count", SurfFile().line("Vertices -4\n").vertices(square), 6);
    // The count exceeds 2147483647, so it must be refused as a number and not wrap round to some
    // smaller count.
    add("vertex count beyond int", SurfFile().line("Vertices 99999999999\n").vertices(square), 6);
    // 1431655766 triangles of 12 bytes are 17179869192 bytes, which is 8 in 32-bit arithmetic. The
    // 12 bytes present would satisfy that wrapped size, so the check has to be made in a wider
    // type.
    add("triangle count whose size overflows", SurfFile().vertices(square).line("Triangles 1431655766\n").raw({1, 2, 3}),
        6);
    add("negative triangle count", SurfFile().vertices(square).line("Triangles -1\n").raw({1, 2, 3}), 6);
    add("corner 0 (numbers start at 1)", SurfFile().vertices(square).triangles({0, 1, 2}), 1);
    add("corner past the last vertex", SurfFile().vertices(square).triangles({1, 2, 5}), 1);
    add("negative corner", SurfFile().vertices(square).triangles({1, -7, 2}), 1);
    add("huge corner", SurfFile().vertices(square).triangles({1, 2, 0x7fffffff}), 1);
    add("triangles without vertices", SurfFile().text("x\n").triangles({1, 2, 3}), 7);  // passed over by the vertex scan
    add("file ends inside the count text", SurfFile().vertices(square).line("Triangles 12"), 6);
    return cases;
}

TEST(SurfReaderBadInput, EveryCaseGivesItsCodeAndNoZone)
{
    for (const BadFile &c : badFiles()) {
        ModelClass model;
        const int result = load(model, c.file);
        EXPECT_EQ(result, c.expected) << c.what;
        if (result != 0) {
            EXPECT_TRUE(model.meshes.isEmpty()) << c.what;
        }
    }
}

TEST(SurfReaderBadInput, CountTextWithoutLineFeedWithinItsLimitIsNoKeywordLine)
{
    SurfFile file;
    // The 150 digits make the scan pass over the line and find the real section. The 11 digits of
    // the bad-input case above are instead taken as a count and end in code 6.
    file.line("Vertices " + QByteArray(150, '7') + "\n").vertices(square).triangles({1, 2, 3});
    ModelClass model;
    ASSERT_EQ(load(model, file), 0);
    ASSERT_NE(onlyMesh(model), nullptr);
    EXPECT_EQ(onlyMesh(model)->CountOfVertices, 4);
}

// Every prefix of a valid file: a cut inside a keyword line's count or data
// block is an unexpected end (6); a cut before a keyword is complete leaves a
// shorter but well-formed file (0) holding the sections before the cut.
TEST(SurfReaderBadInput, EveryPrefixOfAValidFile)
{
    SurfFile file;
    file.text("# cut me\n").vertices(square).triangles({1, 2, 3, 1, 3, 4}).triangles({2, 3, 4});
    const int size = file.bytes().size();
    // Both ends are included, from the empty file to the whole one. The vertex count text starts
    // at byte 18 and its block ends at 68: lengths 0 to 17 give 7, 18 to 67 give 6, and 68 gives 0
    // with four vertices and no triangles.
    for (int length = 0; length <= size; ++length) {
        int expected = 0, vertices = 0, triangles = 0;
        for (const SurfFile::Section &s : file.sections) {
            // The keyword and its blank are not complete yet, so neither this section nor a later
            // one is seen. At exactly countTextStart the keyword counts as found, and the missing
            // count is already an unexpected end.
            if (length < s.countTextStart)
                break;
            if (length < s.dataEnd) {
                expected = 6;
                break;
            }
            (s.vertices ? vertices : triangles) += s.count;
        }
        if (expected == 0 && vertices == 0)
            expected = 7;
        ModelClass model;
        const int result = load(model, file, QStringLiteral("shape.surf"), length);
        ASSERT_EQ(result, expected) << "prefix of " << length << " bytes";
        if (expected == 0) {
            const MeshClass *mesh = onlyMesh(model);
            ASSERT_NE(mesh, nullptr) << length;
            EXPECT_EQ(mesh->CountOfVertices, vertices) << length;
            EXPECT_EQ(mesh->cellCount[3], triangles) << length;
        }
    }
}

TEST(SurfReaderBadInput, FlippedBitsNeverBreakTheReader)
{
    SurfFile good;
    good.text("# flip\n").vertices(square).triangles({1, 2, 3, 1, 3, 4}).triangles({2, 3, 4});
    const QByteArray bytes = good.bytes();
    // Steps of 3 bits visit all eight bit positions within every three bytes, at a third of the
    // cost of flipping each bit. Byte bit / 8 is changed at position bit % 8.
    for (int bit = 0; bit < bytes.size() * 8; bit += 3) {
        QByteArray flipped = bytes;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        QFile f(surfPath(QStringLiteral("flip.surf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(flipped);
        f.close();
        ModelClass model;
        const int result = model.loadByExtension(f.fileName(), nullptr);
        // A flip may hit a comment, a keyword, a count, a coordinate or a corner, so several
        // outcomes are legitimate. What must hold is that a load reporting 0 has corners inside
        // the vertex range.
        ASSERT_TRUE(result == 0 || result == 1 || result == 6 || result == 7) << "bit " << bit << " gave " << result;
        if (result == 0) {
            const MeshClass *mesh = onlyMesh(model);
            ASSERT_NE(mesh, nullptr);
            for (int i = 0; i < mesh->cellCount[3] * 3; ++i)
                ASSERT_TRUE(mesh->cellVertices[3][i] >= 0 && mesh->cellVertices[3][i] < mesh->CountOfVertices);
        }
    }
}

// A row with -1 for the colours stands for a name without a tissue word: the model colour stays at
// -1 and the file name keeps its extension.
struct TissueCase {
    const char *fileName;
    const char *modelName;
    int red, green, blue;
};

class SurfTissueNames : public ::testing::TestWithParam<TissueCase> {};

TEST_P(SurfTissueNames, FirstHitRenamesAndColours)
{
    const TissueCase &c = GetParam();
    SurfFile file;
    file.vertices(square).triangles({1, 2, 3});
    ModelClass model;
    ASSERT_EQ(load(model, file, QString::fromLatin1(c.fileName)), 0);
    EXPECT_EQ(model.name, QString::fromLatin1(c.modelName));
    EXPECT_EQ(model.modelColor[0], c.red);
    EXPECT_EQ(model.modelColor[1], c.green);
    EXPECT_EQ(model.modelColor[2], c.blue);
    if (c.red >= 0) {
        const MeshClass *mesh = onlyMesh(model);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->zoneColor[0], c.red);
        EXPECT_FLOAT_EQ(mesh->frontColor.g, c.green / 255.0f);
    }
}

// A hit drops the extension and replaces the matched word, so Liver_opukhol.surf becomes
// Liver_Obrazovanie. Where several words occur, their order in the reader's list decides, not
// their place in the name: left_kidney_stone takes the kidney row and keeps "stone", and badSKIN
// takes skin, not bad.
INSTANTIATE_TEST_SUITE_P(
    Rows, SurfTissueNames,
    ::testing::Values(TissueCase{"Liver_opukhol.surf", "Liver_Obrazovanie", 164, 5, 207},
                      TissueCase{"OPUKHOL.surf", "OPUKHOL", 164, 5, 207},  // case-blind test, case-sensitive rename
                      TissueCase{"opykol_2.surf", "opykol_2", 164, 5, 207},
                      TissueCase{"left_kidney_stone.surf", "left_Vena_stone", 108, 159, 237},
                      TissueCase{"aorta_krov.surf", "aorta_Arteria", 198, 30, 25},
                      TissueCase{"BLOOD.surf", "Arteria", 198, 30, 25},
                      TissueCase{"pochki.surf", "Vena", 108, 159, 237},
                      TissueCase{"Skin_BONE.surf", "Skin_Bone", 255, 255, 255},  // bone comes before skin
                      TissueCase{"stones.surf", "Kamni", 255, 255, 255},  // the longest alternative is replaced
                      TissueCase{"Lohanki.surf", "Lokhanki", 207, 156, 48},
                      TissueCase{"badSKIN.surf", "badSkin", 255, 229, 187},
                      TissueCase{"bad.surf", "BAD", 0, 229, 0},
                      TissueCase{"parenhima.surf", "Parenhima", 255, 191, 213},
                      TissueCase{"piramida1.surf", "Piramida1", 205, 192, 165},
                      TissueCase{"liver.surf", "liver.surf", -1, -1, -1}),
    orvix::test::NameBy<&TissueCase::fileName>());

TEST(SurfTissueNames, AreAppliedEvenWhenTheFileIsBroken)
{
    SurfFile file;
    // Corner 9 of a four-vertex surface makes the load fail with 1, yet the name and colour must
    // already be set.
    file.vertices(square).triangles({1, 2, 9});
    ModelClass model;
    ASSERT_EQ(load(model, file, QStringLiteral("x_skin.surf")), 1);
    EXPECT_EQ(model.name, QStringLiteral("x_Skin"));
    EXPECT_EQ(model.modelColor[0], 255);
}

TEST(SampleScene, EverySurfaceOfTheBundledSceneLoads)
{
    const QDir samples(QStringLiteral(ORVIX_SOURCE_DIR "/samples"));
    ModelClass list;
    QStringList names;
    ASSERT_EQ(list.loadHx(samples.filePath(QStringLiteral("scene.hx")), names), 0);
    // Without this minimum an empty list would let the loop below pass without loading a single
    // file.
    ASSERT_GE(names.size(), 3);
    for (const QString &name : names) {
        ModelClass model;
        ASSERT_EQ(model.loadFile(samples.filePath(name), nullptr), 0) << name.toStdString();
        const MeshClass *mesh = onlyMesh(model);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->cellCount[3], 1000) << name.toStdString();
        EXPECT_FALSE(mesh->checkCells()) << name.toStdString();
        EXPECT_GE(model.modelColor[0], 0) << name.toStdString();  // every sample carries a tissue word
    }
}

TEST(SampleScene, CommittedFilesAreWhatTheGeneratorMakes)
{
    const QString folder = QDir(scratch()).filePath(QStringLiteral("generated"));
    QString output;
    ASSERT_EQ(orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON),
                                      {QStringLiteral(ORVIX_SOURCE_DIR "/scripts/make-samples.py"), folder}, &output),
              0)
        << output.toStdString();
    const QDir generated(folder);
    const QDir samples(QStringLiteral(ORVIX_SOURCE_DIR "/samples"));
    const QStringList files = generated.entryList(QDir::Files);
    // The generated folder is listed in full but the samples only by pattern, so other files may
    // lie beside them. Comparing the lists catches a missing file as well as an extra one.
    EXPECT_EQ(files, samples.entryList({QStringLiteral("*.surf"), QStringLiteral("*.hx")}, QDir::Files));
    for (const QString &name : files) {
        QFile made(generated.filePath(name)), kept(samples.filePath(name));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly)) << name.toStdString();
        // A plain truth check keeps a mismatch from printing two whole binary files.
        EXPECT_TRUE(made.readAll() == kept.readAll()) << name.toStdString();
    }
}

}  // namespace
