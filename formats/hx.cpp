#include "formats/hx.h"

#include <QFileInfo>

namespace orvix::formats {

QString hxMemberPath(const QString &hxPath, const QString &name)
{
    return QFileInfo(hxPath).absolutePath() + QLatin1Char('/') + name;
}

}  // namespace orvix::formats
