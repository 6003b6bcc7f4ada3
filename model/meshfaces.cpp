#include "model/meshclass.h"

// unfinished
int MeshClass::constructFaces(QList<int>) { return 0; }
int MeshClass::constructColoredTriangles(int, float, float, bool, int) { return 0; }
bool MeshClass::rebuild(QList<int> materials, int function, float min, float max, bool smooth, int kind)
{
    const bool failed = constructFaces(materials) != 0;
    constructColoredTriangles(function, min, max, smooth, kind);
    return failed;
}
QList<int> MeshClass::materialList() const { return {}; }
MeshClass *MeshClass::createSurfaceMesh() const { return nullptr; }
MeshClass *MeshClass::makeTopology() const { return nullptr; }
