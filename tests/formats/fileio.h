#pragma once
// Scratch files, models read through the extension dispatch, and the outside
// readers (Python with meshio and VTK, admesh) for the format tests.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "common/glcontext.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace orvix::test::io {

inline const QString &scratch()
{
    static const QString folder = orvix::test::tempDir();
    return folder;
}

inline QString pathOf(const QString &name)
{
    return QDir(scratch()).filePath(name);
}

inline QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = pathOf(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a text file, without the empty last piece.
inline QStringList textLines(const QString &path)
{
    return QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Loaded
{
    std::unique_ptr<ModelClass> model = std::make_unique<ModelClass>();
    int result = -1;
    const MeshClass *mesh() const
    {
        return model->meshes.size() == 1 ? model->meshes.first() : nullptr;
    }
};

inline Loaded load(const QString &path, const ViewSettings *settings = nullptr)
{
    Loaded l;
    l.result = l.model->loadByExtension(path, settings);
    return l;
}

inline Loaded loadBytes(const QString &name, const QByteArray &bytes, const ViewSettings *settings = nullptr)
{
    return load(writeFile(name, bytes), settings);
}

// The corners of every cell of one code, as stored.
inline std::vector<int> corners(const MeshClass *mesh, int code)
{
    if (!mesh || !mesh->cellVertices || !mesh->cellVertices[code])
        return {};
    const int n = MeshClass::verticesPerCell(code);
    return std::vector<int>(mesh->cellVertices[code], mesh->cellVertices[code] + mesh->cellCount[code] * n);
}

// Whatever a reader returned, a successful zone must only name its own
// vertices; failures must be one of the result codes.
inline void expectSound(const Loaded &l)
{
    ASSERT_GE(l.result, 0);
    ASSERT_LE(l.result, 8);
    if (l.result != 0) {
        EXPECT_TRUE(l.model->meshes.isEmpty() && l.model->grids.isEmpty());
        return;
    }
    for (const MeshClass *mesh : l.model->meshes)
        EXPECT_FALSE(mesh->checkCells());
}

// Runs a Python snippet with the system interpreter (which sees Debian's
// meshio and VTK); its output is returned, the exit code checked by callers.
inline int python(const QString &script, QString *output)
{
    return orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), {QStringLiteral("-c"), script}, output);
}

// The same with scratch files named to the script as sys.argv[1:].
inline int python(const QString &script, const QStringList &names, QString *output)
{
    QStringList args{QStringLiteral("-c"), script};
    for (const QString &name : names)
        args.append(pathOf(name));
    return orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), args, output);
}

}  // namespace orvix::test::io
