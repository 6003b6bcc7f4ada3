#pragma once
// The structured zone: a block of sizeI x sizeJ x sizeK nodes.
//
// Node (i, j, k) is vertex i + (j + k*sizeJ)*sizeI of the BasicClass arrays.
// Along a direction with N nodes there are max(N-1, 1) cells, so a grid one
// node thick is a sheet of cells; cell (i, j, k) is number
// i + (j + k*cellsJ())*cellsI() and every cell-function array holds cellCount()
// values in that order.
//
// The builders fill the display arrays of the BasicClass part; each array is
// sized once from the counters below, which are exact for every shape
// (blocks, sheets, lines and single nodes), and then filled with a running
// index.  Slice arguments are node-plane indices; any value outside the node
// range (normally -1) means "no slice in that direction".

#include "model/basicclass.h"

class GridClass : public BasicClass
{
public:
    int sizeI = -1;
    int sizeJ = -1;
    int sizeK = -1;
    // cellFunctionCount arrays of cellCount() values, or null.
    double **cellFunctions = nullptr;

    // Tests set this so that every display array a builder allocates starts
    // filled with NaN: an entry the builder forgets to write then shows up.
    static bool poisonNewArrays;

    GridClass();
    ~GridClass() override;
    GridClass(const GridClass &) = delete;
    GridClass &operator=(const GridClass &) = delete;

    int initMembers() override;
    void freeMembers() override;

    // A deep copy: the BasicClass part (without selection and list base), the
    // node counts and the cell functions.
    GridClass *clone() const;

    // Result codes of the builders: 0 success, 4 out of memory, 7 nothing to
    // build, 1 any other failure (including node counts that do not match the
    // vertex array).
    int prepare();
    int computeCellsFuncs();
    int constructViewPoints();
    int constructEdges();
    int constructBoundEdges();
    int constructSurfEdges();
    int constructTriangles();
    int constructNormals();

    int constructViewPointsIJK(int i, int j, int k);
    int constructIntersectEdges(int i, int j, int k, int start);
    int intersectIJK(int i, int j, int k);

    // kind 2 reads cellFunctions, any other kind vertexFunctions; a function
    // the grid lacks gives coordinates 0.
    int constructSurfaceTexCoords(int function, float min, float max, int kind);
    int constructSliceTexCoords(int function, float min, float max, int i, int j, int k, int kind);

    // The cell behind display triangle `triangle` of the surface (all slices
    // absent) or of the slices; (0, 0, 0) for a triangle that does not exist.
    void cellOfFace(int &i, int &j, int &k, int triangle, int sliceI, int sliceJ, int sliceK) const;
    // Draws cell (i, j, k) in selectionColor; needs a current GL context.
    void drawCell(int i, int j, int k) const;
    // Both replace the selected triangles by the surface of a box of cells and
    // return the number of triangles (4 when memory ran out, 0 for a node or
    // cell outside the grid or layers below 1).
    int selectCellNeighbours(int i, int j, int k, int layers);
    int selectVertexNeighbours(int node, int layers);

    // Both allocate one int flag per cell of a block ((I-1)(J-1)(K-1) of
    // them, at least one entry so the pointer is always valid) which the
    // caller frees; the result tells whether any cell was flagged.
    bool markCellsCutByPlane(const _DREAL3 &point, const _DREAL3 &normal, int *&flags,
                             bool keepPositive) const;
    bool markCellsInRange(int function, float min, float max, int *&flags, int kind) const;
    // The same flags a byte each, for the cuts, which visit every cell.
    bool markCellsCutByPlane(const _DREAL3 &point, const _DREAL3 &normal, signed char *&flags,
                             bool keepPositive) const;
    bool markCellsInRange(int function, float min, float max, signed char *&flags, int kind) const;
    // The 24 corner indices of the six faces of cell (i, j, k), its centre and
    // its six face centres: coordinates, then the first `count` vertex
    // functions (count + 3 floats per centre).
    void cellFaces(int i, int j, int k, int corners[24], float *centre, float *faceCentres,
                   int count) const;
    // Which of the first eight entries of cellFaces' corners (the eight
    // distinct corners of the cell) entry c (0..23) repeats, so that a pass
    // can read each corner once per cell.
    static int cellFaceCorner(int c);
    // The eight distinct corners of cell (i, j, k) as cellFaces gives them
    // first (all 0 for a cell outside the block).
    void cellCorners(int i, int j, int k, int corners[8]) const;
    // The centre and the six face centres as cellFaces computes them, from
    // the eight corners already read as floats, n per corner (coordinates,
    // then functions).
    static void cellCentres(const float *corners, int n, float *centre, float *faceCentres);

    int countSurfEdgeVertices() const;
    int countBoundEdgeVertices() const;
    int countFaceTriangleVertices() const;

    int cellsI() const { return sizeI > 1 ? sizeI - 1 : 1; }
    int cellsJ() const { return sizeJ > 1 ? sizeJ - 1 : 1; }
    int cellsK() const { return sizeK > 1 ? sizeK - 1 : 1; }
    int cellCount() const { return cellsI() * cellsJ() * cellsK(); }
    int nodeIndex(int i, int j, int k) const { return i + (j + k * sizeJ) * sizeI; }
    // Node counts at least 1 each, and as many nodes as vertices.
    bool hasValidShape() const;

private:
    void freeCellFunctions();
};
