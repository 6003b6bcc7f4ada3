#pragma once
// The way into the model-file readers: the open gate, the extension dispatch
// (ModelClass::loadFile and ModelClass::loadByExtension, declared with the
// other ModelClass methods), the messages of the result codes and the rule
// that places a writer's file.

#include <QString>

// True for paths ending in ".surf" or ".hx", in any case.
bool isSurfOrHx(const QString &path);

namespace orvix::formats {

// The English text of a result code, the source text of the main window's
// translation (context "Orvix"); empty for 0 and for codes without a message.
const char *errorText(int code);

// Where a writer puts its file: in the chosen folder, the chosen file name cut
// before its first "." followed by `extension` (with its dot, e.g. ".off").
// Dots in folder names do not count.
QString writerTargetPath(const QString &chosenPath, const QString &extension);

}  // namespace orvix::formats
