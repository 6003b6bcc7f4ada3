#include "model/meshclass.h"

// unfinished
int MeshClass::selectVerticesInFrustum(const double *) { return 0; }
int MeshClass::selectCellsByVertices(bool, bool, bool) { return 0; }
int MeshClass::constructSelectedFaces() { return 0; }
int MeshClass::constructSelectedTriangles() { return 0; }
int MeshClass::constructBorderEdges(int &vertexCount, bool) { vertexCount = 0; return 0; }
int MeshClass::constructBorderMaterialEdges(int) { return 0; }
int MeshClass::growSelection(int, bool) { return 0; }
int MeshClass::selectVertexNeighbours(int, int, bool) { return 0; }
int MeshClass::selectCellNeighbours(int, int, int, bool) { return 0; }
