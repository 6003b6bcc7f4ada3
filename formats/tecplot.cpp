// Tecplot ASCII data files.
#include "model/modelclass.h"

#include <QTextStream>

// unfinished
int ModelClass::loadTecplot(QString path)
{
    Q_UNUSED(path)
    return 1;
}

// unfinished
int ModelClass::saveTecplot(QString path)
{
    Q_UNUSED(path)
    return 1;
}

// unfinished
int ModelClass::writeTecplotGridZone(QTextStream &stream)
{
    Q_UNUSED(stream)
    return 0;
}

// unfinished
void ModelClass::readTecplotBlockData(GridClass *grid, QTextStream &stream, int &lineCounter, QString &line,
                                      const int *cellCentred, int cellCentredCount, int variableCount,
                                      int &position)
{
    Q_UNUSED(grid) Q_UNUSED(stream) Q_UNUSED(lineCounter) Q_UNUSED(line) Q_UNUSED(cellCentred)
    Q_UNUSED(cellCentredCount) Q_UNUSED(variableCount) Q_UNUSED(position)
}

// unfinished
int ModelClass::loadTecplotData(QString path, int *&cellCentred, int &cellCentredCount)
{
    Q_UNUSED(path) Q_UNUSED(cellCentred) Q_UNUSED(cellCentredCount)
    return 1;
}
