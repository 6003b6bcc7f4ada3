// What the model's list building colours its zones by: a mesh's function
// (by kind, over the model's range) or material colours by the face mode, a
// grid's surface or slice texture coordinates, and which points the point
// list shows.  The lists are built in the real Mesa context.

#include "model_fixtures.h"

#include "common/glcontext.h"
#include "model/colorconv.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using modeltest::addVertexFunctions;
using modeltest::copyOf;
using modeltest::squareMesh;
using modeltest::triangleMesh;

namespace {

// One cell function over the triangles (code 3) of a mesh.
void addCellFunction(MeshClass *mesh, const std::vector<double> &values)
{
    mesh->cellFunctionCount = 1;
    mesh->cellFunctions = static_cast<double **>(calloc(cellTypeCount, sizeof(double *)));
    mesh->cellFunctions[3] = copyOf(values);
}

// The mesh vertex at the position of display-triangle vertex v.
int vertexUnder(const BasicClass *zone, int v)
{
    const float *p = zone->triangleVertices + 3 * v;
    for (int i = 0; i < zone->CountOfVertices; ++i)
        if (float(zone->xyz[i].x) == p[0] && float(zone->xyz[i].y) == p[1] && float(zone->xyz[i].z) == p[2])
            return i;
    return -1;
}

// A model whose zones have list numbers in the current context.
class ModelColouring : public ::testing::Test
{
protected:
    void SetUp() override { orvix::test::gl(64); }

    void prepare()
    {
        model->displayListBase = glGenLists(5 * model->zoneCount());
        ASSERT_EQ(model->prepareData(), 0);
    }

    std::unique_ptr<ModelClass> model = std::make_unique<ModelClass>();
};

enum Colouring { byVertexFunction, byCellFunction, byMaterial, plain };

struct MeshCase
{
    const char *what;
    int faceMode;
    int kind;
    int function;
    Colouring expected;
};

// Mesh A (checked) and mesh B widen each other's ranges, so only the model's
// range gives these coordinates: vertex function 1 is the vertex number on A
// and 4 on B (range 0..4); function 0 is a decoy; the cell function is 10, 20
// on A and 30 on B (range 10..30).  A's cells have materials 2 and 5.
TEST_F(ModelColouring, MeshesColourByTheFaceModeAndTheFunctionKind)
{
    const MeshCase cases[] = {
        {"vertex function in face mode 5", faceFunction, funcVertex, 1, byVertexFunction},
        {"cell function in face mode 5", faceFunction, funcCell, 0, byCellFunction},
        {"materials in face mode 4", faceMaterial, funcVertex, 1, byMaterial},
        {"no colouring in face mode 1", faceNormal, funcVertex, 1, plain},
        {"no function of that kind in face mode 5", faceFunction, funcCell, 1, plain},
    };
    for (const MeshCase &c : cases) {
        SCOPED_TRACE(c.what);
        model = std::make_unique<ModelClass>();
        MeshClass *a = squareMesh(0, 0, 1);
        MeshClass *b = squareMesh(2, 0, 1);
        addVertexFunctions(a, {{9, 9, 9, 9}, {0, 1, 2, 3}});
        addVertexFunctions(b, {{9, 9, 9, 9}, {4, 4, 4, 4}});
        addCellFunction(a, {10, 20});
        addCellFunction(b, {30, 30});
        a->cellMaterials = static_cast<int **>(calloc(cellTypeCount, sizeof(int *)));
        a->cellMaterials[3] = copyOf(std::vector<int>{2, 5});
        model->meshes = {a, b};
        model->vertexFunctionNames = QStringList{"decoy", "f"};
        model->cellFunctionNames = QStringList{"c"};
        prepare();
        model->functionKind = c.kind;
        model->currentFunction = c.function;
        model->setFaceMode(c.faceMode);
        model->rebuildColoring = true;
        model->buildDisplayLists();

        ASSERT_EQ(a->triangleVertexCount, 6);
        EXPECT_EQ(a->texCoords != nullptr, c.expected == byVertexFunction || c.expected == byCellFunction);
        EXPECT_EQ(a->vertexColors != nullptr, c.expected == byMaterial);
        for (int v = 0; v < a->triangleVertexCount; ++v) {
            const int cell = a->triangleCells[2 * (v / 3) + 1];
            unsigned char rgba[4];
            switch (c.expected) {
            case byVertexFunction:
                EXPECT_FLOAT_EQ(a->texCoords[v], vertexUnder(a, v) / 4.0f) << v;
                break;
            case byCellFunction:
                EXPECT_FLOAT_EQ(a->texCoords[v], cell == 0 ? 0.0f : 0.5f) << v;
                break;
            case byMaterial:
                indexColor(a->cellMaterials[3][cell] + 1, 1, rgba);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(a->vertexColors[4 * v + i], rgba[i]) << v << " " << i;
                break;
            case plain:
                break;
            }
        }
        EXPECT_EQ(a->viewState.faceMode, c.faceMode) << "the model's switches reach the mesh";
    }
}

// Without rebuildColoring the meshes keep the colouring they have.
TEST_F(ModelColouring, MeshesKeepTheirColouringUnlessAskedToRebuild)
{
    MeshClass *a = squareMesh(0, 0, 1);
    addVertexFunctions(a, {{0, 1, 2, 3}});
    model->meshes = {a};
    model->vertexFunctionNames = QStringList{"f"};
    prepare();
    model->functionKind = funcVertex;
    model->setFaceMode(faceFunction);
    model->rebuildColoring = true;
    model->buildDisplayLists();
    ASSERT_NE(a->texCoords, nullptr);
    const std::vector<float> before(a->texCoords, a->texCoords + a->triangleVertexCount);
    model->rebuildColoring = false;
    model->setFaceMode(faceNormal);
    model->buildDisplayLists();
    ASSERT_NE(a->texCoords, nullptr);
    EXPECT_EQ(std::vector<float>(a->texCoords, a->texCoords + a->triangleVertexCount), before);
}

// A 2 x 2 x 2 grid with f = 1 + x + 2y + 4z (1..8) beside a mesh where f is
// -6: the grid's coordinates follow the model's range -6..8, on its surface
// while no slice is chosen and on the slice otherwise.
TEST_F(ModelColouring, GridsTextureTheirSurfaceOrTheirSlice)
{
    MeshClass *mesh = squareMesh(5, 5, 1);
    addVertexFunctions(mesh, {{-6, -6, -6, -6}});
    GridClass *grid = new GridClass();
    grid->sizeI = grid->sizeJ = grid->sizeK = 2;
    grid->CountOfVertices = 8;
    grid->xyz = static_cast<_DREAL3 *>(malloc(sizeof(_DREAL3) * 8));
    std::vector<double> f;
    for (int n = 0; n < 8; ++n) {
        grid->xyz[n] = {double(n & 1), double(n >> 1 & 1), double(n >> 2)};
        f.push_back(1 + n);
    }
    addVertexFunctions(grid, {f});
    model->meshes = {mesh};
    model->grids = {grid};
    model->vertexFunctionNames = QStringList{"f"};
    prepare();
    model->functionKind = funcVertex;
    model->setFaceMode(faceFunction);

    const auto expectScaledFunction = [&](const char *what, int triangleVertices) {
        ASSERT_EQ(grid->triangleVertexCount, triangleVertices) << what;
        ASSERT_NE(grid->texCoords, nullptr) << what;
        for (int v = 0; v < grid->triangleVertexCount; ++v) {
            const float *p = grid->triangleVertices + 3 * v;
            const float value = 1 + p[0] + 2 * p[1] + 4 * p[2];
            EXPECT_NEAR(grid->texCoords[v], (value + 6) / 14, 1e-6) << what << " vertex " << v;
        }
    };
    model->buildDisplayLists();
    expectScaledFunction("surface", 6 * 6);

    ASSERT_EQ(grid->intersectIJK(-1, -1, 1), 0);
    model->sliceK = 1;
    model->buildDisplayLists();
    expectScaledFunction("slice k = 1", 6);
}

// The points of list +0 as the feedback mode reports them, in window
// coordinates of the 64 x 64 view.
std::set<std::pair<int, int>> pointsOfTheList(GLuint list)
{
    std::vector<GLfloat> buffer(1024);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(list);
    const int used = glRenderMode(GL_RENDER);
    std::set<std::pair<int, int>> points;
    for (int i = 0; i + 2 < used; i += 3) {
        EXPECT_EQ(buffer[i], GLfloat(GL_POINT_TOKEN));
        points.insert({int(std::lround(buffer[i + 1])), int(std::lround(buffer[i + 2]))});
    }
    return points;
}

// The point list shows every vertex with drawAllPoints and otherwise the view
// points, which leave out the vertex no face uses.
TEST_F(ModelColouring, PointListShowsEveryVertexOrTheViewPoints)
{
    model->meshes = {triangleMesh({{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0, 0.5, 0}, {0.75, 0.75, 0}}, {0, 1, 2})};
    prepare();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, 64, 64);
    model->setShowPoints(true);
    model->rebuildColoring = true;
    const std::set<std::pair<int, int>> faceVertices{{16, 16}, {48, 16}, {32, 48}};
    std::set<std::pair<int, int>> everyVertex = faceVertices;
    everyVertex.insert({56, 56});
    for (bool all : {false, true}) {
        model->drawAllPoints = all;
        model->buildDisplayLists();
        EXPECT_EQ(pointsOfTheList(model->meshes[0]->displayListBase), all ? everyVertex : faceVertices) << all;
    }
}

}  // namespace
