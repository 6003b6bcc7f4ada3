// Saving the active model through the format writers.
#include "view/glwidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "model/errors.h"
#include "model/modelclass.h"

namespace {

using Writer = int (*)(ModelClass &model, const QString &path, const ViewSettings &settings, bool binary);

struct WriterRow {
    const char *word;
    Writer write;
};

// Searched in this order: the first word the filter contains wins, so a
// filter naming both OFF and STL writes OFF.
const WriterRow writerRows[] = {
    {"OFF", [](ModelClass &m, const QString &p, const ViewSettings &s, bool) {
         return m.saveOff(p, s.saveColorAsMat, s.saveMatInOFF);
     }},
    {"MESH", [](ModelClass &m, const QString &p, const ViewSettings &s, bool) {
         return m.saveMesh(p, s.saveColorAsMat);
     }},
    {"VTK", [](ModelClass &m, const QString &p, const ViewSettings &, bool) { return m.saveVtk(p); }},
    {"OBJ", [](ModelClass &m, const QString &p, const ViewSettings &, bool) { return m.saveObj(p); }},
    {"PLY", [](ModelClass &m, const QString &p, const ViewSettings &, bool) { return m.savePly(p); }},
    {"DAT", [](ModelClass &m, const QString &p, const ViewSettings &, bool) { return m.saveTecplot(p); }},
    {"StarCD", [](ModelClass &m, const QString &p, const ViewSettings &, bool) { return m.saveStarCD(p); }},
    {"STL", [](ModelClass &m, const QString &p, const ViewSettings &, bool binary) {
         return binary ? m.saveStlBinary(p) : m.saveStlAscii(p);
     }},
};

const WriterRow *writerFor(const QString &filter)
{
    for (const WriterRow &row : writerRows)
        if (filter.indexOf(QLatin1String(row.word), 0, Qt::CaseInsensitive) >= 0)
            return &row;
    return nullptr;
}

// The wait cursor for the length of one save, restored exactly once
// whichever way the save ends.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Where a file named in the folder really lives: a save through a link
// writes the file the link points at and leaves the link in place.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;  // a dangling link names its new file
}

bool replaceable(const QString &target)
{
    const QFileInfo info(target);
    return !info.exists() || (info.isFile() && info.isWritable());
}

// Puts one written file in place of `target` by one rename.  A file that is
// replaced keeps its permissions.  A link's target on another file system is
// written through a temporary file beside it instead, which QSaveFile renames
// over it after a complete write.
bool placeFile(const QString &written, const QString &target)
{
    if (QFileInfo::exists(target))
        QFile::setPermissions(written, QFile::permissions(target));
    const QByteArray from = QFile::encodeName(written);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    QFile source(written);
    QSaveFile copy(target);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        return false;
    return copy.write(source.readAll()) == source.size() && copy.commit();
}

// A writer may produce several files (StarCD, Medit), so it writes into a
// scratch folder beside the target; only when it succeeded are its files
// moved over the old ones.
int writeBeside(const QString &path, const std::function<int(const QString &)> &write)
{
    const QFileInfo chosen(path);
    const QString folder = chosen.absolutePath();
    QTemporaryDir scratch(folder + QStringLiteral("/.orvix-save-XXXXXX"));
    if (!scratch.isValid())
        return errOpenFile;
    const int result = write(scratch.path() + QLatin1Char('/') + chosen.fileName());
    if (result != 0)
        return result;
    const QStringList written = QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden);
    if (written.isEmpty())
        return errOpenFile;
    QStringList targets;
    for (const QString &name : written) {
        targets << resolvedTarget(folder + QLatin1Char('/') + name);
        if (!replaceable(targets.last()))
            return errOpenFile;
    }
    for (int i = 0; i < written.size(); ++i)
        if (!placeFile(scratch.path() + QLatin1Char('/') + written.at(i), targets.at(i)))
            return errOpenFile;
    return 0;
}

}  // namespace

int GLWidget::saveModel(QString path, QString filter, bool binary)
{
    const WaitCursor wait;
    const WriterRow *row = writerFor(filter);
    if (!row)
        return errFileType;
    ModelClass *model = models.current();
    if (!model)
        model = models.scene();
    if (!model)
        return errUnknown;
    return writeBeside(path, [&](const QString &scratchPath) {
        return row->write(*model, scratchPath, settings, binary);
    });
}
