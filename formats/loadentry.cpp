/*
 * Turns a path into a reader call by its ending, turns result codes into messages and derives the
 * path a writer saves to. loadFile is the narrow entry: it accepts surface files and scene lists,
 * resets the transform and hands over to loadByExtension, which clears the previous model, records
 * the new name and runs the reader that rowFor finds. The readers fill the model themselves, and
 * their result code goes back to the caller unchanged.
 */
#include "formats/loadentry.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "model/errors.h"
#include "model/modelclass.h"

bool isSurfOrHx(const QString &path)
{
    return path.endsWith(QLatin1String(".surf"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".hx"), Qt::CaseInsensitive);
}

namespace orvix::formats {

namespace {

// Index = result code. Marked for the translation context of the main
// window, which shows them.
const char *const messages[] = {
    "",
    QT_TRANSLATE_NOOP("Orvix", "Unknown error open file."),
    QT_TRANSLATE_NOOP("Orvix", "Error opening file."),
    QT_TRANSLATE_NOOP("Orvix", "Error filetype."),
    QT_TRANSLATE_NOOP("Orvix", "Error: there is no memory."),
    QT_TRANSLATE_NOOP("Orvix", "Error: there are less than two points in the face."),
    QT_TRANSLATE_NOOP("Orvix", "Error: the file is unexpectedly ended."),
    QT_TRANSLATE_NOOP("Orvix", "Error: there is no points in file."),
    QT_TRANSLATE_NOOP("Orvix", "Error: cannot read this type of primitives."),
};

}  // namespace

const char *errorText(int code)
{
    // Taken from the table itself, so an added message is in range at once; with nine entries,
    // codes 1 to 8 have text.
    const int count = int(sizeof(messages) / sizeof(messages[0]));
    return code > 0 && code < count ? messages[code] : "";
}

QString writerTargetPath(const QString &chosenPath, const QString &extension)
{
    // For "/a.b/mesh.v2.off" and ".bb", fileName is "mesh.v2.off", base "mesh" and folder "/a.b/",
    // giving "/a.b/mesh.bb". The Medit reader finds its value file this way too, so "mesh.v1.mesh"
    // and "mesh.v2.mesh" share one "mesh.bb".
    const QFileInfo info(chosenPath);
    const QString fileName = info.fileName();
    const int dot = fileName.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString folder = chosenPath.left(chosenPath.size() - fileName.size());
    return folder + base + extension;
}

}  // namespace orvix::formats

namespace {

// A reader behind the dispatch; every row adapts its reader to this shape.
using Reader = int (*)(ModelClass &model, const QString &path, const ViewSettings *settings);

struct DispatchRow {
    // A format with one ending fills the second slot with nullptr, which rowFor skips.
    const char *endings[2];
    Reader read;
};

// Tested in this order; the first ending that matches, in any case, wins.
const DispatchRow dispatchRows[] = {
    {{".off", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadOff(p); }},
    {{".mesh", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadMesh(p); }},
    {{".dat", ".tec"}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadTecplot(p); }},
    {{".vtk", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *s) { return m.loadVtk(p, s); }},
    {{".ply", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadPly(p); }},
    {{".obj", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadObj(p); }},
    {{".stl", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadStl(p); }},
    {{".vrt", ".cel"}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadStarCD(p); }},
    {{".surf", nullptr}, [](ModelClass &m, const QString &p, const ViewSettings *) { return m.loadSurf(p); }},
};

const DispatchRow *rowFor(const QString &path)
{
    for (const DispatchRow &row : dispatchRows)
        for (const char *ending : row.endings)
            if (ending && path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
                return &row;
    // With no row, loadByExtension runs no reader and returns 0; ".hx" is such an ending.
    return nullptr;
}

}  // namespace

int ModelClass::loadFile(const QString &path, const ViewSettings *settings)
{
    // Refused before anything changes, so the model and its transform stay as they were.
    if (!isSurfOrHx(path))
        return int(errFileType);
    transform->reset();
    return loadByExtension(path, settings);
}

int ModelClass::loadByExtension(const QString &path, const ViewSettings *settings)
{
    // An empty fileName means nothing was loaded by name before, and the reset is skipped.
    if (!fileName.isEmpty()) {
        fileName = QString();
        reset();
    }
    fileName = path;
    setName(QFileInfo(path).fileName());
    const DispatchRow *row = rowFor(path);
    // Each reader opens its files (the pair readers' second file too) with
    // openRegularFile, so a FIFO, a device or a folder is refused there.
    const int result = row ? row->read(*this, path, settings) : 0;
    // Vertex functions win when both kinds exist; with neither, functionKind keeps its value. This
    // runs after a failed read too.
    if (!vertexFunctionNames.isEmpty())
        functionKind = funcVertex;
    else if (!cellFunctionNames.isEmpty())
        functionKind = funcCell;
    return result;
}
