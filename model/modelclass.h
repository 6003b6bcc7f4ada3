#pragma once
// One model: a loaded file or a derived result, with its zones, child models,
// display switches, function ranges, pick state, placement and clip plane.
//
// Fields are public on purpose: readers, the view and the panels fill and read
// them directly.  Arrays come from malloc/calloc and are released with free;
// each count stands beside its array.

#include "model/types.h"
#include "model/transform.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <GL/gl.h>

#include <string_view>
#include <vector>

class BasicClass;
class MeshClass;
class GridClass;
class GLWidget;
class ColorScale;
struct ViewSettings;
struct ColorSettings;
class QTreeWidgetItem;
class QLabel;
class QGLWidget;
class QFont;
class QTextStream;
struct StereoPass;
namespace orvix::formats {
class ByteSink;
class ByteText;
}

// One eye of the off-axis stereo frustum.
struct StereoEye {
    double left = 0, right = 0, bottom = 0, top = 0;
    float shift = 0;
};

class ModelClass : public QObject
{
    Q_OBJECT
public:
    ModelClass();
    ~ModelClass() override;

    QString name;
    QString fileName;
    bool visible = true;
    float maxZoneExtent = 0;
    bool massSelect = false;
    GLWidget *glWidget = nullptr;
    int modelColor[3] = {-1, -1, -1};
    ViewState viewState;
    bool orthographic = true;
    bool swapEyes = false;
    double cameraZ = -10;
    double fieldOfView = 50;
    double aspect = 1;
    double nearPlane = 0.1;
    double farPlane = 500;
    double focalLength = 15;
    double eyeSeparation = 0.5;
    double viewHalfWidth = 0;
    double viewExtent = 0;
    double stereoParams[3] = {1, 1, 1};
    StereoEye leftEye, rightEye;
    int pickZoneKind = -1;
    int pickZone = -1;
    int pickElement = -1;
    int pickMode = -1;
    int secondZoneKind = -1;
    int secondZone = -1;
    int secondElement = -1;
    int secondMode = -1;
    QStringList vertexFunctionNames;
    QStringList cellFunctionNames;
    int functionKind = funcNone;
    int currentFunction = 0;
    float *vertexFunctionMin = nullptr;
    float *vertexFunctionMax = nullptr;
    float *cellFunctionMin = nullptr;
    float *cellFunctionMax = nullptr;
    float center[3] = {0, 0, 0};
    float bboxMin[3] = {0, 0, 0};
    float bboxMax[3] = {0, 0, 0};
    int maxI = 0, maxJ = 0, maxK = 0;
    GLuint displayListBase = 0;
    ColorRGBA selectionColor = {1, 1, 1, 1};
    ColorRGBA axisColor = {0, 0, 0, 1};
    ColorRGBA clipPlaneColor = {0, 0, 0, 0.5f};
    GLint savedViewport[4] = {0, 0, 0, 0};
    GLdouble savedProjection[16] = {};
    GLdouble savedModelview[16] = {};
    double orthoDepth = 1;
    bool transformShared = false;
    bool isosurfaceModel = false;
    ModelClass *parentModel = nullptr;
    QList<ModelClass *> children;
    QTreeWidgetItem *treeItem = nullptr;
    QLabel *colorLabel = nullptr;
    QList<MeshClass *> meshes;
    QList<GridClass *> grids;
    ClipPlane *clipPlane = nullptr;
    QList<int> materials;
    QList<int> zoneIds;
    QList<int> shownMaterials;
    Transform *transform = nullptr;
    bool rebuildColoring = false;
    int sliceI = -1, sliceJ = -1, sliceK = -1;
    bool drawAllPoints = false;
    bool shadeType = false;
    bool funcIsolines = true;

    // --- Life cycle, getters and forwarding (model/modelclass.cpp) ---
    void clear();
    void reset();
    // The field `name` is public, so the getters carry a prefix.
    QString getName() const { return name; }
    void setName(const QString &value) { name = value; }
    int edgeMode() const { return viewState.edgeMode; }
    int faceMode() const { return viewState.faceMode; }
    bool showColorLines() const { return viewState.showColorLines; }
    bool getMassSelect() const { return massSelect; }
    void setDisplayListBase(GLuint base) { displayListBase = base; }
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    void scale(float factor);
    void moveX(float distance);
    void moveY(float distance);
    void resetTransform();
    QString displayName() const;
    void color(QColor &out) const;

    // Display switches, fanned out to every zone.
    void setShowPoints(bool on);
    void setFaceMode(int mode);
    void setShowColorLines(bool on);
    void setMassSelect(bool on);
    void setEdgeMode(int mode);
    void setTransparency(bool on, double opacity);
    void clearColorLines();
    void generateColorLines(ColorScale *scale);
    void generateIsoLines(double value);

    // Data.
    // Prepares every zone, then the box, ranges and grid sizes: 0, or the
    // first failing zone's code (7 for a model without zones).
    int prepareData();
    void buildDisplayLists();
    void collectMaterials();
    float maxExtent() const;
    float extentInParent() const;
    float clampedExtent() const;
    int countDescendants() const;
    void setParentModel(ModelClass *parent);
    // Whether a zone is drawn under the current `zoneIds` choice.
    bool zoneTakesPart(const BasicClass *zone) const;
    int zoneCount() const { return meshes.size() + grids.size(); }
    // Meshes first, then grids: the order of list bases and pick names.
    QList<BasicClass *> allZones() const;
    // The model's range of function f of the kind (2 cell, else vertex);
    // false, with 0..0, when the model has no such range.
    bool functionRange(int kind, int f, float &lo, float &hi) const;

    // Selection and materials.
    void clearSelection();
    int pickedMaterial() const;
    void fillMissingMaterials();
    void findBorderEdges();
    void findBorderMaterialEdges(int material);
    void selectGridNeighbours(int layers);

    // Colours.
    void applyColors(const ColorSettings *colors);
    void setColor(int r, int g, int b);

    // Cut by a plane.
    void clipByPlane(const double *point, const double *normal, bool touching, bool otherSide);

    // --- Drawing and picking (model/modeldraw.cpp) ---
    void draw(ColorScale *scale, bool drawClipPlane, const ViewSettings *settings);
    void computeStereoFrustum();
    void drawAxes();
    void drawBoundingBox();
    // Mode 1 picks a view point, mode 2 a display triangle, under the cursor
    // (y from the top of the widget); other modes change nothing.
    void pick(int x, int y, int mode, const GLint *viewport, bool keepFirst, bool deselect);
    // The text of a face pick for the status bar; empty for anything else,
    // including a pick that no longer fits its zone.
    QString pickInfo() const;

    // --- Loading: formats/loadentry.cpp, formats/surf.cpp ---
    // The open gate: only ".surf" and ".hx" paths, else 3 with the model
    // untouched; then the transform is reset and the dispatch runs.
    int loadFile(const QString &path, const ViewSettings *settings);
    // Names the model after the file and runs the reader its ending selects
    // (0 when none does).
    int loadByExtension(const QString &path, const ViewSettings *settings);
    int loadSurf(const QString &path);
    // Appends the surface-file names a scene list names (formats/hx.cpp).
    int loadHx(const QString &path, QStringList &names);
    // --- end Loading ---

    // --- Writing: shared writers formats/writers.cpp ---
    // The face lines of every mesh, then of every grid: count style (OFF,
    // PLY) or "f" style (OBJ), numbers from indexBase, zones shifted by the
    // vertices written before them, materials on every line or on none.
    // Polygons of fewer than `fewestCorners` vertices (never fewer than one)
    // are left out, as the format's reader would refuse them.
    void writeMeshFaces(orvix::formats::ByteSink &stream, bool countStyle, int indexBase, bool materialFlag,
                        int fewestCorners = 1);
    // --- end Writing ---

    // --- STL files (formats/stl.cpp) ---
    int loadStl(const QString &path);
    int saveStlAscii(const QString &path);
    int saveStlBinary(const QString &path);
    // --- end STL ---

    // --- PLY files (formats/ply.cpp) ---
    int loadPly(const QString &path);
    int savePly(const QString &path);
    // --- end PLY ---

    // --- OBJ files (formats/obj.cpp) ---
    int loadObj(const QString &path);
    int saveObj(const QString &path);
    // --- end OBJ ---

    // --- OFF files (formats/off.cpp) ---
    int loadOff(const QString &path);
    int saveOff(const QString &path, bool saveColorAsMat, bool saveMatInOFF);
    // --- end OFF ---

    // --- VTK files (formats/vtk.cpp) ---
    int loadVtk(const QString &path, const ViewSettings *settings);
    int saveVtk(const QString &path);
    // Block readers of loadVtk, on its stream and line counter.  readCellBlock
    // appends a block of n cell values to the table (throws errUnexpectedEnd
    // when the file ends first); the two vertex and grid readers append n
    // tuples of k values (or one value per grid cell) and return 0, or undo
    // their arrays and names and return -1 when the file ends first.
    void readCellBlock(double ***blocks, int *blockCount, int n, orvix::formats::ByteText &stream,
                       int *lineCounter);
    int readFieldArrays(double ***functions, char **flags, int *functionCount, int n, int k,
                        orvix::formats::ByteText &stream, int *lineCounter);
    int readCellScalars(double ***functions, int *functionCount, orvix::formats::ByteText &stream,
                        int *lineCounter, int sizeI, int sizeJ, int sizeK);
    // --- end VTK ---

    // --- StarCD files (formats/starcd.cpp) ---
    int loadStarCD(QString path);
    int saveStarCD(QString path);
    // --- end StarCD ---

    // --- Medit files (formats/medit.cpp) ---
    int loadMesh(QString path);
    int saveMesh(QString path, bool saveColorAsMat);
    // Code 3: the triangles, code 4: the quadrilaterals that stand in for
    // prisms and pyramids (and, for code 3, the fans of larger polygons).
    void writeMeshElements(orvix::formats::ByteSink &stream, int code);
    // --- end Medit ---

    // --- Tecplot files (formats/tecplot.cpp) ---
    int loadTecplot(QString path);
    int saveTecplot(QString path);
    int writeTecplotGridZone(orvix::formats::ByteSink &stream);
    // Reads the values of the grid's last variables, one array of its vertex-
    // or cell-function tables each (the tables are sized beforehand), as one
    // stream of numbers running across lines from piece `position` of `line`;
    // `line` and `position` are left just after the last value taken.
    void readTecplotBlockData(GridClass *grid, orvix::formats::ByteText &stream, int &lineCounter,
                              std::string_view &line,
                              const int *cellCentred, int cellCentredCount, int variableCount,
                              int &position);
    // The "_data." companion of `path`: 0 read, 1 not read. It may replace the
    // caller's list of cell-centred variables (a malloc'ed array).
    int loadTecplotData(QString path, int *&cellCentred, int &cellCentredCount);
    // --- end Tecplot ---

    // --- Derived models (model/derived.cpp) ---
    // Settings, function lists and ranges, colours, placement clones: what a
    // derived model inherits (zones, materials and tree links are not copied).
    void copySettingsTo(ModelClass *target) const;
    // New models built from this one with list numbers from `base`; null when
    // no zone would be left (the caller then has nothing to add).
    ModelClass *cloneFull(int base);
    ModelClass *convertGridToMesh(int base);
    ModelClass *createSurface(int base);
    ModelClass *makeTopologyMergeVertices(int base);
    ModelClass *modelFromSelection(int base, bool fromVisible);
    // The grid's cells as hexahedra, or for a flat grid its faces as
    // quadrilaterals; null for a grid whose shape does not fit its nodes.
    MeshClass *gridToMesh(GridClass *grid);
    // Six cell functions of every triangle become two functions on the
    // triangle's own three corners.  False, with nothing changed, unless
    // every mesh holds only triangles and carries at least six cell
    // functions, and six cell-function names exist.
    bool cellFuncsToVertFuncs();
    // Merges the vertices of each mesh whose coordinates agree at the
    // decimals of eps.  False, with nothing changed, for eps <= 0 or NaN.
    bool splice(double eps);
    // Mode 1 every cell of the old material, 2 only its selected cells,
    // 3 every selected cell, gets the new material.
    void changeMaterial(int mode, int oldMaterial, int newMaterial);
    void replaceMaterial(int oldMaterial, int newMaterial);
    void replaceMaterialInSelection(int oldMaterial, int newMaterial);
    void setSelectionMaterial(int newMaterial);
    // --- end Derived models ---

    // --- Cuts and ranges (model/cuts.cpp) ---
    // Makes `newModel` a child of this model built from `source`: shared
    // transform, the source's switches and function lists (emptied for face
    // mode 6), prepared data and display lists from `base`.
    void initDerivedModel(ModelClass *&newModel, ModelClass *source, int base, int faceMode);
    // The grid cells on the kept side of the plane (or, byRange, with the
    // current function inside point.x..point.y) as hexahedra of a new child
    // model.  0 built, -1 nothing to build, 1 out of memory; `result` is null
    // unless 0 is returned.
    int setCubesIntersection(bool byRange, _DREAL3 point, _DREAL3 normal, ModelClass *&result,
                             ModelClass *source, int base, bool includeCut, bool keepPositive);
    // Hides the mesh cells outside [min, max] in place (the result is then
    // this model) and filters the grids into a new model as above.
    int setFuncIntersect(float max, float min, int function, ModelClass *&result,
                         ModelClass *source, int base, ColorScale *scale);
    // The section of the grids by the plane with the boundary of the part
    // below it, as triangles and quadrilaterals of a new child model.
    int setSmoothIntersection(_DREAL3 point, _DREAL3 normal, ModelClass *&result,
                              ModelClass *source, int base, bool onlyIntersectPlane);
    // --- end Cuts and ranges ---

    // --- Isosurfaces (model/isosurface.cpp) ---
    // One mesh per iso value of the current vertex function over the grids,
    // in a new child model.  `values` is sorted in place.  0 built, -1 no
    // surface (then `result` is null).
    int createIsosurfaces(float *values, int count, ModelClass *&result, ModelClass *source,
                          int base);
    // --- end Isosurfaces ---

signals:
    void changeVisible();

public slots:
    void setVisible(bool value);
    void switchVisible();

private:
    void prepareZones();
    void computeBox();
    bool showsFunctionOf(const BasicClass *zone, const void *cellValues, float &lo,
                         float &hi) const;
    void buildZoneLists(BasicClass *zone);
    // The picked mesh or grid of a face pick, null when the pick is absent or
    // no longer fits the zone (edits since the pick shrink zones).
    MeshClass *pickedMesh() const;
    GridClass *pickedGrid() const;
    bool pickedCell(const MeshClass *mesh, int &code, int &cell) const;
    const _DREAL3 *pickedVertex(int kind, int zone, int element) const;

    void drawZones(ColorScale *scale, const ViewSettings *settings);
    void drawClipPlaneStep();
    void drawBoxStep(const ViewSettings *settings);
    void drawMono(ColorScale *scale, bool drawClipPlane, const ViewSettings *settings);
    void drawStereo(ColorScale *scale, bool drawClipPlane, const ViewSettings *settings);
    void setStereoCamera(const StereoPass &pass);
    void drawPickedPoints(const ViewSettings *settings);
    void drawPickedCell();
    void loadRotationPart();
    void drawAxisTicks(QGLWidget *text, QFont &font);

    std::vector<int> pickCounts(int mode) const;
    void emitPickNames(int mode, const std::vector<int> &counts) const;
    int renderSelection(std::vector<GLuint> &buffer, int x, int y, int mode,
                        const GLint *viewport, const std::vector<int> &counts) const;
    void takePointPick(GLuint name, const std::vector<int> &counts, bool keepFirst);
    void takeFacePick(GLuint name, const std::vector<int> &counts, bool deselect);
    void markPickedCell(MeshClass *mesh, bool deselect);
    QString meshPickInfo(const MeshClass *mesh) const;
    QString gridPickInfo(const GridClass *grid) const;
};
