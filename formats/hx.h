#pragma once
// Scene lists: text scripts whose load lines name the surface files of a
// scene (ModelClass::loadHx, declared with the other ModelClass methods,
// collects the names).

#include <QString>

namespace orvix::formats {

// The path of a listed surface file: the folder of the scene list (as an
// absolute path), "/", and the name as listed.
QString hxMemberPath(const QString &hxPath, const QString &name);

}  // namespace orvix::formats
