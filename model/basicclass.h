#pragma once
// The base of both zone kinds: vertices, vertex functions with their ranges,
// the zone's display switches and colours, size measures, the derived arrays
// that are drawn and five OpenGL display lists.
//
// All arrays are malloc'ed and released with free; each count stands beside
// its array.  Display lists relative to displayListBase: +0 points, +1 edges,
// +2 faces, +3 selected-cell triangles, +4 colour lines.  A base of 0 means
// "never assigned" and no list is created or deleted then.
//
// The faces differ in one way: list +2 is made and deleted as the others,
// but holds nothing; while it exists the triangles go to OpenGL straight from
// their arrays at every draw, with the per-vertex arrays chosen when the list
// was made.  Mesa copies every vertex of a list and indexes it through a
// hash table, which for a large surface took longer than the whole rest of
// the display preparation, held a second copy of the triangles, and drew
// more slowly than the arrays do.

#include <QString>
#include <qopengl.h>

#include "model/types.h"

class ColorScale;
struct ViewSettings;
struct ColorSettings;

class BasicClass
{
public:
    ColorRGBA pointColor;
    ColorRGBA edgeColor;
    ColorRGBA frontColor;
    ColorRGBA backColor;
    ColorRGBA singleColor;
    ColorRGBA overrideColor;
    ColorRGBA borderEdgeColor;
    ColorRGBA selectionColor;
    ColorRGBA colorLineColor;
    float bboxMin[3];
    float bboxMax[3];
    float halfSize[3];
    float center[3];
    float radius;
    float extent;
    // The box and the measures above hold at least one usable vertex (see
    // computeSize); without one the zone has no place and no extent.
    bool hasBox = false;
    float *vertexFunctionMin;
    float *vertexFunctionMax;
    float *cellFunctionMin;
    float *cellFunctionMax;
    bool massSelect;
    int zoneId;
    ViewState viewState;
    QString name;
    int CountOfVertices;
    _DREAL3 *xyz;
    int cellFunctionCount;
    int vertexFunctionCount;
    double **vertexFunctions;       // [function][vertex]
    char *vertexFunctionFlags;      // one byte per vertex function
    float *vertexAttributes;        // attributeCount values per vertex
    int attributeCount;
    float *edgeVertices;            // 2 vertices (3 floats each) per segment
    int edgeVertexCount;
    unsigned int *borderEdges;      // vertex index pairs
    int borderEdgeIndexCount;
    float *triangleVertices;        // 3 vertices (3 floats each) per triangle
    int triangleVertexCount;
    float *triangleNormals;         // one normal per triangle vertex
    float *selectedVertices;
    int selectedVertexCount;
    float *selectedNormals;
    float *texCoords;               // one per triangle vertex
    unsigned char *vertexColors;    // RGBA per triangle vertex
    float *colorLines;              // 2 vertices (3 floats each) per segment
    unsigned char *colorLineColors; // RGBA per colour-line vertex
    int colorLineVertexCount;
    double *viewPoints;             // 3 doubles per point
    int *viewPointIds;
    int viewPointCount;
    // viewPoints is xyz itself, not an array of its own: every vertex is a
    // view point, in order.  Such view points are never freed on their own,
    // and whatever frees or moves xyz drops them first (releaseViewPoints).
    bool viewPointsShared = false;
    GLuint displayListBase;
    int zoneColor[3];               // 0..255, -1 while unset
    // The per-vertex arrays the faces were last built with (see above).
    enum class FaceArrays : unsigned char { plain, texture, colours };
    FaceArrays faceArrays = FaceArrays::plain;

    BasicClass();
    virtual ~BasicClass();
    BasicClass(const BasicClass &) = delete;
    BasicClass &operator=(const BasicClass &) = delete;

    // Empties the zone; colours, list base and zone colour stay.
    virtual int initMembers();
    // Releases the arrays (counts keep their values; subclasses zero them
    // through initMembers).
    virtual void freeMembers();
    // Frees the view points unless they are the vertices themselves; the
    // pointer is null afterwards (the ids and the count stay).
    void releaseViewPoints();

    // Result 0, 4 when out of memory, 1 on any other failure.
    int computeSize();
    void measureBox();
    void copyHeaderTo(BasicClass *target) const;
    void copyTo(BasicClass *target) const;

    // Builds the edges a zone left for when they are wanted (see MeshClass);
    // a zone that builds its edges at once has nothing to do.
    virtual void ensureEdges() {}

    // Needs the view's GL context current.
    void buildDisplayLists(int functionIndex, const double *points, int pointCount, bool coloredLines);
    void draw(ColorScale *scale, int functionIndex, const ViewSettings *settings);

    void setAlpha(double opacity);
    void applyColors(const ColorSettings *colors, QString filePath);
    void clearSelectedTriangles();

    // Boundaries of the colour bands of the texture coordinates.
    void generateLines(int width, int paletteSize, float alpha, float brightness);
    // The isoline at one texture-coordinate value; also written to "iso.off"
    // in the working folder.
    void generateIsoLine(double value);

    // True when the zone has texture coordinates for every display vertex.
    bool hasTexCoords() const { return texCoords != nullptr && triangleVertexCount > 0; }

private:
    void drawFaces(ColorScale *scale, int functionIndex);
    void drawFaceArrays() const;
};

// order := (index of the smallest, the remaining one, index of the largest)
// for count 3.
int rankValues(int *order, const double *values, int count);
double minValue(const double *values, int count);
double maxValue(const double *values, int count);
// "#RRGGBB" into out[0..2] in 0..1.
void parseColor(QString color, float out[3]);
