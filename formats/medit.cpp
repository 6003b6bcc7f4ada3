// Medit text meshes (".mesh") and their ".bb" value files.
#include "model/modelclass.h"

#include <QTextStream>

// unfinished
int ModelClass::loadMesh(QString path)
{
    Q_UNUSED(path)
    return 1;
}

// unfinished
int ModelClass::saveMesh(QString path, bool saveColorAsMat)
{
    Q_UNUSED(path)
    Q_UNUSED(saveColorAsMat)
    return 1;
}

// unfinished
void ModelClass::writeMeshElements(QTextStream &stream, int code)
{
    Q_UNUSED(stream)
    Q_UNUSED(code)
}
