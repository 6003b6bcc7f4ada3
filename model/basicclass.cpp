/*
 * Measures, copies, draws and frees the arrays of one zone. computeSize derives box, centre,
 * radius and function ranges from the vertices; buildDisplayLists compiles the derived arrays into
 * OpenGL lists numbered from displayListBase; draw then calls those lists with materials picked by
 * viewState. Faces and border edges are read from their arrays at each draw instead, so those
 * arrays must outlive the build. Releasing an array nulls its pointer, and the null checks before
 * building and drawing rely on that. Once a list base is assigned, building, drawing and freeing
 * all issue GL calls and need the context that owns the lists.
 */
#include "model/basicclass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <QDebug>

#include "model/errors.h"
#include "model/colorscale.h"
#include "model/viewsettings.h"

namespace {

// Takes the pointer by reference so that the caller's own member becomes null. A second release is
// then harmless, because free accepts null.
template <typename T>
void release(T *&p)
{
    free(p);
    p = nullptr;
}

// dst := a fresh copy of n elements of src, or null when src is absent, empty
// or cannot be copied.  The old dst is released.
template <typename T>
bool copyArray(T *&dst, const T *src, std::size_t n)
{
    // The old array goes first, so src must not be the same array as dst: it would be read after
    // being freed.
    release(dst);
    if (!src || n == 0)
        return false;
    // malloc matches the free in release. The elements are copied as raw bytes, so T must be a
    // plain type without constructors or owned memory.
    dst = static_cast<T *>(malloc(n * sizeof(T)));
    if (!dst)
        return false;
    std::memcpy(dst, src, n * sizeof(T));
    // Callers use the result to decide the count: it is set to the source's count on true and to 0
    // on false, which keeps count and array in step.
    return true;
}

// Turns an int count into a size for allocation. A negative count becomes 0; converted directly it
// would wrap to an enormous size.
std::size_t sz(int n)
{
    return n > 0 ? std::size_t(n) : 0;
}

// Sets ambient and diffuse together. glMaterialfv reads four floats here, so the alpha of the
// colour reaches the blending of transparent faces.
void material(GLenum face, const ColorRGBA &c)
{
    glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, c.data());
}

}  // namespace

// Colours, list base and zone colour are set here because initMembers leaves them alone; they
// survive when a zone is emptied and filled again.
BasicClass::BasicClass()
    : pointColor{0.125f, 0.125f, 0.125f, 1},
      edgeColor{0.125f, 0.125f, 0.125f, 1},
      frontColor{0.125f, 0.125f, 0.75f, 1},
      backColor{0.125f, 0.75f, 0.125f, 1},
      singleColor{1, 1, 1, 1},
      overrideColor{0, 0, 0, 1},
      borderEdgeColor{1, 0, 0, 1},
      selectionColor{1, 0, 0, 1},
      colorLineColor{1, 1, 1, 1},
      displayListBase(0),
      zoneColor{-1, -1, -1}
{
    // The qualified call names the version that runs anyway: during construction a virtual call
    // does not reach a subclass, which must set up its own members itself.
    BasicClass::initMembers();
}

BasicClass::~BasicClass()
{
    // Only the base arrays are freed here, since the subclass part is already gone by now. A
    // subclass has to free its own arrays in its own destructor.
    BasicClass::freeMembers();
}

// Overwrites the pointers without freeing them, so on a zone that holds data freeMembers must run
// first or the arrays leak.
int BasicClass::initMembers()
{
    name.clear();
    for (int k = 0; k < 3; ++k)
        bboxMin[k] = bboxMax[k] = halfSize[k] = center[k] = 0;
    radius = extent = 0;
    hasBox = false;
    vertexFunctionMin = vertexFunctionMax = cellFunctionMin = cellFunctionMax = nullptr;
    massSelect = false;
    zoneId = 0;
    viewState.reset();
    CountOfVertices = 0;
    xyz = nullptr;
    cellFunctionCount = vertexFunctionCount = 0;
    vertexFunctions = nullptr;
    vertexFunctionFlags = nullptr;
    vertexAttributes = nullptr;
    attributeCount = 0;
    edgeVertices = nullptr;
    edgeVertexCount = 0;
    borderEdges = nullptr;
    borderEdgeIndexCount = 0;
    triangleVertices = triangleNormals = nullptr;
    triangleVertexCount = 0;
    selectedVertices = selectedNormals = nullptr;
    selectedVertexCount = 0;
    texCoords = nullptr;
    vertexColors = nullptr;
    colorLines = nullptr;
    colorLineColors = nullptr;
    colorLineVertexCount = 0;
    viewPoints = nullptr;
    viewPointsShared = false;
    viewPointIds = nullptr;
    viewPointCount = 0;
    return 0;
}

void BasicClass::releaseViewPoints()
{
    // A shared pointer is dropped rather than freed, since xyz still owns the memory. The release
    // below then sees null and does nothing.
    if (viewPointsShared)
        viewPoints = nullptr;
    viewPointsShared = false;
    release(viewPoints);
}

// Can run twice in a row, because each array pointer is null after the first pass. The counts keep
// their old values, so code that tests a count alone must not run before initMembers.
void BasicClass::freeMembers()
{
    // One call covers the five lists from base to base + 4. OpenGL ignores numbers in the range
    // that have no list.
    if (displayListBase != 0)
        glDeleteLists(displayListBase, 5);
    // Must come before xyz is released: when the view points are the vertices themselves, this
    // clears the alias that would otherwise be left dangling and freed a second time.
    releaseViewPoints();
    release(xyz);
    release(vertexAttributes);
    // The table holds one separately allocated array per function, so the rows are freed before
    // the table that points to them. vertexFunctionCount must still match the table here.
    if (vertexFunctions) {
        for (int f = 0; f < vertexFunctionCount; ++f)
            free(vertexFunctions[f]);
    }
    release(vertexFunctions);
    release(vertexFunctionFlags);
    release(borderEdges);
    release(vertexFunctionMax);
    release(vertexFunctionMin);
    release(cellFunctionMax);
    release(cellFunctionMin);
    release(edgeVertices);
    release(triangleVertices);
    release(texCoords);
    release(vertexColors);
    release(viewPointIds);
    release(triangleNormals);
    release(selectedVertices);
    release(selectedNormals);
    release(colorLines);
    release(colorLineColors);
}

namespace {

// Range of one function over the finite values only: a single NaN would
// otherwise poison the whole colour map.  0..0 when nothing is finite.
void finiteRange(const double *v, int n, float &lo, float &hi)
{
    bool any = false;
    double mn = 0, mx = 0;
    // A null array skips the loop and gives 0..0, so a function whose values could not be copied
    // still gets a defined range.
    for (int i = 0; v && i < n; ++i) {
        if (!std::isfinite(v[i]))
            continue;
        // The first finite value replaces both starting zeros. Without the flag the values 3 and 5
        // would give a minimum of 0; with it, NaN, 3, -1 gives -1..3.
        if (!any || v[i] < mn)
            mn = v[i];
        if (!any || v[i] > mx)
            mx = v[i];
        any = true;
    }
    lo = float(mn);
    hi = float(mx);
}

// Coordinates beyond this are no real position: their sums and squares
// overflow the float arithmetic of the view.
const double farthestCoordinate = 1e18;

// Finite and not too far: a NaN fails the comparison, an infinity exceeds
// the limit, so one test per coordinate says both.
bool usablePoint(const _DREAL3 &p)
{
    return std::fabs(p.x) <= farthestCoordinate && std::fabs(p.y) <= farthestCoordinate &&
        std::fabs(p.z) <= farthestCoordinate;
}

}  // namespace

// Box, centre and radius of the usable vertices only: one NaN, infinite or
// absurdly far vertex would otherwise spread the box over all space, and the
// view, which scales and centres on it, would lose every other model.
void BasicClass::measureBox()
{
    // The box is kept in locals while the vertices are read: stores to the
    // members could alias the coordinates, and would be redone every vertex.
    // One scalar per axis, not arrays: the compiler keeps arrays on the stack
    // and every vertex then waits for the previous one's stores.
    const _DREAL3 *points = xyz;
    // The caller guarantees that xyz holds this many vertices and has zeroed the measures, which
    // stay zero when no vertex is usable.
    const int count = CountOfVertices;
    int used = 0;
    // Sums are kept in double so that many coordinates can be added without losing the small ones.
    // The local sz hides the helper function of that name inside this method.
    double sx = 0, sy = 0, sz = 0;
    // The first usable vertex replaces both infinities.
    const float inf = std::numeric_limits<float>::infinity();
    float lx = inf, ly = inf, lz = inf, hx = -inf, hy = -inf, hz = -inf;
    for (int i = 0; i < count; ++i) {
        const _DREAL3 &p = points[i];
        if (!usablePoint(p))
            continue;
        // The box is kept in float, while the sums and the later distances use the double
        // coordinates.
        const float x = float(p.x), y = float(p.y), z = float(p.z);
        hx = std::max(hx, x);
        hy = std::max(hy, y);
        hz = std::max(hz, z);
        lx = std::min(lx, x);
        ly = std::min(ly, y);
        lz = std::min(lz, z);
        sx += p.x;
        sy += p.y;
        sz += p.z;
        ++used;
    }
    hasBox = used > 0;
    if (!hasBox)
        return;
    const float lo[3] = {lx, ly, lz}, hi[3] = {hx, hy, hz};
    const double sum[3] = {sx, sy, sz};
    for (int k = 0; k < 3; ++k) {
        bboxMin[k] = lo[k];
        bboxMax[k] = hi[k];
        halfSize[k] = (bboxMax[k] - bboxMin[k]) * 0.5f;
        // The centre is the mean of the used vertices, not the middle of the box. For x values 0,
        // 0 and 3 it is 1, while the box runs from 0 to 3 with half size 1.5, and the radius
        // measured from the mean is 2.
        center[k] = float(sum[k] / used);
    }
    // The largest squared distance is the same whatever the order the
    // vertices are taken in (all are finite and none below zero), so four
    // running maxima share them, each waiting only on its own.
    const double mx = center[0], my = center[1], mz = center[2];
    // An unusable vertex yields 0, which cannot raise a maximum, so it drops out here just as it
    // did from the box.
    auto far2Of = [&](int i) {
        const _DREAL3 &p = points[i];
        if (!usablePoint(p))
            return 0.0;
        const double dx = p.x - mx, dy = p.y - my, dz = p.z - mz;
        return dx * dx + dy * dy + dz * dz;
    };
    double f0 = 0, f1 = 0, f2 = 0, f3 = 0;
    int i = 0;
    // Takes whole groups of four; the loop after it puts the remainder into f0. With 10 vertices,
    // this one covers 0 to 7 and the next one 8 and 9.
    for (; i + 4 <= count; i += 4) {
        f0 = std::max(f0, far2Of(i));
        f1 = std::max(f1, far2Of(i + 1));
        f2 = std::max(f2, far2Of(i + 2));
        f3 = std::max(f3, far2Of(i + 3));
    }
    for (; i < count; ++i)
        f0 = std::max(f0, far2Of(i));
    radius = float(std::sqrt(std::max(std::max(f0, f1), std::max(f2, f3))));
}

int BasicClass::computeSize()
{
    try {
        // Everything is zeroed before the early return, so a zone that has lost its vertices does
        // not keep the measures of its former ones. Function ranges are not touched on that path.
        for (int k = 0; k < 3; ++k)
            bboxMin[k] = bboxMax[k] = halfSize[k] = center[k] = 0;
        radius = extent = 0;
        hasBox = false;
        // A zone with no vertices (an empty extraction) keeps zero measures.
        if (CountOfVertices <= 0 || !xyz)
            return 0;
        measureBox();

        if (vertexFunctions && vertexFunctionCount > 0) {
            release(vertexFunctionMin);
            release(vertexFunctionMax);
            // Both ranges are allocated anew because vertexFunctionCount may have changed since
            // the last call. They cover all vertices, including those whose position is left out
            // of the box.
            vertexFunctionMin = static_cast<float *>(malloc(sz(vertexFunctionCount) * sizeof(float)));
            vertexFunctionMax = static_cast<float *>(malloc(sz(vertexFunctionCount) * sizeof(float)));
            if (!vertexFunctionMin || !vertexFunctionMax)
                throw errNoMemory;
            for (int f = 0; f < vertexFunctionCount; ++f)
                finiteRange(vertexFunctions[f], CountOfVertices, vertexFunctionMin[f], vertexFunctionMax[f]);
        }

        // The extent is the distance from the origin to the middle of the box plus the box
        // diagonal, which bounds the distance from the origin to any point in the box. A box from
        // (0,0,0) to (2,0,0) gives 1 + 2 = 3. Without a box the loop does not run and the extent
        // is 0.
        double c2 = 0, d2 = 0;
        for (int k = 0; k < 3 && hasBox; ++k) {
            const double c = (double(bboxMin[k]) + bboxMax[k]) / 2;
            const double d = double(bboxMax[k]) - bboxMin[k];
            c2 += c * c;
            d2 += d * d;
        }
        extent = float(std::sqrt(c2) + std::sqrt(d2));
        return 0;
    } catch (errors e) {
        // The value of the thrown code becomes the result, so callers can tell lack of memory from
        // the general failure 1 below.
        qDebug() << "Error in function: computeSize";
        return e;
    } catch (...) {
        qDebug() << "Error in function: computeSize";
        return 1;
    }
}

// Copies colours, measures, ranges and display switches, but no geometry. The list base and zone
// colour of the target stay its own, so two zones never come to share lists through this call.
void BasicClass::copyHeaderTo(BasicClass *t) const
{
    // Pointers to members let one loop copy the same field from this zone to the target. A new
    // colour member has to be added to this table to be copied.
    ColorRGBA BasicClass::*const colours[] = {
        &BasicClass::pointColor,     &BasicClass::edgeColor,       &BasicClass::frontColor,
        &BasicClass::backColor,      &BasicClass::singleColor,     &BasicClass::overrideColor,
        &BasicClass::borderEdgeColor, &BasicClass::selectionColor, &BasicClass::colorLineColor,
    };
    for (auto c : colours)
        t->*c = this->*c;
    for (int k = 0; k < 3; ++k) {
        t->bboxMin[k] = bboxMin[k];
        t->bboxMax[k] = bboxMax[k];
        t->halfSize[k] = halfSize[k];
        t->center[k] = center[k];
    }
    t->radius = radius;
    t->extent = extent;
    t->hasBox = hasBox;
    t->vertexFunctionCount = vertexFunctionCount;
    t->cellFunctionCount = cellFunctionCount;
    // Ranges are copied only where they exist: a count alone says nothing.
    copyArray(t->vertexFunctionMin, vertexFunctionMin, sz(vertexFunctionCount));
    copyArray(t->vertexFunctionMax, vertexFunctionMax, sz(vertexFunctionCount));
    copyArray(t->cellFunctionMin, cellFunctionMin, sz(cellFunctionCount));
    copyArray(t->cellFunctionMax, cellFunctionMax, sz(cellFunctionCount));
    t->massSelect = massSelect;
    t->zoneId = zoneId;
    std::memcpy(static_cast<void *>(&t->viewState), &viewState, sizeof viewState);
    t->name = name;
}

// The target must be another zone, since each of its arrays is released before the source is read.
// Its selected triangles and display lists are left as they were, so the lists have to be rebuilt
// before the copy shows its new data.
void BasicClass::copyTo(BasicClass *t) const
{
    copyHeaderTo(t);
    const std::size_t nv = sz(CountOfVertices);
    // The target's vertices are about to be replaced.
    t->releaseViewPoints();
    // A count is taken over only when its array was really copied. If memory runs out, the target
    // has fewer parts, not counts that point past its arrays.
    t->CountOfVertices = copyArray(t->xyz, xyz, nv) ? CountOfVertices : 0;

    if (t->vertexFunctions) {
        for (int f = 0; f < t->vertexFunctionCount; ++f)
            free(t->vertexFunctions[f]);
        release(t->vertexFunctions);
    }
    if (vertexFunctionCount > 0 && vertexFunctions && t->xyz) {
        // calloc makes each row null at first, so a row whose copy fails is still safe to free and
        // is skipped by finiteRange.
        t->vertexFunctions = static_cast<double **>(calloc(sz(vertexFunctionCount), sizeof(double *)));
        for (int f = 0; t->vertexFunctions && f < vertexFunctionCount; ++f)
            copyArray(t->vertexFunctions[f], vertexFunctions[f], nv);
    }
    copyArray(t->vertexFunctionFlags, vertexFunctionFlags, sz(vertexFunctionCount));
    t->attributeCount = copyArray(t->vertexAttributes, vertexAttributes, nv * sz(attributeCount)) ? attributeCount : 0;
    t->edgeVertexCount = copyArray(t->edgeVertices, edgeVertices, 3 * sz(edgeVertexCount)) ? edgeVertexCount : 0;
    t->borderEdgeIndexCount =
        copyArray(t->borderEdges, borderEdges, sz(borderEdgeIndexCount)) ? borderEdgeIndexCount : 0;

    const std::size_t nt = sz(triangleVertexCount);
    t->triangleVertexCount = copyArray(t->triangleVertices, triangleVertices, 3 * nt) ? triangleVertexCount : 0;
    // Normals, texture coordinates and colours are sized by the triangles that arrived in the
    // target. If the triangles failed, this is 0 and the copies below just release the old arrays.
    const std::size_t ntCopied = sz(t->triangleVertexCount);
    copyArray(t->triangleNormals, triangleNormals, 3 * ntCopied);
    copyArray(t->texCoords, texCoords, ntCopied);
    copyArray(t->vertexColors, vertexColors, 4 * ntCopied);

    const std::size_t nl = sz(colorLineVertexCount);
    const bool lines = copyArray(t->colorLines, colorLines, 3 * nl);
    // Passing null as the source releases the target's old colours when there are no lines for
    // them to belong to.
    copyArray(t->colorLineColors, lines ? colorLineColors : nullptr, 4 * nl);
    t->colorLineVertexCount = lines ? colorLineVertexCount : 0;

    const std::size_t np = sz(viewPointCount);
    // The target gets an array of its own even when the source shares its vertices;
    // releaseViewPoints above has already cleared the target's shared flag.
    const bool viewed = copyArray(t->viewPoints, viewPoints, 3 * np);
    copyArray(t->viewPointIds, viewed ? viewPointIds : nullptr, np);
    t->viewPointCount = viewed ? viewPointCount : 0;
}

namespace {

// Enables a client array for the list being compiled and remembers to turn
// it off again, so no state leaks into later drawing.
class ClientArrays
{
public:
    // Has room for four arrays and does not check the limit. The fullest use, in drawFaceArrays,
    // enables three: vertices, normals, and either texture coordinates or colours.
    void enable(GLenum array)
    {
        glEnableClientState(array);
        enabled[count++] = array;
    }
    ~ClientArrays()
    {
        while (count > 0)
            glDisableClientState(enabled[--count]);
    }

private:
    GLenum enabled[4] = {};
    int count = 0;
};

}  // namespace

void BasicClass::buildDisplayLists(int functionIndex, const double *points, int pointCount, bool coloredLines)
{
    // Base 0 was never assigned: its lists belong to nobody (or to the first
    // model) and must not be touched.
    if (displayListBase == 0)
        return;
    const GLuint base = displayListBase;
    // All five go first, so a part that is switched off or empty now has no list left over from
    // before. Calling a list that does not exist does nothing in OpenGL.
    glDeleteLists(base, 5);
    // Must precede the test of edgeVertices below, because a zone may put off building its edges
    // until this call.
    if (viewState.edgeMode != edgeNone)
        ensureEdges();
    glEnableClientState(GL_VERTEX_ARRAY);

    if (viewState.showPoints && points && pointCount > 0) {
        glNewList(base, GL_COMPILE);
        // Pointer calls run at once even while a list is being compiled, and glDrawArrays copies
        // the vertices into the list. The points array may therefore be freed after the build.
        glVertexPointer(3, GL_DOUBLE, 0, points);
        glDrawArrays(GL_POINTS, 0, pointCount);
        glEndList();
    }
    if (edgeVertices && edgeVertexCount > 0 && viewState.edgeMode != edgeNone) {
        glNewList(base + 1, GL_COMPILE);
        glVertexPointer(3, GL_FLOAT, 0, edgeVertices);
        glDrawArrays(GL_LINES, 0, edgeVertexCount);
        glEndList();
    }
    if (triangleVertices && triangleVertexCount > 0) {
        if (viewState.showColorLines && colorLines && colorLineVertexCount > 0) {
            ClientArrays arrays;
            // The colour array has to be enabled before the draw call is compiled, since only then
            // do the vertex colours go into the list. The helper turns it off at the end of this
            // block.
            if (coloredLines && colorLineColors) {
                arrays.enable(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, 0, colorLineColors);
            }
            glNewList(base + 4, GL_COMPILE);
            glVertexPointer(3, GL_FLOAT, 0, colorLines);
            glDrawArrays(GL_LINES, 0, colorLineVertexCount);
            glEndList();
        }
        // Per-vertex arrays only when the zone has them: grids and zones
        // without functions or materials leave them null.
        faceArrays = FaceArrays::plain;
        // An override colour wins over function and material display, so the faces then need no
        // per-vertex colour data.
        if (!overrideColor.hasRgb()) {
            if (viewState.faceMode == faceFunction && functionIndex >= 0 && texCoords)
                faceArrays = FaceArrays::texture;
            else if (viewState.faceMode == faceMaterial && vertexColors)
                faceArrays = FaceArrays::colours;
        }
        // An empty list is enough, as drawFaceArrays only asks glIsList whether the number exists.
        // Deleting it stops the faces from being drawn even while their arrays remain.
        glNewList(base + 2, GL_COMPILE);
        glEndList();
    }
    if (selectedVertices && selectedVertexCount > 0) {
        ClientArrays arrays;
        if (selectedNormals) {
            arrays.enable(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, selectedNormals);
        }
        glNewList(base + 3, GL_COMPILE);
        glVertexPointer(3, GL_FLOAT, 0, selectedVertices);
        glDrawArrays(GL_TRIANGLES, 0, selectedVertexCount);
        glEndList();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BasicClass::draw(ColorScale *scale, int functionIndex, const ViewSettings *settings)
{
    const ViewSettings fallback;
    const ViewSettings &s = settings ? *settings : fallback;
    const GLuint base = displayListBase;
    glEnable(GL_AUTO_NORMAL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes filled faces slightly back in depth, so that edges and points lying in the same plane
    // are not hidden by them in patches.
    glPolygonOffset(1, 2);
    glLineWidth(1);

    if (viewState.faceMode != faceNone && triangleVertexCount > 0 && base != 0)
        drawFaces(scale, functionIndex);

    if (selectedVertexCount > 0 && base != 0) {
        // The selected triangles coincide with faces of the zone. Drawn without the offset they
        // end up nearer than the shifted faces and pass the depth test.
        glDisable(GL_POLYGON_OFFSET_FILL);
        material(GL_FRONT_AND_BACK, selectionColor);
        glCallList(base + 3);
        glEnable(GL_POLYGON_OFFSET_FILL);
    }
    if (viewState.showPoints && base != 0) {
        material(GL_FRONT_AND_BACK, pointColor);
        glPointSize(s.pointThickness);
        glCallList(base);
    }
    if (edgeVertexCount > 0 && viewState.edgeMode != edgeNone && base != 0) {
        material(GL_FRONT_AND_BACK, edgeColor);
        glLineWidth(s.lineThickness);
        glCallList(base + 1);
    }
    // Drawn from xyz by index at each draw, without a list, so this part works with a list base of
    // 0 too. The count is of indices, two per edge.
    if (borderEdges && borderEdgeIndexCount > 0 && xyz) {
        glLineWidth(s.boundLineThickness);
        material(GL_FRONT_AND_BACK, borderEdgeColor);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_DOUBLE, 0, xyz);
        glDrawElements(GL_LINES, borderEdgeIndexCount, GL_UNSIGNED_INT, borderEdges);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (viewState.showColorLines && base != 0) {
        if (s.func_isolines) {
            // The lines show their own vertex colours.
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_1D);
            glDisable(GL_BLEND);
        } else {
            material(GL_FRONT_AND_BACK, colorLineColor);
        }
        glLineWidth(s.isoline_width);
        glCallList(base + 4);
        glLineWidth(1);
    }
}

void BasicClass::drawFaces(ColorScale *scale, int functionIndex)
{
    bool texture = false, colorMaterial = false;
    if (overrideColor.hasRgb()) {
        material(GL_FRONT_AND_BACK, overrideColor);
    } else {
        switch (viewState.faceMode) {
        case faceSurface:
            material(GL_FRONT, frontColor);
            material(GL_BACK, backColor);
            break;
        case faceHidden:
            material(GL_FRONT_AND_BACK, singleColor);
            break;
        case faceMaterial:
            // Lets the colour array drive the material while lighting is on. It is disabled after
            // the faces, because otherwise the current colour would override the materials set for
            // edges and points.
            glEnable(GL_COLOR_MATERIAL);
            colorMaterial = true;
            break;
        case faceFunction:
            if (functionIndex >= 0 && scale) {
                glEnable(GL_TEXTURE_1D);
                scale->bind();
                texture = true;
            }
            break;
        case faceNormal:
        case faceIso:
        case faceIntersect:
            material(GL_FRONT_AND_BACK, frontColor);
            break;
        default:
            break;
        }
    }
    if (viewState.transparent) {
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Each fragment passes whatever its depth, so faces behind others are blended in as well
        // and the triangles need no sorting.
        glDepthFunc(GL_ALWAYS);
    } else {
        glDepthFunc(GL_LESS);
    }
    glEnable(GL_LIGHTING);
    drawFaceArrays();
    if (texture)
        glDisable(GL_TEXTURE_1D);
    if (colorMaterial)
        glDisable(GL_COLOR_MATERIAL);
    glDepthMask(GL_TRUE);
    if (viewState.transparent) {
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
    }
}

// The triangles with the per-vertex arrays chosen when list +2 was made, as
// long as it exists (see basicclass.h).  Like a list, this leaves the
// current normal, colour and texture coordinate as they were.
void BasicClass::drawFaceArrays() const
{
    if (!triangleVertices || triangleVertexCount <= 0 || !glIsList(displayListBase + 2))
        return;
    // Turns the arrays off when the method returns. An array left enabled would be read by the
    // next draw call, possibly past its end or after it was freed.
    ClientArrays arrays;
    arrays.enable(GL_VERTEX_ARRAY);
    // The choice was made at build time, but the array may have been released since, so the
    // pointer is tested again before OpenGL gets it.
    if (faceArrays == FaceArrays::texture && texCoords) {
        arrays.enable(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(1, GL_FLOAT, 0, texCoords);
    } else if (faceArrays == FaceArrays::colours && vertexColors) {
        arrays.enable(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, vertexColors);
    }
    if (triangleNormals) {
        arrays.enable(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, triangleNormals);
    }
    glVertexPointer(3, GL_FLOAT, 0, triangleVertices);
    glDrawArrays(GL_TRIANGLES, 0, triangleVertexCount);
}

void BasicClass::setAlpha(double opacity)
{
    // Only the face colours take the opacity here. Points and edges get the front alpha later, if
    // applyColors copies frontColor to them.
    frontColor.a = backColor.a = singleColor.a = overrideColor.a = float(opacity);
}

void BasicClass::applyColors(const ColorSettings *colors, QString filePath)
{
    if (!colors)
        return;
    // Surface files bring their own front and back colours.
    if (!filePath.contains(QLatin1String(".surf"))) {
        // parseColor writes three floats, so the alpha set by setAlpha survives a change of
        // colours.
        parseColor(colors->frontFaces, frontColor.data());
        parseColor(colors->backFaces, backColor.data());
    }
    parseColor(colors->boundaryEdges, borderEdgeColor.data());
    // Has to follow the block above so that points and edges follow the new front colour. For a
    // surface file they take the colour the zone already has. The alpha is copied too.
    pointColor = frontColor;
    edgeColor = frontColor;
    parseColor(colors->selection, selectionColor.data());
    parseColor(colors->isolines, colorLineColor.data());
}

void BasicClass::clearSelectedTriangles()
{
    // The list holds its own copy of the triangles, so freeing the arrays alone would leave it
    // behind.
    if (displayListBase != 0)
        glDeleteLists(displayListBase + 3, 1);
    release(selectedVertices);
    release(selectedNormals);
    selectedVertexCount = 0;
}

// Compares the values after rounding to float, so values that differ only beyond float precision
// count as equal. When there are more than three that are not all equal, only the first and last
// entries of the order carry meaning.
int rankValues(int *order, const double *values, int count)
{
    if (count <= 0)
        return 0;
    std::fill(order, order + count, 0);
    float mn = float(values[0]), mx = float(values[0]);
    for (int j = 0; j < count; ++j) {
        const float v = float(values[j]);
        if (v < mn) {
            mn = v;
            order[0] = j;
        }
        if (v > mx) {
            mx = v;
            order[count - 1] = j;
        }
    }
    // The two indices coincide only when no value stood out from the first, as with three equal
    // values. The plain order 0, 1, 2 then still names each index once.
    if (order[0] == order[count - 1]) {
        for (int k = 0; k < count; ++k)
            order[k] = k;
    } else if (count == 3) {
        // The indices 0, 1 and 2 add up to 3, so the missing one is what remains. For the values
        // 5, 2, 9 the smallest is at 1 and the largest at 2, which leaves 3 - 1 - 2 = 0.
        order[1] = 3 - order[0] - order[2];
    }
    return 0;
}

double minValue(const double *values, int count)
{
    if (!values || count <= 0)
        return 0;
    // Returns 0 for missing data above, so a caller cannot tell that case from a true minimum of
    // 0.
    return *std::min_element(values, values + count);
}

double maxValue(const double *values, int count)
{
    if (!values || count <= 0)
        return 0;
    return *std::max_element(values, values + count);
}

void parseColor(QString color, float out[3])
{
    // Each channel is two hex digits after the leading sign: "#FF8000" gives 1, 128/255 (about
    // 0.502) and 0. Digits that are missing or not hexadecimal make toInt return 0, so that
    // channel becomes 0.
    for (int k = 0; k < 3; ++k)
        out[k] = color.mid(1 + 2 * k, 2).toInt(nullptr, 16) / 255.0f;
}
