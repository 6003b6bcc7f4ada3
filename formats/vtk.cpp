// Legacy VTK text files.
// unfinished: the reader and writer follow

#include <QTextStream>

#include "model/modelclass.h"

int ModelClass::loadVtk(const QString &, const ViewSettings *) { return 1; }
int ModelClass::saveVtk(const QString &) { return 1; }
void ModelClass::readIntBlock(int ***, int *, int, QTextStream &, int *) {}
int ModelClass::readFieldArrays(double ***, char **, int *, int, int, QTextStream &, int *) { return -1; }
int ModelClass::readCellScalars(double ***, int *, QTextStream &, int *, int, int, int) { return -1; }
