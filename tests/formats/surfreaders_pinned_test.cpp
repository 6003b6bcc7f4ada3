// The STL, PLY, OBJ and OFF readers pinned on small odd files: the model each
// reads (vertices, cells, materials, values, names) or the code it refuses
// with, and the line its "Error number" message names. Recorded from the
// readers as they were before they read bytes instead of decoded lines.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>

#include <cstring>
#include <string>

#include "formats/fileio.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::test::io;

namespace {

// The bytes go in as they lie in memory, so the recorded hashes hold only for the same byte order
// and the same sizes of int, float and double.
void addBytes(QCryptographicHash &hash, const void *data, size_t bytes)
{
    hash.addData(static_cast<const char *>(data), int(bytes));
}

// Suited to plain numbers such as the counts below. A string or a pointer would contribute an
// address, and the hash would change from run to run.
template <class T> void addValue(QCryptographicHash &hash, const T &value)
{
    addBytes(hash, &value, sizeof value);
}

// Everything a reader leaves in the model, folded into one hash.
std::string modelHash(const ModelClass &model)
{
    // The order of the calls below is part of every recorded hash: adding, dropping or moving one
    // changes the values in the table. The model's own name is not included, so equal contents
    // under different file names hash alike.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(model.vertexFunctionNames.join(QLatin1Char('|')).toUtf8());
    for (const MeshClass *m : model.meshes) {
        h.addData(m->name.toUtf8() + '|');
        addValue(h, m->CountOfVertices);
        addBytes(h, m->xyz, sizeof(_DREAL3) * size_t(m->CountOfVertices));
        // The count is added for every cell code, even when it is 0, so the same corner numbers
        // stored under another code give another hash. The arrays are tested for null because a
        // reader may leave materials unset.
        for (int code = 0; code < MeshClass::codeCount; ++code) {
            const int n = m->cellCount[code];
            addValue(h, n);
            if (n > 0 && m->cellVertices && m->cellVertices[code])
                addBytes(h, m->cellVertices[code], sizeof(int) * size_t(n) * MeshClass::verticesPerCell(code));
            if (n > 0 && m->cellMaterials && m->cellMaterials[code])
                addBytes(h, m->cellMaterials[code], sizeof(int) * size_t(n));
        }
        addValue(h, m->attributeCount);
        if (m->vertexAttributes)
            addBytes(h, m->vertexAttributes, sizeof(float) * size_t(m->attributeCount) * m->CountOfVertices);
        addValue(h, m->vertexFunctionCount);
        for (int f = 0; f < m->vertexFunctionCount; ++f)
            addBytes(h, m->vertexFunctions[f], sizeof(double) * size_t(m->CountOfVertices));
        if (m->vertexFunctionFlags)
            addBytes(h, m->vertexFunctionFlags, size_t(m->vertexFunctionCount));
    }
    // Sixteen hex digits are the first 8 of the digest's 20 bytes, the form in which the table
    // keeps them.
    return h.result().toHex().left(16).toStdString();
}

// A message handler is a plain function without a context argument, so it has to leave what it
// catches in a global. The test empties the list before each file.
QStringList errorLines;

// While this handler is installed, messages with another beginning are dropped and not printed.
void keepErrorLines(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("Error number")))
        errorLines.append(message);
}

// One file and everything its reading must produce. A refused file is pinned as well, by its code,
// the line in its message and the hash of an empty model.
struct Pinned
{
    const char *name;  // the file name; its extension picks the reader
    QByteArray bytes;
    int result;
    const char *errorLine;  // what follows "Error number:" in the message, or ""
    const char *hash;       // of the model read
};

using Reader = int (ModelClass::*)(const QString &);

// The result is a pointer to a member function, so a test calls the reader directly and not
// through the choice by extension in the model. A name with none of the three endings goes to the
// OFF reader.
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
    // N counts the literal's closing NUL, which is left off. Passing the length keeps NUL bytes
    // inside the text, where a plain conversion would stop at the first one.
    return QByteArray(text, int(N - 1));
}

// A binary STL of `facets` facets under `header`, corners counting up from
// `start` by a quarter.
QByteArray binaryStl(const char *header, quint32 facets, float start, int extraBytes = 0)
{
    // The header is 80 bytes padded with NUL, so its text must not be longer. With the 4-byte
    // facet count behind it, the facets start at byte 84.
    QByteArray bytes(80, '\0');
    std::memcpy(bytes.data(), header, std::strlen(header));
    bytes.append(reinterpret_cast<const char *>(&facets), 4);
    float value = start;
    // Each facet takes 50 bytes: 12 floats for the normal and three corners, then 2 more bytes.
    // The value runs on from facet to facet, so with a start of -1 the second facet begins at 2.
    // Two facets make a file of 184 bytes.
    for (quint32 f = 0; f < facets; ++f) {
        for (int i = 0; i < 12; ++i, value += 0.25f)
            bytes.append(reinterpret_cast<const char *>(&value), 4);
        // The length is given because the second byte is NUL and would otherwise end the text.
        bytes.append("\x07\x00", 2);
    }
    bytes.append(QByteArray(extraBytes, 'x'));
    return bytes;
}

// A binary STL of `facets` facets whose 32-bit words are a fixed pseudo-random
// sequence: every kind of float turns up (NaNs quiet and signalling,
// infinities, subnormals, both zeros), at every position within a facet.
QByteArray scrambledBinaryStl(quint32 facets)
{
    // The regular file supplies the header, the count and the 2 bytes that close each facet; only
    // the floats are overwritten below.
    QByteArray bytes = binaryStl("scrambled", facets, 0.0f);
    quint32 word = 12345;
    for (quint32 f = 0; f < facets; ++f)
        for (int i = 0; i < 12; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same
            // everywhere. The word advances even where -0 is stored in its place.
            word = word * 1664525u + 1013904223u;
            const quint32 bits = i == 5 && f % 7 == 0 ? 0x80000000u : word;  // now and then -0
            // Float i of facet f lies at 84 + 50 * f + 4 * i. Position 5, which sometimes gets -0,
            // is the z of the first corner; in facet 7 that is byte 454.
            std::memcpy(bytes.data() + 84 + 50 * f + 4 * i, &bits, 4);
        }
    return bytes;
}

const char facet[] = " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n"
                     "  endloop\n endfacet\n";

// The parts are NUL-terminated strings, so a case with NUL bytes inside must use bytesOf instead.
QByteArray stl(const char *head, const char *body, const char *tail)
{
    return QByteArray(head) + body + tail;
}

const char plyHead[] = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                       "property float z\nelement face 1\nproperty list uchar int vertex_index\nend_header\n";

// The hash of a model without meshes: what a refused file leaves.
const char noModel[] = "da39a3ee5e6b4b0d";

// plain.ply, plain.obj, plain.off and utf16.off hold the same triangle and share one hash, which
// ties the formats to each other. The binary STL cases play the facet count against the size:
// binarylie claims 3 facets, 234 bytes, but ends after two at 184, while binaryextra has 7 bytes
// too many and is still read.
const Pinned pinned[] = {
    // STL text
    {"plain.stl", stl("solid part\n", facet, "endsolid part\n"), 0, "", "d760d9af28a98075"},
    {"crlf.stl", stl("\xEF\xBB\xBFsolid  two words \r\n# made by hand\r\n", "facet normal\r\n outer loop\r\n"
                     "vertex +1 1e400 -inf\r\nvertex\t1 2 3 4\r\n vertex 1.5e-3 nan .5\r\nendloop\r\nendfacet\r\n",
                     "ENDSOLID"), 0, "", "e060993b5d2813e7"},
    {"lonecr.stl", stl("solid x\r", facet, "\r\rendsolid\r"), 6, "6", noModel},
    {"named.stl", stl("solid \xD0\x94\xD0\xB5\xD1\x82\xD0\xB0\xD0\xBB\xD1\x8C\xC2\xA0\n", facet, ""), 0, "",
     "58c07f74b30a055f"},
    {"nbsp.stl", stl("solid\n", "facet\n\xC2\xA0outer\n vertex\xC2\xA0" "1 2 3 4\xC2\xA0\n vertex 4 x 6 7 8\n"
                     "\xE2\x80\x80vertex 0 0 0\xE3\x80\x80\nend\nend\n", "endsolid"), 0, "", "7f8e7a5fe4e8a51e"},
    {"twice.stl", stl("solidsolid a solid b\n", facet, facet), 0, "", "e3efc03551004382"},
    {"garbage.stl", stl("solid g\n", facet, "endsolid g\ntrailing garbage\n1 2 3\n"), 0, "", "ac4ea5b3e627341c"},
    {"nul.stl", bytesOf("solid n\0m\nfacet\nouter\nvertex 1\0 2 3\nvertex 1 2 3\nvertex 1 2 3\nendloop\n"
                        "endfacet\n"), 0, "", "78313b04015e28aa"},
    {"empty.stl", stl("solid e\n", "", "endsolid e\n"), 4, "2", noModel},
    {"short.stl", stl("solid s\n", "facet normal 0 0 1\nouter loop\nvertex 1 2 3\n", ""), 6, "5", noModel},
    {"invalid.stl", stl("solid \xC3\n", "facet \xE2\x82\nouter\nvertex 1\xFF 2 3\nvertex 1 2 3\nvertex 1 2 3\n"
                        "endloop\nendfacet\n", "endsolid\xE2"), 0, "", "c6286c62f3e7a001"},
    {"endearly.stl", stl("solid a\n", "facet\nouter\nvertex 1 2 3\nendsolid\n", ""), 6, "5", noModel},
    // STL binary
    {"binary.stl", binaryStl("binary", 2, -1.0f), 0, "", "392b275909984b38"},
    {"solidbinary.stl", binaryStl("solid but binary", 1, 3.0f), 0, "", "ec02abdb7137d662"},
    {"scrambled.stl", scrambledBinaryStl(4099), 0, "", "409e411dad7ca238"},
    {"binaryextra.stl", binaryStl("made elsewhere", 2, 0.5f, 7), 0, "", "29be4750fcfa5168"},
    {"binaryshort.stl", binaryStl("made elsewhere", 2, 0.5f).left(150), 6, "not defined", noModel},
    {"binaryzero.stl", binaryStl("zero", 0, 0.0f), 7, "not defined", noModel},
    {"binarylie.stl", binaryStl("lie", 3, 0.0f).left(84 + 100), 6, "not defined", noModel},
    // PLY
    {"plain.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0, "", "60d829c39e52693a"},
    {"odd.ply", bytesOf("ply\r\nformat ascii 1.0 # ok\r\ncomment x\r\nelement vertex 4\r\nproperty float x\r\n"
                        "element face 3 end_header\r\n\r\n 1 2 3 4 5\r\n+1 -2e1 inf\r\n\t1 2 3\r\n"
                        "0x1 1. .5\r\n3 0 1 2 9\r\n0\r\n4 3 2 1 0\r\n"), 0, "", "26189ed4499c04c8"},
    {"repeat.ply", bytesOf("ply\nformat ascii 1.0\nelement vertex 9\nelement vertex 2\nelement face 1\n"
                           "end_header\n1 2 3\n4 5 6\n2 1 0\n"), 0, "", "8403f9e2a6150e69"},
    {"binary.ply", bytesOf("ply\nformat binary_little_endian 1.0\nend_header\n"), 3, "2", noModel},
    {"noply.ply", bytesOf(" ply\nformat ascii 1.0\n"), 7, "2", noModel},
    {"novertex.ply", bytesOf("ply\nformat ascii 1.0\nelement vertex 0\nend_header\n"), 7, "3", noModel},
    {"bigcount.ply", bytesOf("ply\nformat ascii 1.0\nelement vertex 99999\nend_header\n1 2 3\n"), 6, "3", noModel},
    {"badindex.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n", 1, "13", noModel},
    {"hugeindex.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 99999999999\n", 1, "13", noModel},
    {"bigface.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n101 0 1 2\n", 8, "13", noModel},
    {"shortface.ply", bytesOf(plyHead) + "0 0 0\n1 0 0\n0 1 0\n3 0 1\n", 6, "13", noModel},
    {"nobody.ply", bytesOf(plyHead), 6, "10", noModel},
    // OBJ
    {"plain.obj", bytesOf("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), 0, "", "60d829c39e52693a"},
    {"odd.obj", bytesOf("# c\r\nv 0 0 0 1\r\nv\t1 0 0\r\nv 1 1 1\r\nvt 0 0\r\nvn 0 0 1\r\nv +2 1e2 -.5\r\n"
                        "g a b\r\nf 1/1/1 2//1 3/1 -1\r\nf 4\r\nf\r\nusemtl x\r\nF 1 2 3\r\n  v 9 9 9  \r\n"
                        "f -1 -2 -3 1/x\r\n"), 0, "", "20dbd2c758e8b814"},
    {"negative.obj", bytesOf("v 0 0 0\nf 1 -2 1\n"), 1, "2", noModel},
    {"beyond.obj", bytesOf("v 0 0 0\nv 1 1 1\nf 1 2 3\n"), 1, "3", noModel},
    {"novertex.obj", bytesOf("# nothing\nf 1 2 3\n"), 7, "2", noModel},
    {"empty.obj", bytesOf(""), 7, "0", noModel},
    {"zeroindex.obj", bytesOf("v 0 0 0\nf 0 1 1\n"), 1, "2", noModel},
    // OFF
    {"plain.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), 0, "", "60d829c39e52693a"},
    {"odd.off", bytesOf("off\r\n# by hand\r\n4 2 5\r\n\r\n0 0 0\r\n1 0 0 7\r\n1 1 0\r\n0 1 0\r\n"
                        "3 0 1 2.9\r\n4 0 1 2 3\r\n"), 0, "", "a81ac3e0b1c932dc"},
    {"materials.off", bytesOf("OFF\n4 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2 5\n4 0 1 2 3 -1\n"), 0, "",
     "adba8159fe7ea83d"},
    {"coff.off", bytesOf("COFF\n3 1 0\n0 0 0 0.25 9\n1 0 0 0.5\n0 1 0 1e400\n3 0 1 2\n"), 0, "", "33c533217ad60c1c"},
    {"noff.off", bytesOf("NOFF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 1 0\n0 1 0 0 0 1\n2 0 1\n"), 0, "", "d6972ee8a41469b5"},
    {"shortnoff.off", bytesOf("NOFF\n3 1 0\n0 0 0 1 0\n1 0 0 0 1 0\n0 1 0 0 0 1\n3 0 1 2\n"), 6, "3", noModel},
    {"header.off", bytesOf("# first\nOFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), 3, "1", noModel},
    {"onecorner.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n1 0\n"), 5, "6", noModel},
    {"bigface.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n101 0 1 2\n"), 8, "6", noModel},
    {"beyond.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n"), 1, "6", noModel},
    {"negative.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 -0.5 2\n"), 0, "", "77d1089a0fde2ca8"},
    {"bigcounts.off", bytesOf("OFF\n3000 1 0\n0 0 0\n"), 6, "2", noModel},
    {"novertex.off", bytesOf("OFF\n0 0 0\n"), 7, "2", noModel},
    {"short.off", bytesOf("OFF\n3 1 0\n0 0 0\n1 0 0\n"), 6, "2", noModel},
    {"utf16.off", bytesOf("\xFF\xFEO\0F\0F\0\n\0" "3\0 \0" "1\0\n\0" "0\0 \0" "0\0 \0" "0\0\n\0" "1\0 \0" "0\0 \0"
                          "0\0\n\0" "0\0 \0" "1\0 \0" "0\0\n\0" "3\0 \0" "0\0 \0" "1\0 \0" "2\0\n\0"),
     0, "", "60d829c39e52693a"},
};

TEST(SurfaceReadersPinned, ReadTheSameModelsAndRefuseWithTheSameCodes)
{
    // The old handler is put back in the last line. The loop uses EXPECT and not ASSERT, because
    // an ASSERT would return early and leave this handler installed for the tests that follow.
    const QtMessageHandler old = qInstallMessageHandler(keepErrorLines);
    for (const Pinned &p : pinned) {
        const QString name = QString::fromLatin1(p.name);
        const QString path = writeFile(name, p.bytes);
        errorLines.clear();
        ModelClass model;
        const int result = (model.*readerFor(name))(path);
        // All caught messages are joined, so a reader that reports twice leaves a bar in the text
        // and fails the comparison. A load without a message gives the empty text.
        const QString errorLine = errorLines.join(QLatin1Char('|')).remove(QStringLiteral("Error number:")).trimmed();
        EXPECT_EQ(result, p.result) << p.name;
        EXPECT_EQ(errorLine.toStdString(), p.errorLine) << p.name;
        EXPECT_EQ(modelHash(model), p.hash) << p.name;
        // A refusal must not leave a half-read mesh behind for the caller to show.
        if (result != 0) {
            EXPECT_TRUE(model.meshes.isEmpty()) << p.name;
        }
    }
    qInstallMessageHandler(old);
}

}  // namespace
