/*
 * Keeps a model's zones, child models and display state in step. Switches are stored in the model
 * and copied to its meshes and grids, and prepareData() readies the zones before it derives the
 * box, function ranges and grid sizes from them. buildDisplayLists() then uses those ranges to
 * colour the zones that take part and has each build its lists. Picks are plain indices, checked
 * against the current zones before use. The display list base has to be set before prepareData(),
 * which hands each zone its share of it.
 */
#include "model/modelclass.h"

#include "model/basicclass.h"
#include "model/errors.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/colorscale.h"
#include "model/viewsettings.h"

#include <QDebug>
#include <QLabel>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// A function f exists in a zone when its range array is there and f is
// below the zone's own count: zones of one model need not carry the same
// functions.
bool zoneHasVertexRange(const BasicClass *zone, int f)
{
    // The arrays are tested as well as the count, because a zone may know its functions before
    // their ranges exist.
    return zone->vertexFunctionMin && zone->vertexFunctionMax && f >= 0
        && f < zone->vertexFunctionCount;
}

bool zoneHasCellRange(const BasicClass *zone, int f)
{
    return zone->cellFunctionMin && zone->cellFunctionMax && f >= 0 && f < zone->cellFunctionCount;
}

// The model's range of function f over every zone that has it; 0..0 when no
// zone has it.
void rangeOverZones(const QList<BasicClass *> &zones, int f, bool cell, float &lo, float &hi)
{
    // The flag makes the first zone's range replace the initial 0..0. Zones with 2..5 and 4..9
    // give 2..9; starting from zero would give 0..9.
    bool first = true;
    lo = hi = 0;
    for (const BasicClass *zone : zones) {
        if (cell ? !zoneHasCellRange(zone, f) : !zoneHasVertexRange(zone, f))
            continue;
        const float zlo = cell ? zone->cellFunctionMin[f] : zone->vertexFunctionMin[f];
        const float zhi = cell ? zone->cellFunctionMax[f] : zone->vertexFunctionMax[f];
        lo = first ? zlo : std::min(lo, zlo);
        hi = first ? zhi : std::max(hi, zhi);
        first = false;
    }
}

// The pointers come in by reference and end up null, so a second call on the same pair does
// nothing: free accepts null.
void freeRange(float *&lo, float *&hi)
{
    free(lo);
    free(hi);
    lo = hi = nullptr;
}

}  // namespace

// No Qt parent is given: ownership runs through the model's own children list, and a second owner
// would delete it twice.
ModelClass::ModelClass()
    : QObject(nullptr)
{
    viewState.faceMode = faceNormal;
    clipPlane = new ClipPlane();
    transform = new Transform();
    transform->reset();
}

// The order matters. The number of lists comes from zoneCount(), so they are released while the
// zones are still listed, and OpenGL needs a current context for that call.
ModelClass::~ModelClass()
{
    // A base of 0 was never handed out: deleting from it would take the
    // first model's lists.
    if (displayListBase != 0 && zoneCount() > 0)
        glDeleteLists(displayListBase, 5 * zoneCount());
    qDeleteAll(meshes);
    meshes.clear();
    qDeleteAll(grids);
    grids.clear();
    clear();
    // A shared transform belongs to another model, so only the pointer is dropped here.
    if (!transformShared)
        delete transform;
    transform = nullptr;
    while (!children.isEmpty())
        delete children.takeFirst();
    // The children went first: each deleted its own tree row, which may sit
    // under ours and would otherwise be freed twice.
    delete treeItem;
    delete colorLabel;
    delete clipPlane;
}

// Drops names, ranges and material and zone choices, but leaves zones, children, placement and
// pick state as they are. The range arrays go together with the function names that give their
// length.
void ModelClass::clear()
{
    name.clear();
    fileName.clear();
    freeRange(vertexFunctionMin, vertexFunctionMax);
    freeRange(cellFunctionMin, cellFunctionMax);
    vertexFunctionNames.clear();
    cellFunctionNames.clear();
    materials.clear();
    zoneIds.clear();
    shownMaterials.clear();
}

// Does not touch the placement; resetTransform() does that.
void ModelClass::reset()
{
    clear();
}

// The placement calls change the Transform object itself, so when it is shared every model
// pointing at it moves too.
void ModelClass::rotateX(float angle) { transform->rotateX(angle); }
void ModelClass::rotateY(float angle) { transform->rotateY(angle); }
void ModelClass::rotateZ(float angle) { transform->rotateZ(angle); }
void ModelClass::scale(float factor) { transform->scaleBy(factor); }
void ModelClass::moveX(float distance) { transform->moveX(distance); }
void ModelClass::moveY(float distance) { transform->moveY(distance); }
void ModelClass::resetTransform() { transform->reset(); }

QString ModelClass::displayName() const
{
    if (!name.isEmpty())
        return name;
    if (!fileName.isEmpty())
        return fileName;
    // The object's address in hexadecimal is the last resort: never empty, and different for any
    // two models alive at the same time.
    return QString::number(reinterpret_cast<quintptr>(this), 16);
}

void ModelClass::color(QColor &out) const
{
    // One negative channel is enough to count as unset: the initial -1, -1, -1 gives opaque blue,
    // while 0, 0, 0 is a real choice and gives black.
    const bool set = modelColor[0] >= 0 && modelColor[1] >= 0 && modelColor[2] >= 0;
    out = set ? QColor(modelColor[0], modelColor[1], modelColor[2], 255) : QColor(0, 0, 255, 255);
}

void ModelClass::setVisible(bool value)
{
    visible = value;
    emit changeVisible();
}

void ModelClass::switchVisible()
{
    visible = !visible;
    // Twice on purpose: both reach the list's repaint, and callers have
    // always seen two requests for one toggle.
    emit changeVisible();
    emit changeVisible();
}

// The list is a fresh one, but the pointers in it still belong to the model; callers must not
// delete them. A position in it equals the zone number that prepareZones() counts for the list
// bases.
QList<BasicClass *> ModelClass::allZones() const
{
    QList<BasicClass *> zones;
    for (MeshClass *m : meshes)
        zones.append(m);
    for (GridClass *g : grids)
        zones.append(g);
    return zones;
}

// Here and in the setters below, the model keeps its own copy besides the zones' copies, because
// buildDisplayLists() later overwrites each drawn zone's viewState with the model's.
void ModelClass::setShowPoints(bool on)
{
    viewState.showPoints = on;
    for (BasicClass *zone : allZones())
        zone->viewState.showPoints = on;
}

void ModelClass::setFaceMode(int mode)
{
    viewState.faceMode = mode;
    for (BasicClass *zone : allZones())
        zone->viewState.faceMode = mode;
}

void ModelClass::setShowColorLines(bool on)
{
    viewState.showColorLines = on;
    for (BasicClass *zone : allZones())
        zone->viewState.showColorLines = on;
}

void ModelClass::setMassSelect(bool on)
{
    massSelect = on;
    for (BasicClass *zone : allZones())
        zone->massSelect = on;
}

void ModelClass::setEdgeMode(int mode)
{
    viewState.edgeMode = mode;
    for (BasicClass *zone : allZones())
        zone->viewState.edgeMode = mode;
    // Mesh edges are requested only when a mode will show them, which spares that work while edges
    // are off.
    if (mode != edgeNone)
        for (MeshClass *m : meshes)
            m->ensureEdges();
    for (GridClass *g : grids)
        g->constructEdges();
}

void ModelClass::setTransparency(bool on, double opacity)
{
    // The opacity is clamped to 0..1: with transparency on, 0.4 stays 0.4 and 1.5 becomes 1. With
    // it off, 0.4 becomes 1, so the zones are drawn opaque.
    double value = opacity;
    if (opacity < 0)
        value = 0;
    else if (!on || opacity > 1)
        value = 1;
    viewState.transparent = on;
    viewState.opacity = value;
    for (BasicClass *zone : allZones()) {
        zone->viewState.transparent = on;
        zone->viewState.opacity = value;
        zone->setAlpha(value);
    }
    if (viewState.faceMode == faceMaterial && !meshes.isEmpty()) {
        // The material colours are baked into the vertex colours with their
        // alpha, so they must be rebuilt.
        rebuildColoring = true;
        // With all three slices at -1, the grids rebuilt by the next call get whole-surface
        // texture coordinates instead of those of a slice.
        sliceI = sliceJ = sliceK = -1;
        buildDisplayLists();
    }
}

void ModelClass::clearColorLines()
{
    // The count is zeroed together with the arrays, so nothing walks a freed array by its old
    // length.
    for (BasicClass *zone : allZones()) {
        free(zone->colorLines);
        free(zone->colorLineColors);
        zone->colorLines = nullptr;
        zone->colorLineColors = nullptr;
        zone->colorLineVertexCount = 0;
    }
}

void ModelClass::generateColorLines(ColorScale *scale)
{
    // Without a scale there are no levels to draw, and the existing lines stay untouched.
    if (!scale)
        return;
    for (BasicClass *zone : allZones())
        zone->generateLines(scale->colorCount, scale->paletteSize, float(scale->alpha),
                            float(scale->isolineValue));
}

void ModelClass::generateIsoLines(double value)
{
    for (BasicClass *zone : allZones())
        zone->generateIsoLine(value);
}

bool ModelClass::zoneTakesPart(const BasicClass *zone) const
{
    // An empty choice means all zones. With zoneIds {2, 5}, a zone numbered 3 is left out, unless
    // it is the model's only zone, which takes part whatever its number.
    return zoneIds.isEmpty() || zoneIds.contains(zone->zoneId) || zoneCount() == 1;
}

// Fills one of the model's range arrays from the zones; a zone that lacks a
// function does not take part in its range.
static void collectRanges(const QList<BasicClass *> &zones, int count, bool cell, float *&lo,
                          float *&hi)
{
    // The old arrays go first, since count may have changed since they were allocated; a count of
    // zero therefore leaves both null.
    freeRange(lo, hi);
    if (count <= 0)
        return;
    lo = static_cast<float *>(malloc(sizeof(float) * count));
    hi = static_cast<float *>(malloc(sizeof(float) * count));
    // Both arrays or neither: functionRange() needs the pair, so a half-made one is released
    // before the error goes up to prepareData().
    if (!lo || !hi) {
        freeRange(lo, hi);
        throw errNoMemory;
    }
    for (int f = 0; f < count; ++f)
        rangeOverZones(zones, f, cell, lo[f], hi[f]);
}

void ModelClass::prepareZones()
{
    // The extent is gathered anew, so a zone removed or shrunk since the last call no longer
    // counts.
    maxZoneExtent = 0;
    int n = 0;
    // A model whose base was never assigned hands none out, so its zones
    // cannot collide with another model's lists.
    auto baseOf = [this](int zone) { return displayListBase ? displayListBase + 5 * zone : 0; };
    // Each zone owns five consecutive list numbers. With base 100 and two meshes and a grid, the
    // bases are 100, 105 and 110, and the destructor releases 100 to 114. Meshes must stay ahead
    // of grids to match allZones().
    for (MeshClass *mesh : meshes) {
        mesh->displayListBase = baseOf(n++);
        // The first nonzero code is thrown and ends the loop, so the zones after the failing one
        // stay unprepared.
        if (int code = mesh->prepare())
            throw errors(code);
        if (int code = mesh->constructFaces(QList<int>()))
            throw errors(code);
        maxZoneExtent = std::max(maxZoneExtent, mesh->extent);
    }
    for (GridClass *grid : grids) {
        grid->displayListBase = baseOf(n++);
        if (int code = grid->prepare())
            throw errors(code);
        maxZoneExtent = std::max(maxZoneExtent, grid->extent);
    }
}

// Zones without a usable vertex have no place, so they neither stretch the
// box towards the origin nor make it unusable; a model of such zones alone
// has an empty box at the origin.
void ModelClass::computeBox()
{
    bool any = false;
    for (int a = 0; a < 3; ++a)
        bboxMin[a] = bboxMax[a] = 0;
    for (const BasicClass *zone : allZones()) {
        if (!zone->hasBox)
            continue;
        for (int a = 0; a < 3; ++a) {
            // The first zone with a box sets the limits outright, and later ones only widen them.
            bboxMin[a] = any ? std::min(bboxMin[a], zone->bboxMin[a]) : zone->bboxMin[a];
            bboxMax[a] = any ? std::max(bboxMax[a], zone->bboxMax[a]) : zone->bboxMax[a];
        }
        any = true;
    }
    // The sum is taken in double, as two large floats of the same sign could overflow before the
    // halving. Limits -1 and 3 give a centre of 1.
    for (int a = 0; a < 3; ++a)
        center[a] = float((double(bboxMin[a]) + bboxMax[a]) / 2);
}

// No exception leaves this method: known errors come back as their code and anything else as 1.
// After a failure, the steps already done are not undone, so the model may be partly prepared.
int ModelClass::prepareData()
{
    try {
        if (zoneCount() == 0)
            throw errNoPoints;
        // This must come first: the box and the ranges are merged from what the zones hold.
        prepareZones();
        computeBox();
        const QList<BasicClass *> zones = allZones();
        if (!vertexFunctionNames.isEmpty())
            collectRanges(zones, vertexFunctionNames.size(), false, vertexFunctionMin,
                          vertexFunctionMax);
        if (!cellFunctionNames.isEmpty())
            collectRanges(zones, cellFunctionNames.size(), true, cellFunctionMin, cellFunctionMax);
        // A model of meshes alone keeps 0 in all three; otherwise each is the largest size of any
        // grid in that direction, not necessarily all from the same grid.
        maxI = maxJ = maxK = 0;
        for (const GridClass *grid : grids) {
            maxI = std::max(maxI, grid->sizeI);
            maxJ = std::max(maxJ, grid->sizeJ);
            maxK = std::max(maxK, grid->sizeK);
        }
        // Every call moves the clip plane back to the centre of the box, dropping a point set
        // earlier.
        clipPlane->point = {double(center[0]), double(center[1]), double(center[2])};
        return 0;
    } catch (errors code) {
        qDebug() << "Error in function: prepareData";
        return int(code);
    } catch (...) {
        qDebug() << "Error in function: prepareData";
        return 1;
    }
}

bool ModelClass::functionRange(int kind, int f, float &lo, float &hi) const
{
    // Any kind other than funcCell, funcNone included, is looked up among the vertex functions.
    const bool cell = kind == funcCell;
    const int count = cell ? cellFunctionNames.size() : vertexFunctionNames.size();
    const float *mins = cell ? cellFunctionMin : vertexFunctionMin;
    const float *maxs = cell ? cellFunctionMax : vertexFunctionMax;
    // The limit is the number of names, which is also the length the arrays were allocated with,
    // so mins[f] and maxs[f] stay inside them.
    if (!mins || !maxs || f < 0 || f >= count) {
        lo = hi = 0;
        return false;
    }
    lo = mins[f];
    hi = maxs[f];
    return true;
}

// The zone carries function f of the given kind itself; zones of one model
// may differ, and the builders index the zone's own arrays.
static bool zoneHasFunction(const BasicClass *zone, const void *cellValues, int kind, int f)
{
    if (f < 0)
        return false;
    // The cell table arrives as an untyped pointer because it is only tested for null; each caller
    // passes the table of its own mesh or grid.
    if (kind == funcCell)
        return cellValues && f < zone->cellFunctionCount;
    return zone->vertexFunctions && f < zone->vertexFunctionCount;
}

bool ModelClass::showsFunctionOf(const BasicClass *zone, const void *cellValues, float &lo,
                                 float &hi) const
{
    // The tests run from left to right, so lo and hi are written only once the mode and the zone's
    // own data allow a function to be shown. After a false result, callers must not use them.
    return viewState.faceMode == faceFunction
        && zoneHasFunction(zone, cellValues, functionKind, currentFunction)
        && functionRange(functionKind, currentFunction, lo, hi);
}

void ModelClass::buildZoneLists(BasicClass *zone)
{
    // With drawAllPoints on, the zone's vertex array is passed as a flat run of doubles, three to
    // a vertex, in place of its chosen view points. The count switches with it, as the two must
    // describe the same array.
    const bool all = drawAllPoints && zone->xyz;
    zone->buildDisplayLists(currentFunction,
                            all ? reinterpret_cast<const double *>(zone->xyz) : zone->viewPoints,
                            all ? zone->CountOfVertices : zone->viewPointCount, funcIsolines);
}

void ModelClass::buildDisplayLists()
{
    float lo = 0, hi = 0;
    for (MeshClass *mesh : meshes) {
        if (!zoneTakesPart(mesh))
            continue;
        // Meshes keep their present colours unless a rebuild was asked for. One that cannot show
        // the current function is built with funcNone, so its own arrays are never indexed beyond
        // their end.
        if (rebuildColoring) {
            if (showsFunctionOf(mesh, mesh->cellFunctions, lo, hi))
                mesh->constructColoredTriangles(currentFunction, lo, hi, shadeType, functionKind);
            else
                mesh->constructColoredTriangles(0, 0, 0, shadeType, funcNone);
        }
        // The state is copied before the lists are built, so that they follow the model's current
        // switches.
        mesh->viewState = viewState;
        buildZoneLists(mesh);
    }
    for (GridClass *grid : grids) {
        if (!zoneTakesPart(grid))
            continue;
        grid->viewState = viewState;
        if (showsFunctionOf(grid, grid->cellFunctions, lo, hi)) {
            // One slice index of 0 or more is enough to select the slice coordinates; only when
            // all three are negative is the outer surface used.
            if (sliceI < 0 && sliceJ < 0 && sliceK < 0)
                grid->constructSurfaceTexCoords(currentFunction, lo, hi, functionKind);
            else
                grid->constructSliceTexCoords(currentFunction, lo, hi, sliceI, sliceJ, sliceK,
                                              functionKind);
        }
        buildZoneLists(grid);
    }
}

void ModelClass::collectMaterials()
{
    // The set drops duplicates and sorts: meshes with materials 3, 1 and 3 give the list 1, 3.
    // Zones left out by zoneIds do not contribute.
    std::set<int> found;
    for (MeshClass *mesh : meshes)
        if (zoneTakesPart(mesh))
            for (int m : mesh->materialList())
                found.insert(m);
    materials.clear();
    for (int m : found)
        materials.append(m);
}

// Calls extentInParent() on each child, which calls back here, so the whole tree below takes part.
// An empty model without children gives 0.
float ModelClass::maxExtent() const
{
    float e = maxZoneExtent;
    for (const ModelClass *child : children)
        e = std::max(e, child->extentInParent());
    return e;
}

float ModelClass::extentInParent() const
{
    // An upper bound that ignores direction: an extent of 2 at scale 3, moved by 4, gives 4 + 2 *
    // 3 = 10.
    return transform->translationLength() + maxExtent() * transform->scale;
}

float ModelClass::clampedExtent() const
{
    // Never below 1, so a model that is empty or reduced to a point still gives a usable size.
    return std::max(maxExtent(), 1.0f);
}

int ModelClass::countDescendants() const
{
    // Direct children are counted first, then those below them: two children, one with a child of
    // its own, make 3.
    int n = children.size();
    for (const ModelClass *child : children)
        n += child->countDescendants();
    return n;
}

void ModelClass::setParentModel(ModelClass *parent)
{
    if (!parent || parent == parentModel)
        return;
    // Below itself the model would own itself: the tree would loop and be
    // deleted twice.
    for (const ModelClass *up = parent; up; up = up->parentModel)
        if (up == this)
            return;
    // The model leaves its old parent's list before it joins the new one, since each parent
    // deletes the children it lists. A null parent was refused above, so this method cannot detach
    // a model.
    if (parentModel)
        parentModel->children.removeAll(this);
    parent->children.append(this);
    parentModel = parent;
}

void ModelClass::clearSelection()
{
    // With the indices at -1, pickedMesh() and pickedGrid() return null until the next pick.
    pickZoneKind = pickZone = pickElement = pickMode = -1;
    secondZoneKind = secondZone = secondElement = secondMode = -1;
    for (MeshClass *mesh : meshes)
        mesh->clearSelection();
    for (GridClass *grid : grids)
        grid->clearSelectedTriangles();
}

MeshClass *ModelClass::pickedMesh() const
{
    if (pickMode != 2 || pickZoneKind != 1 || pickZone < 0 || pickZone >= meshes.size())
        return nullptr;
    MeshClass *mesh = meshes.at(pickZone);
    // The vertex count divided by three is the number of triangles: with 12 vertices, elements 0
    // to 3 are valid.
    if (!mesh->triangleCells || pickElement < 0 || pickElement >= mesh->triangleVertexCount / 3)
        return nullptr;
    return mesh;
}

GridClass *ModelClass::pickedGrid() const
{
    if (pickMode != 2 || pickZoneKind != 2 || pickZone < 0 || pickZone >= grids.size())
        return nullptr;
    GridClass *grid = grids.at(pickZone);
    if (pickElement < 0 || pickElement >= grid->triangleVertexCount / 3)
        return nullptr;
    return grid;
}

bool ModelClass::pickedCell(const MeshClass *mesh, int &code, int &cell) const
{
    // Each triangle has two entries, its cell type and the cell's number within that type; element
    // 4 reads entries 8 and 9. Call this only with a mesh from pickedMesh(), which has checked the
    // array and the index.
    code = mesh->triangleCells[2 * pickElement];
    cell = mesh->triangleCells[2 * pickElement + 1];
    return code >= 0 && code < cellTypeCount && cell >= 0 && cell < mesh->cellCount[code];
}

int ModelClass::pickedMaterial() const
{
    const MeshClass *mesh = pickedMesh();
    int code = 0, cell = 0;
    // Materials are stored per cell type, and a type may have no array even when the table exists,
    // so both levels are tested. A result of -1 means there is no material to report.
    if (!mesh || !pickedCell(mesh, code, cell) || !mesh->cellMaterials || !mesh->cellMaterials[code])
        return -1;
    return mesh->cellMaterials[code][cell];
}

void ModelClass::fillMissingMaterials()
{
    for (MeshClass *mesh : meshes) {
        if (mesh->cellMaterials)
            continue;
        // calloc makes every row null and, below, every material 0. Types without cells keep a
        // null row, which readers must expect.
        mesh->cellMaterials = static_cast<int **>(calloc(cellTypeCount, sizeof(int *)));
        if (!mesh->cellMaterials)
            continue;
        for (int code = 0; code < cellTypeCount; ++code)
            if (mesh->cellCount[code] > 0)
                mesh->cellMaterials[code] =
                    static_cast<int *>(calloc(mesh->cellCount[code], sizeof(int)));
    }
    // Meshes that had materials keep theirs, so the list is gathered rather
    // than reset to the one new material.
    collectMaterials();
}

void ModelClass::findBorderEdges()
{
    for (MeshClass *mesh : meshes) {
        // Works as a toggle for each mesh separately: one that has border edges loses them, and
        // one without gets them built.
        if (mesh->borderEdges) {
            free(mesh->borderEdges);
            mesh->borderEdges = nullptr;
            mesh->borderEdgeIndexCount = 0;
        } else {
            int vertexCount = 0;
            mesh->constructBorderEdges(vertexCount, false);
        }
    }
}

void ModelClass::findBorderMaterialEdges(int material)
{
    for (MeshClass *mesh : meshes)
        mesh->constructBorderMaterialEdges(material);
}

void ModelClass::selectGridNeighbours(int layers)
{
    // Only a face pick on a grid names a cell; anything else would index
    // past the grid list.
    GridClass *grid = pickedGrid();
    if (!grid)
        return;
    int i = 0, j = 0, k = 0;
    // The slice indices go along because a face number alone does not tell which cell it belongs
    // to: the faces shown depend on the slice.
    grid->cellOfFace(i, j, k, pickElement, sliceI, sliceJ, sliceK);
    grid->selectCellNeighbours(i, j, k, layers);
}

static void colorFromSettings(ColorRGBA &target, const QString &text)
{
    float rgb[3];
    // Only red, green and blue are replaced. The target keeps its alpha, so the clip plane stays
    // as translucent as it was.
    parseColor(text, rgb);
    target.r = rgb[0];
    target.g = rgb[1];
    target.b = rgb[2];
}

void ModelClass::applyColors(const ColorSettings *colors)
{
    // The settings are read without a null test, so callers must pass a valid object.
    for (BasicClass *zone : allZones())
        zone->applyColors(colors, fileName);
    colorFromSettings(axisColor, colors->axis);
    colorFromSettings(selectionColor, colors->selection);
    colorFromSettings(clipPlaneColor, colors->clipPlane);
}

void ModelClass::setColor(int r, int g, int b)
{
    modelColor[0] = r;
    modelColor[1] = g;
    modelColor[2] = b;
    for (BasicClass *zone : allZones()) {
        zone->zoneColor[0] = r;
        zone->zoneColor[1] = g;
        zone->zoneColor[2] = b;
        // Both sides get the same colour, converted from 0..255 to 0..1: 51 becomes 0.2. Alpha is
        // left alone, so a transparency set earlier survives.
        for (ColorRGBA *c : {&zone->frontColor, &zone->backColor}) {
            c->r = r / 255.0f;
            c->g = g / 255.0f;
            c->b = b / 255.0f;
        }
    }
}

void ModelClass::clipByPlane(const double *point, const double *normal, bool touching,
                             bool otherSide)
{
    // The range follows the kind of function shown: a cell function coloured
    // with the vertex range gives wrong colours.
    float lo = 0, hi = 0;
    // The result can be ignored: without a range the call sets 0..0.
    functionRange(functionKind, currentFunction, lo, hi);
    for (MeshClass *mesh : meshes) {
        mesh->clipByPlane(point, normal, touching, otherSide);
        // The check is made mesh by mesh, because one may lack the current function; it is then
        // rebuilt uncoloured instead of reading past its arrays. The lists come last, as they must
        // show the cut triangles. Grids are not cut here.
        if (zoneHasFunction(mesh, mesh->cellFunctions, functionKind, currentFunction))
            mesh->rebuild(QList<int>(), currentFunction, lo, hi, shadeType, functionKind);
        else
            mesh->rebuild(QList<int>(), 0, 0, 0, shadeType, funcNone);
        buildZoneLists(mesh);
    }
}
