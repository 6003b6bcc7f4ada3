#pragma once
// The unstructured zone: cells stored by kind.
//
// Every per-cell array is split into one array per CellType code (110 codes):
// 1..100 polygons of that many vertices, 101 tetrahedron, 103 pyramid,
// 104 triangular prism, 108 hexahedron.  Readers fill the storage, prepare()
// checks and measures it, and the face builders turn it into the display
// arrays of the BasicClass part.
//
// Null tables mean "nothing there": no visibleCells is all visible, no
// selectedCells is none selected, no cellMaterials is no materials.  A
// per-code entry may also be null for a code without cells; every reader of
// the tables below copes with that.

#include "model/basicclass.h"
#include "model/meshcells.h"

#include <QList>

class MeshClass : public BasicClass
{
public:
    static constexpr int codeCount = 110;  // CellType codes 0..109
    static constexpr int faceSizes = 100;  // face tables by vertex count 0..99

    int cellCount[codeCount];
    int **cellVertices = nullptr;     // per code: cellCount x verticesPerCell indices
    double **cellFunctions = nullptr; // per code: cellCount x cellFunctionCount values
    int **cellMaterials = nullptr;    // per code: one material per cell, or null table
    bool showType[codeCount];
    char **visibleCells = nullptr;    // per code: 1 = visible
    char **selectedCells = nullptr;   // per code: 1 = selected
    char *vertexSelection = nullptr;  // working array of the selection tools
    int *triangleCells = nullptr;     // per display triangle: code, cell
    int faceCount[faceSizes];
    int selectedFaceCount[faceSizes];
    int *faces[faceSizes];            // n indices, material, code, cell
    int *selectedFaces[faceSizes];    // n indices
    // A mesh shown without edges builds none: for a large surface or a
    // section they are a fifth of the memory and of the time to the first
    // frame, so every mesh, loaded or derived, leaves them until wanted.
    // Everything that shows or counts the edges calls ensureEdges first.
    bool edgesOnDemand = true;
    bool edgesPending = false;

    MeshClass();
    ~MeshClass() override;
    MeshClass(const MeshClass &) = delete;
    MeshClass &operator=(const MeshClass &) = delete;

    int initMembers() override;
    void freeMembers() override;

    // Vertices of one cell of the code: 4, 5, 6, 8 for the solids, the code
    // itself otherwise; 0 for codes outside 0..109.
    static int verticesPerCell(int code);

    // ---- storage, checks and copies -------------------------------------
    // True when some cell is unusable: a vertex index outside the vertex
    // array, a negative material, a negative cell count or a code with cells
    // but no vertex array.
    bool checkCells() const;
    // 1 for unusable cells, else the first failing code of computeSize and
    // computeCellsFuncs.
    int prepare();
    int computeCellsFuncs();
    MeshClass *clone() const;
    // The flagged cells (110 per-code byte arrays, null entries flag nothing)
    // with their vertices renumbered, one more vertex and cell function
    // holding the old indices; null when nothing is flagged.
    MeshClass *extractCells(char **flags) const;
    void clipByPlane(const double *point, const double *normal, bool touching, bool otherSide);
    // Leaves the mesh unchanged when it has no function `function` of the
    // kind (2 cell functions, any other value vertex functions).
    void set_func_intersect(float max, float min, int function, int kind);
    void clearSelection();

    // ---- picked-cell drawing (needs a current GL context) ---------------
    void drawCell(int triangle) const;
    void drawPolygonCell(int code, int cell) const;
    void drawTetrahedron(int cell) const;
    void drawPyramid(int cell) const;
    void drawPrism(int cell) const;
    void drawHexahedron(int cell) const;

    // ---- display faces, triangles and derived meshes --------------------
    int constructFaces(QList<int> materials);
    // Also builds the edges, unless edgesOnDemand is set: then they are left
    // out (edgesPending) until ensureEdges is called.
    int constructColoredTriangles(int function, float min, float max, bool smooth, int kind);
    // The edges constructColoredTriangles left out, exactly as it would have
    // built them; nothing when none are pending.
    void ensureEdges() override;
    bool rebuild(QList<int> materials, int function, float min, float max, bool smooth, int kind);
    QList<int> materialList() const;
    MeshClass *createSurfaceMesh() const;
    MeshClass *makeTopology() const;

    // ---- selection tools -------------------------------------------------
    int selectVerticesInFrustum(const double frustum[24]);
    int selectCellsByVertices(bool allVertices, bool visibleOnly, bool deselect);
    int constructSelectedFaces();
    int constructSelectedTriangles();
    int constructBorderEdges(int &vertexCount, bool countOnly);
    int constructBorderMaterialEdges(int material);
    int growSelection(int layers, bool ringOnly);
    int selectVertexNeighbours(int vertex, int layers, bool ringOnly);
    int selectCellNeighbours(int code, int cell, int layers, bool ringOnly);

    // ---- small readers shared by the builders ---------------------------
    // Null-safe views of the per-code tables.
    const int *verticesOf(int code, int cell) const;
    int materialOf(int code, int cell) const;
    bool isVisible(int code, int cell) const;
    bool isSelected(int code, int cell) const;
};

// Inline: the face and display builders call these for every cell.
inline int MeshClass::verticesPerCell(int code)
{
    switch (code) {
    case meshcells::tetrahedron: return 4;
    case meshcells::pyramid: return 5;
    case meshcells::prism: return 6;
    case meshcells::hexahedron: return 8;
    default: return code >= 0 && code < codeCount ? code : 0;
    }
}

inline const int *MeshClass::verticesOf(int code, int cell) const
{
    if (!cellVertices || !cellVertices[code])
        return nullptr;
    return cellVertices[code] + static_cast<size_t>(cell) * verticesPerCell(code);
}

inline int MeshClass::materialOf(int code, int cell) const
{
    return cellMaterials && cellMaterials[code] ? cellMaterials[code][cell] : 0;
}

inline bool MeshClass::isVisible(int code, int cell) const
{
    return !visibleCells || !visibleCells[code] || visibleCells[code][cell];
}

inline bool MeshClass::isSelected(int code, int cell) const
{
    return selectedCells && selectedCells[code] && selectedCells[code][cell];
}
