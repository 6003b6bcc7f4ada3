// The STL, PLY, OBJ and OFF readers pinned on small odd files: the model each
// reads (vertices, cells, materials, values, names) or the code it refuses
// with, and the line its "Error number" message names. Recorded from the
// readers as they were before they read bytes instead of decoded lines.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <functional>

#include "formats/fileio.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::test::io;

namespace {

uint64_t fnv(uint64_t hash, const void *data, size_t bytes)
{
    const auto *p = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < bytes; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

uint64_t fnvText(uint64_t hash, const QString &text)
{
    return fnv(hash, text.constData(), size_t(text.size()) * sizeof(QChar));
}

// Everything a reader leaves in the model, folded into one hash.
uint64_t modelHash(const ModelClass &model)
{
    uint64_t h = 1469598103934665603ull;
    h = fnvText(h, model.vertexFunctionNames.join(QLatin1Char('|')));
    for (const MeshClass *m : model.meshes) {
        h = fnvText(h, m->name);
        h = fnv(h, &m->CountOfVertices, sizeof m->CountOfVertices);
        h = fnv(h, m->xyz, sizeof(_DREAL3) * size_t(m->CountOfVertices));
        for (int code = 0; code < MeshClass::codeCount; ++code) {
            const int n = m->cellCount[code];
            h = fnv(h, &n, sizeof n);
            if (n > 0 && m->cellVertices && m->cellVertices[code])
                h = fnv(h, m->cellVertices[code], sizeof(int) * size_t(n) * MeshClass::verticesPerCell(code));
            if (n > 0 && m->cellMaterials && m->cellMaterials[code])
                h = fnv(h, m->cellMaterials[code], sizeof(int) * size_t(n));
        }
        h = fnv(h, &m->attributeCount, sizeof m->attributeCount);
        if (m->vertexAttributes)
            h = fnv(h, m->vertexAttributes, sizeof(float) * size_t(m->attributeCount) * m->CountOfVertices);
        h = fnv(h, &m->vertexFunctionCount, sizeof m->vertexFunctionCount);
        for (int f = 0; f < m->vertexFunctionCount; ++f)
            h = fnv(h, m->vertexFunctions[f], sizeof(double) * size_t(m->CountOfVertices));
        if (m->vertexFunctionFlags)
            h = fnv(h, m->vertexFunctionFlags, size_t(m->vertexFunctionCount));
    }
    return h;
}

QStringList errorLines;

void keepErrorLines(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("Error number")))
        errorLines.append(message);
}

struct Pinned
{
    const char *name;  // the file name; its extension picks the reader
    QByteArray bytes;
    int result;
    const char *errorLine;  // what the "Error number" message says, or ""
    uint64_t hash;          // of the model read
};

using Reader = int (ModelClass::*)(const QString &);

Reader readerFor(const QString &name)
{
    if (name.endsWith(QLatin1String(".stl")))
        return &ModelClass::loadStl;
    if (name.endsWith(QLatin1String(".ply")))
        return &ModelClass::loadPly;
    if (name.endsWith(QLatin1String(".obj")))
        return &ModelClass::loadObj;
    return &ModelClass::loadOff;
}

// The bytes of a literal, NUL bytes inside included.
template <size_t N> QByteArray bytesOf(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

// A binary STL of `facets` facets under `header`, corners counting up from
// `start` by a quarter.
QByteArray binaryStl(const char *header, quint32 facets, float start, int extraBytes = 0)
{
    QByteArray bytes(80, '\0');
    std::memcpy(bytes.data(), header, std::strlen(header));
    bytes.append(reinterpret_cast<const char *>(&facets), 4);
    float value = start;
    for (quint32 f = 0; f < facets; ++f) {
        for (int i = 0; i < 12; ++i, value += 0.25f)
            bytes.append(reinterpret_cast<const char *>(&value), 4);
        bytes.append("\x07\x00", 2);
    }
    bytes.append(QByteArray(extraBytes, 'x'));
    return bytes;
}

const char facet[] = " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n"
                     "  endloop\n endfacet\n";

QByteArray stl(const char *head, const char *body, const char *tail)
{
    return QByteArray(head) + body + tail;
}

const char plyHead[] = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                       "property float z\nelement face 1\nproperty list uchar int vertex_index\nend_header\n";

const Pinned pinned[] = {
    // STL text
    {"plain.stl", stl("solid part\n", facet, "endsolid part\n"), 0, "", 0xb89995d07933c695ull},
    {"crlf.stl", stl("\xEF\xBB\xBFsolid  two words \r\n# made by hand\r\n", "facet normal\r\n outer loop\r\n"
                     "vertex +1 1e400 -inf\r\nvertex\t1 2 3 4\r\n vertex 1.5e-3 nan .5\r\nendloop\r\nendfacet\r\n",
                     "ENDSOLID"), 0, "", 0xe75f4710b46b6868ull},
    {"lonecr.stl", stl("solid x\r", facet, "\r\rendsolid\r"), 6, "Error number:  6", 0x14650fb0739d0383ull},
    {"named.stl", stl("solid \xD0\x94\xD0\xB5\xD1\x82\xD0\xB0\xD0\xBB\xD1\x8C\xC2\xA0\n", facet, ""), 0, "", 0xdd25ead6d2c4e5eeull},
    {"nbsp.stl", stl("solid\n", "facet\n\xC2\xA0outer\n vertex\xC2\xA0" "1 2 3 4\xC2\xA0\n vertex 4 x 6 7 8\n"
                     "\xE2\x80\x80vertex 0 0 0\xE3\x80\x80\nend\nend\n", "endsolid"), 0, "", 0x77959b481d158112ull},
    {"twice.stl", stl("solidsolid a solid b\n", facet, facet), 0, "", 0xba08e56b18ad60efull},
    {"garbage.stl", stl("solid g\n", facet, "endsolid g\ntrailing garbage\n1 2 3\n"), 0, "", 0xe74ef33b4135da3dull},
    {"nul.stl", bytesOf("solid n\0m\nfacet\nouter\nvertex 1\0 2 3\nvertex 1 2 3\nvertex 1 2 3\nendloop\n"
                        "endfacet\n"), 0, "", 0x5fb81ee625ee4141ull},
    {"empty.stl", stl("solid e\n", "", "endsolid e\n"), 4, "Error number:  2", 0x14650fb0739d0383ull},
    {"short.stl", stl("solid s\n", "facet normal 0 0 1\nouter loop\nvertex 1 2 3\n", ""), 6, "Error number:  5", 0x14650fb0739d0383ull},
    {"invalid.stl", stl("solid \xC3\n", "facet \xE2\x82\nouter\nvertex 1\xFF 2 3\nvertex 1 2 3\nvertex 1 2 3\n"
                        "endloop\nendfacet\n", "endsolid\xE2"), 0, "", 0x7c73ab276656b2eeull},
    {"endearly.stl", stl("solid a\n", "facet\nouter\nvertex 1 2 3\nendsolid\n", ""), 6, "Error number:  5", 0x14650fb0739d0383ull},
    // STL binary
    {"binary.stl", binaryStl("binary", 2, -1.0f), 0, "", 0x27d310bb196a4508ull},
    {"solidbinary.stl", binaryStl("solid but binary", 1, 3.0f), 0, "", 0x2e16a28949bc751cull},
    {"binaryextra.stl", binaryStl("made elsewhere", 2, 0.5f, 7), 0, "", 0x45ae73af5966d630ull},
    {"binaryshort.stl", binaryStl("made elsewhere", 2, 0.5f).left(150), 6, "Error number: not defined", 0x14650fb0739d0383ull},
    {"binaryzero.stl", binaryStl("zero", 0, 0.0f), 7, "Error number: not defined", 0x14650fb0739d0383ull},
    {"binarylie.stl", binaryStl("lie", 3, 0.0f).left(84 + 100), 6, "Error number: not defined", 0x14650fb0739d0383ull},
    // PLY
    {"plain.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0, "", 0xe2f280c96178862ull},
    {"odd.ply", bytesOf("ply\r\nformat ascii 1.0 # ok\r\ncomment x\r\nelement vertex 4\r\nproperty float x\r\n"
                        "element face 3 end_header\r\n\r\n 1 2 3 4 5\r\n+1 -2e1 inf\r\n\t1 2 3\r\n"
                        "0x1 1. .5\r\n3 0 1 2 9\r\n0\r\n4 3 2 1 0\r\n"), 0, "", 0x6a3001661be3a40ull},
    {"repeat.ply", bytesOf("ply\nformat ascii 1.0\nelement vertex 9\nelement vertex 2\nelement face 1\n"
                           "end_header\n1 2 3\n4 5 6\n2 1 0\n"), 0, "", 0x57be584aef81d8a8ull},
    {"binary.ply", bytesOf("ply\nformat binary_little_endian 1.0\nend_header\n"), 3, "Error number:  2", 0x14650fb0739d0383ull},
    {"noply.ply", bytesOf(" ply\nformat ascii 1.0\n"), 7, "Error number:  2", 0x14650fb0739d0383ull},
    {"novertex.ply", bytesOf("ply\nformat ascii 1.0\nelement vertex 0\nend_header\n"), 7, "Error number:  3", 0x14650fb0739d0383ull},
    {"bigcount.ply", bytesOf("ply\nformat ascii 1.0\nelement vertex 99999\nend_header\n1 2 3\n"), 6, "Error number:  3", 0x14650fb0739d0383ull},
    {"badindex.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n", 1, "Error number:  13", 0x14650fb0739d0383ull},
    {"hugeindex.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 99999999999\n", 1, "Error number:  13", 0x14650fb0739d0383ull},
    {"bigface.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n101 0 1 2\n", 8, "Error number:  13", 0x14650fb0739d0383ull},
    {"shortface.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1\n", 6, "Error number:  13", 0x14650fb0739d0383ull},
    {"nobody.ply", bytesOf(plyHead), 6, "Error number:  10", 0x14650fb0739d0383ull},
    // OBJ
    {"plain.obj", bytesOf("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), 0, "", 0xe2f280c96178862ull},
    {"odd.obj", bytesOf("# c\r\nv 0 0 0 1\r\nv\t1 0 0\r\nv 1 1 1\r\nvt 0 0\r\nvn 0 0 1\r\nv +2 1e2 -.5\r\n"
                        "g a b\r\nf 1/1/1 2//1 3/1 -1\r\nf 4\r\nf\r\nusemtl x\r\nF 1 2 3\r\n  v 9 9 9  \r\n"
                        "f -1 -2 -3 1/x\r\n"), 0, "", 0x5d3c3c401ec45ec5ull},
    {"negative.obj", bytesOf("v 0 0 0\nf 1 -2 1\n"), 1, "Error number:  2", 0x14650fb0739d0383ull},
    {"beyond.obj", bytesOf("v 0 0 0\nv 1 1 1\nf 1 2 3\n"), 1, "Error number:  3", 0x14650fb0739d0383ull},
    {"novertex.obj", bytesOf("# nothing\nf 1 2 3\n"), 7, "Error number:  2", 0x14650fb0739d0383ull},
    {"empty.obj", bytesOf(""), 7, "Error number:  0", 0x14650fb0739d0383ull},
    {"zeroindex.obj", bytesOf("v 0 0 0\nf 0 1 1\n"), 1, "Error number:  2", 0x14650fb0739d0383ull},
    // OFF
    {"plain.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), 0, "", 0xe2f280c96178862ull},
    {"odd.off", bytesOf("off\r\n# by hand\r\n4 2 5\r\n\r\n0 0 0\r\n1 0 0 7\r\n1 1 0\r\n0 1 0\r\n"
                        "3 0 1 2.9\r\n4 0 1 2 3\r\n"), 0, "", 0xa9182bdd95e56c4ull},
    {"materials.off", bytesOf("OFF\n4 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2 5\n4 0 1 2 3 -1\n"), 0, "", 0xdb06b5a05688a4adull},
    {"coff.off", bytesOf("COFF\n3 1 0\n0 0 0 0.25 9\n1 0 0 0.5\n0 1 0 1e400\n3 0 1 2\n"), 0, "", 0x2683d55668198c9ull},
    {"noff.off", bytesOf("NOFF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 1 0\n0 1 0 0 0 1\n2 0 1\n"), 0, "", 0x8ad7149a1bb28b3bull},
    {"shortnoff.off", bytesOf("NOFF\n3 1 0\n0 0 0 1 0\n1 0 0 0 1 0\n0 1 0 0 0 1\n3 0 1 2\n"), 6, "Error number:  3", 0x14650fb0739d0383ull},
    {"header.off", bytesOf("# first\nOFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), 3, "Error number:  1", 0x14650fb0739d0383ull},
    {"onecorner.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n1 0\n"), 5, "Error number:  6", 0x14650fb0739d0383ull},
    {"bigface.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n101 0 1 2\n"), 8, "Error number:  6", 0x14650fb0739d0383ull},
    {"beyond.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n"), 1, "Error number:  6", 0x14650fb0739d0383ull},
    {"negative.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 -0.5 2\n"), 0, "", 0xc81f79e10d11a943ull},
    {"bigcounts.off", bytesOf("OFF\n3000 1 0\n0 0 0\n"), 6, "Error number:  2", 0x14650fb0739d0383ull},
    {"novertex.off", bytesOf("OFF\n0 0 0\n"), 7, "Error number:  2", 0x14650fb0739d0383ull},
    {"short.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n"), 6, "Error number:  2", 0x14650fb0739d0383ull},
    {"utf16.off", bytesOf("\xFF\xFEO\0F\0F\0\n\0" "3\0 \0" "1\0\n\0" "0\0 \0" "0\0 \0" "0\0\n\0" "1\0 \0" "0\0 \0"
                          "0\0\n\0" "0\0 \0" "1\0 \0" "0\0\n\0" "3\0 \0" "0\0 \0" "1\0 \0" "2\0\n\0"), 0, "", 0xe2f280c96178862ull},
};

TEST(SurfaceReadersPinned, ReadTheSameModelsAndRefuseWithTheSameCodes)
{
    const QtMessageHandler old = qInstallMessageHandler(keepErrorLines);
    for (const Pinned &p : pinned) {
        const QString name = QString::fromLatin1(p.name);
        const QString path = writeFile(name, p.bytes);
        errorLines.clear();
        ModelClass model;
        const int result = (model.*readerFor(name))(path);
        const QString errorLine = errorLines.join(QLatin1Char('|'));
        EXPECT_EQ(result, p.result) << p.name;
        EXPECT_EQ(errorLine.toStdString(), p.errorLine) << p.name;
        EXPECT_EQ(modelHash(model), p.hash) << p.name << std::hex << " 0x" << modelHash(model);
        if (result != 0) {
            EXPECT_TRUE(model.meshes.isEmpty()) << p.name;
        }
    }
    qInstallMessageHandler(old);
}

}  // namespace
