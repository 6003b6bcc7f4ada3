#include "model/transform.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <qopengl.h>

#include "model/vecmath.h"

namespace {

void setIdentity(float m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

}  // namespace

Transform::Transform()
{
    reset();
}

void Transform::reset()
{
    setIdentity(matrix);
    setIdentity(linearPart);
    setIdentity(rotationPart);
    scale = 1;
}

void Transform::moveX(float d) { matrix[12] += d; }
void Transform::moveY(float d) { matrix[13] += d; }
void Transform::moveZ(float d) { matrix[14] += d; }

void Transform::scaleBy(float f)
{
    scale *= f;
    // Rows 0-2 of every column, the translation included.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            matrix[c * 4 + r] *= f;
}

float Transform::translationLength() const
{
    return std::sqrt(matrix[12] * matrix[12] + matrix[13] * matrix[13] + matrix[14] * matrix[14]);
}

void Transform::updateLinearPart()
{
    std::memcpy(linearPart, matrix, 12 * sizeof(float));
    linearPart[12] = linearPart[13] = linearPart[14] = 0;
    linearPart[15] = 1;
}

void Transform::updateRotationPart()
{
    for (int i = 0; i < 12; ++i)
        rotationPart[i] = matrix[i] / scale;
    rotationPart[12] = rotationPart[13] = rotationPart[14] = 0;
    rotationPart[15] = 1;
}

void Transform::rotateX(float a) { rotateMatrixX(matrix, a); }
void Transform::rotateY(float a) { rotateMatrixY(matrix, a); }
void Transform::rotateZ(float a) { rotateMatrixZ(matrix, a); }

Transform *Transform::clone() const
{
    return new Transform(*this);
}

ClipPlane::ClipPlane()
    // Edits typed into the intersection panel are meant to move the plane,
    // so they are accepted unless someone turns this off.
    : points(nullptr), count(0), acceptEdits(true), point{0, 0, 0}, normal{1, 0, 0}, transform(new Transform)
{
}

ClipPlane::~ClipPlane()
{
    free(points);
    delete transform;
}

ClipPlane *ClipPlane::clone() const
{
    ClipPlane *p = new ClipPlane;
    if (count > 0 && points) {
        p->points = static_cast<float *>(malloc(sizeof(float) * 3 * count));
        if (p->points) {
            std::memcpy(p->points, points, sizeof(float) * 3 * count);
            p->count = count;
        }
    }
    p->acceptEdits = acceptEdits;
    p->point = point;
    p->normal = normal;
    delete p->transform;
    p->transform = transform->clone();
    return p;
}

void ClipPlane::setMatrix(const Transform &t)
{
    *transform = t;
}

namespace {

// A cut point of the plane with the box and the box faces it lies on
// (-1 for none).  Faces: 0 z=lo, 1 y=lo, 2 x=lo, 3 z=hi, 4 y=hi, 5 x=hi.
struct CutPoint
{
    double p[3];
    int faces[3];
};

// A corner of the grown box: which bound it takes on each axis (0 lo, 1 hi)
// and the faces it lies on, in the order that decides the edge triples.
struct Corner
{
    int bound[3];
    int faces[3];
};

const Corner corners[8] = {
    {{0, 1, 1}, {3, 4, 2}}, {{1, 1, 1}, {3, 4, 5}}, {{1, 0, 1}, {3, 1, 5}}, {{0, 0, 1}, {3, 1, 2}},
    {{0, 1, 0}, {0, 4, 2}}, {{1, 1, 0}, {0, 4, 5}}, {{1, 0, 0}, {0, 1, 5}}, {{0, 0, 0}, {0, 1, 2}},
};

const int boxEdges[12][2] = {
    {1, 0}, {2, 1}, {3, 2}, {0, 3}, {5, 4}, {6, 5}, {7, 6}, {4, 7}, {4, 0}, {5, 1}, {6, 2}, {7, 3},
};

// Corners and edges together cannot give more points than this, whatever
// rounding does between the corner and the edge tests.
const int maxCutPoints = 8 + 12;

// -1 marks "no face" and never links two points.
bool shareFace(const CutPoint &a, const CutPoint &b)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a.faces[i] >= 0 && a.faces[i] == b.faces[j])
                return true;
    return false;
}

bool containsFace(const int faces[3], int f)
{
    return faces[0] == f || faces[1] == f || faces[2] == f;
}

struct Cutter
{
    float lo[3], hi[3];
    double point[3], normal[3];
    CutPoint cuts[maxCutPoints];
    bool onPlane[8] = {};
    int count = 0;

    void cornerCoords(int c, double out[3]) const
    {
        for (int k = 0; k < 3; ++k)
            out[k] = corners[c].bound[k] ? hi[k] : lo[k];
    }

    void addCorners()
    {
        for (int c = 0; c < 8; ++c) {
            double q[3];
            cornerCoords(c, q);
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += (q[k] - point[k]) * normal[k];
            if (std::fabs(s) < 1e-7) {
                onPlane[c] = true;
                CutPoint &cp = cuts[count++];
                std::memcpy(cp.p, q, sizeof q);
                std::memcpy(cp.faces, corners[c].faces, sizeof cp.faces);
            }
        }
    }

    // An edge that ends in a corner already taken would give that corner a
    // second time (or a point a rounding step away), so it gives none.
    void addEdge(int a, int b)
    {
        if (onPlane[a] || onPlane[b])
            return;
        double A[3], B[3];
        cornerCoords(a, A);
        cornerCoords(b, B);
        const float pt[3] = {float(point[0]), float(point[1]), float(point[2])};
        const float nm[3] = {float(normal[0]), float(normal[1]), float(normal[2])};
        float sA = 0, sB = 0;
        for (int k = 0; k < 3; ++k) {
            sA += (float(A[k]) - pt[k]) * nm[k];
            sB += (float(B[k]) - pt[k]) * nm[k];
        }
        if (!(sA * sB < 0))
            return;
        const int k = A[0] != B[0] ? 0 : (A[1] != B[1] ? 1 : 2);
        const int u = (k + 2) % 3, v = (k + 1) % 3;
        CutPoint &cp = cuts[count++];
        std::memcpy(cp.p, B, sizeof B);
        cp.p[k] = pt[k] - ((float(B[u]) - pt[u]) * nm[u] + (float(B[v]) - pt[v]) * nm[v]) / nm[k];
        int n = 0;
        for (int f : corners[b].faces)
            if (containsFace(corners[a].faces, f))
                cp.faces[n++] = f;
        while (n < 3)
            cp.faces[n++] = -1;
    }

    // Four corners on the plane share one face, which must not link them
    // diagonally: drop it from all four.
    void unlinkCommonFace()
    {
        if (count != 4)
            return;
        for (int slot = 0; slot < 3; ++slot) {
            const int f = cuts[0].faces[slot];
            int n = 0;
            for (int i = 1; i < 4; ++i)
                for (int s = 0; s < 3; ++s)
                    n += cuts[i].faces[s] == f;
            if (n != 3 || f < 0)
                continue;
            for (int i = 1; i < 4; ++i)
                for (int &g : cuts[i].faces)
                    if (g == f)
                        g = -1;
            cuts[0].faces[slot] = -1;
        }
    }
};

bool usableNormal(const _DREAL3 &n)
{
    const bool finite = std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z);
    return finite && (n.x != 0 || n.y != 0 || n.z != 0);
}

}  // namespace

void ClipPlane::buildPolygon(const float min[3], const float max[3])
{
    free(points);
    points = nullptr;
    count = 0;
    // A zero normal puts every corner on the "plane": there is no section.
    if (!usableNormal(normal))
        return;

    Cutter cut;
    for (int k = 0; k < 3; ++k) {
        const float g = std::fabs(max[k] - min[k]) * 0.1f;
        cut.lo[k] = min[k] - g;
        cut.hi[k] = max[k] + g;
    }
    const double pt[3] = {point.x, point.y, point.z};
    const double nm[3] = {normal.x, normal.y, normal.z};
    std::memcpy(cut.point, pt, sizeof pt);
    std::memcpy(cut.normal, nm, sizeof nm);
    cut.addCorners();
    for (const auto &e : boxEdges)
        cut.addEdge(e[0], e[1]);
    if (cut.count == 0)
        return;
    cut.unlinkCommonFace();

    points = static_cast<float *>(calloc(size_t(cut.count) * 3, sizeof(float)));
    if (!points)
        return;
    bool placed[maxCutPoints] = {true};
    int order[maxCutPoints] = {0};
    int n = 1;
    int current = 0;
    // Chain by shared faces; a pass that places nothing ends the chain so a
    // degenerate section cannot loop for ever.
    for (bool progress = true; n < cut.count && progress;) {
        progress = false;
        for (int j = 1; j < cut.count; ++j) {
            if (placed[j] || !shareFace(cut.cuts[current], cut.cuts[j]))
                continue;
            placed[j] = true;
            order[n++] = j;
            current = j;
            progress = true;
        }
    }
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            points[i * 3 + k] = static_cast<float>(cut.cuts[order[i]].p[k]);
    count = n;
}

void ClipPlane::draw() const
{
    if (count <= 0 || !points)
        return;
    glBegin(GL_LINES);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        glVertex3f(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
        glVertex3f(points[next * 3], points[next * 3 + 1], points[next * 3 + 2]);
    }
    glEnd();
    glBegin(GL_TRIANGLES);
    for (int k = 1; k + 1 < count; ++k)
        for (int v : {0, k, k + 1})
            glVertex3f(points[v * 3], points[v * 3 + 1], points[v * 3 + 2]);
    glEnd();
}

void ClipPlane::rotateX(float a) { transform->rotateX(a); }
void ClipPlane::rotateY(float a) { transform->rotateY(a); }
void ClipPlane::rotateZ(float a) { transform->rotateZ(a); }
void ClipPlane::moveX(float d) { transform->moveX(d); }
void ClipPlane::moveY(float d) { transform->moveY(d); }
void ClipPlane::moveZ(float d) { transform->moveZ(d); }
