#pragma once
// Value types shared by the zones, the models and the view.

typedef double _DREAL;

// A point or vector; arrays of it are read by OpenGL as double vertex arrays
// with stride 0, so it must stay three packed doubles.
struct _DREAL3
{
    double x;
    double y;
    double z;
};

// A colour as handed to glMaterialfv: red, green, blue, alpha in 0..1.
struct ColorRGBA
{
    float r;
    float g;
    float b;
    float a;

    const float *data() const { return &r; }
    float *data() { return &r; }
    // The override colour counts as unset while its RGB is black.
    bool hasRgb() const { return r != 0.0f || g != 0.0f || b != 0.0f; }
};

// How a model's faces are drawn.  6 and 7 are commands that open panels and
// are never stored.
enum FaceMode {
    faceNone = 0,
    faceNormal = 1,
    faceSurface = 2,
    faceHidden = 3,
    faceMaterial = 4,
    faceFunction = 5,
    faceIso = 6,
    faceIntersect = 7
};

// Which edges are shown.  3 is set by the slice panel: grids keep the edge
// segments they have (their slice lines).
enum EdgeMode {
    edgeNone = 0,
    edgeContour = 1,
    edgeSurface = 2,
    edgeSlice = 3
};

// Which function list a model's current function indexes.  Every test reads
// 2 as cell functions and any other value as vertex functions.
enum FunctionKind {
    funcNone = 0,
    funcVertex = 1,
    funcCell = 2
};

// Cell kind codes.  1..100 are polygons with that many vertices; every
// per-code array of a mesh has cellTypeCount entries.
enum CellType {
    cellPolygonMax = 100,
    cellTetrahedron = 101,
    cellPyramid = 103,
    cellPrism = 104,
    cellHexahedron = 108
};
static const int cellTypeCount = 110;

// The display switches of a model, copied byte for byte into each zone
// before its display lists are built.  reset() gives the zone default; a
// model sets faceMode to 1 itself.
struct ViewState
{
    bool showPoints;
    int edgeMode;
    int faceMode;
    bool transparent;
    double opacity;
    bool showColorLines;
    unsigned char cutState;
    bool showAxes;
    bool showIn3D;
    int ijkState[4];
    bool showBoundingBox;
    bool showInnerEdges;

    ViewState() { reset(); }
    void reset();
};

// Vertex arrays hand these to OpenGL and to glMaterialfv as plain arrays.
static_assert(sizeof(_DREAL3) == 3 * sizeof(double), "_DREAL3 must be three packed doubles");
static_assert(sizeof(ColorRGBA) == 4 * sizeof(float), "ColorRGBA must be four packed floats");
