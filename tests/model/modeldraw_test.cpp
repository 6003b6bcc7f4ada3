// Drawing and picking of a model: the arithmetic on its own, then real
// drawing and GL_SELECT picks in the Mesa context under Xvfb.

#include "model_fixtures.h"

#include "common/glcontext.h"
#include "model/modeldraw.h"
#include "model/viewsettings.h"

#include <gtest/gtest.h>

#include <GL/glu.h>
#include <QGLWidget>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

using modeltest::squareMesh;
using modeltest::triangleMesh;

namespace {

struct TickCase {
    double e;
    double step;
};

TEST(ModelDrawMath, AxisTickStepIsARoundSpacing)
{
    const double inf = std::numeric_limits<double>::infinity();
    const TickCase cases[] = {
        {1, 0.5}, {100, 50}, {4, 1},  {7, 2},   {0.05, 0.01}, {3, 0.5},          {6, 1},
        {9.99, 2}, {10, 5},  {0, 0},  {-1, 0},  {inf, 0},     {std::nan(""), 0},
    };
    for (const TickCase &c : cases) {
        const double step = axisTickStep(c.e);
        if (c.step == 0) {
            EXPECT_EQ(step, 0) << "e = " << c.e;
        } else {
            EXPECT_NEAR(step / c.step, 1, 1e-9) << "e = " << c.e;
        }
    }
    // Extreme zooms still give a handful of ticks, never an endless loop.
    for (double e : {1e-300, 1e-30, 1e30, 1e300}) {
        const double step = axisTickStep(e);
        ASSERT_GT(step, 0) << e;
        EXPECT_GE(e / step, 1.9) << e;
        EXPECT_LE(e / step, 20.1) << e;
    }
}

struct NameCase {
    long long name;
    int zone;
    int local;
};

TEST(ModelDrawMath, PickNamesMapToZoneAndElement)
{
    const int counts[] = {10, 0, 20};
    const NameCase cases[] = {{1, 0, 0},  {10, 0, 9},  {11, 2, 0}, {15, 2, 4},
                              {30, 2, 19}, {31, -1, 0}, {0, -1, 0}, {-3, -1, 0}};
    for (const NameCase &c : cases) {
        int local = -7;
        EXPECT_EQ(locateName(c.name, counts, 3, &local), c.zone) << c.name;
        if (c.zone >= 0) {
            EXPECT_EQ(local, c.local) << c.name;
        }
    }
    int local = 0;
    const int twoMeshes[] = {10, 20};
    EXPECT_EQ(locateName(15, twoMeshes, 2, &local), 1);
    EXPECT_EQ(local, 4);
}

TEST(ModelDrawMath, NearestHitComparesDepthsUnsigned)
{
    // A depth above 2^31 is far, not negative.
    const GLuint buffer[] = {1, 0x90000000u, 0x90000000u, 7, 1, 0x10000000u, 0x20000000u, 9,
                             1, 0x10000000u, 0x10000000u, 11};
    GLuint name = 0;
    ASSERT_TRUE(nearestHit(buffer, 3, 12, &name));
    EXPECT_EQ(name, 9u) << "ties keep the earlier record";
}

TEST(ModelDrawMath, NearestHitStaysInsideTheBuffer)
{
    const GLuint twoNames[] = {2, 50, 60, 3, 4, 1, 40, 41, 5};
    GLuint name = 0;
    ASSERT_TRUE(nearestHit(twoNames, 2, 9, &name));
    EXPECT_EQ(name, 5u);
    // A record that claims more names than the buffer holds ends the walk.
    const GLuint truncated[] = {1, 10, 10, 4, 99, 5, 5};
    name = 0;
    ASSERT_TRUE(nearestHit(truncated, 2, 7, &name));
    EXPECT_EQ(name, 4u);
    EXPECT_FALSE(nearestHit(truncated, 0, 7, &name));
    const GLuint empty[] = {0, 1, 1};
    EXPECT_FALSE(nearestHit(empty, 1, 3, &name));
}

struct PassCase {
    bool swap;
    bool stereo;
    GLenum first, second;
    bool firstLeft;
};

TEST(ModelDrawMath, StereoPassOrder)
{
    const PassCase cases[] = {
        {false, true, GL_BACK_LEFT, GL_BACK_RIGHT, true},
        {true, true, GL_BACK_RIGHT, GL_BACK_LEFT, false},
        {false, false, GL_BACK, GL_BACK, true},
        {true, false, GL_BACK, GL_BACK, false},
    };
    for (const PassCase &c : cases) {
        StereoPass p[2];
        stereoPasses(c.swap, c.stereo, p);
        EXPECT_EQ(p[0].buffer, c.first);
        EXPECT_EQ(p[1].buffer, c.second);
        // In frustum mode each buffer gets the record of its own side.
        EXPECT_EQ(p[0].leftEye, c.firstLeft);
        EXPECT_EQ(p[1].leftEye, !c.firstLeft);
        // The look-at camera of the first pass is always on the left.
        EXPECT_LT(p[0].lookAtSign, 0);
        EXPECT_GT(p[1].lookAtSign, 0);
        EXPECT_FALSE(p[0].clipPlaneFirst);
        EXPECT_TRUE(p[1].clipPlaneFirst);
    }
}

TEST(ModelDrawMath, StereoFrustumOfBothEyes)
{
    ModelClass model;
    model.stereoParams[0] = 2;
    model.stereoParams[1] = 0.5;
    model.stereoParams[2] = 3;
    model.aspect = 2;
    model.fieldOfView = 90;
    model.eyeSeparation = 0.6;
    model.computeStereoFrustum();
    EXPECT_DOUBLE_EQ(model.nearPlane, 0.02);
    EXPECT_DOUBLE_EQ(model.focalLength, 7.5);
    EXPECT_DOUBLE_EQ(model.farPlane, 1500);
    const double top = 0.02;  // near x tan(45 degrees)
    const double half = 2 * top;
    const double shift = 0.02 * 0.3 / 7.5;
    EXPECT_NEAR(model.leftEye.left, shift - half, 1e-12);
    EXPECT_NEAR(model.leftEye.right, shift + half, 1e-12);
    EXPECT_NEAR(model.leftEye.bottom, -top, 1e-12);
    EXPECT_NEAR(model.leftEye.top, top, 1e-12);
    EXPECT_FLOAT_EQ(model.leftEye.shift, 0.3f);
    EXPECT_NEAR(model.rightEye.left, -half - shift, 1e-12);
    EXPECT_NEAR(model.rightEye.right, half - shift, 1e-12);
    EXPECT_FLOAT_EQ(model.rightEye.shift, -0.3f);
}

}  // namespace

namespace {

// A real context with an orthographic projection matching the one the pick
// uses for the viewport (w x h inside a widget of `widget` pixels).
class ModelGl : public ::testing::Test
{
protected:
    GLint viewport[4] = {0, 0, 64, 64};

    void useViewport(int widget, int w, int h)
    {
        orvix::test::gl(widget);
        viewport[2] = w;
        viewport[3] = h;
        glViewport(0, 0, w, h);
        const double a = h > w ? 1 : double(w) / h, b = h > w ? double(h) / w : 1;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-a, a, -b, b, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDrawBuffer(GL_BACK);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void SetUp() override { useViewport(64, 64, 64); }

    // Widget coordinates (y from the top) of a model point under the
    // projection above.
    void project(double x, double y, int &wx, int &wy) const
    {
        const double w = viewport[2], h = viewport[3];
        const double a = h > w ? 1 : w / h, b = h > w ? h / w : 1;
        wx = int(std::lround((x / a + 1) / 2 * w));
        wy = int(h - std::lround((y / b + 1) / 2 * h));
    }
};

TEST_F(ModelGl, RenderedFacesReachTheFrameBuffer)
{
    ModelClass model;
    model.displayListBase = 200;
    model.meshes.append(squareMesh(-0.5, -0.5, 1));
    model.meshes[0]->displayListBase = 200;
    model.buildDisplayLists();
    ViewSettings settings;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    model.draw(nullptr, false, &settings);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    const QImage image = orvix::test::readPixels(64, 64);
    const QColor inside = image.pixelColor(32, 32), outside = image.pixelColor(4, 4);
    EXPECT_GT(inside.blue(), 100);
    EXPECT_GT(inside.blue(), inside.red() + 50);
    EXPECT_EQ(outside.blue(), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The mono draw leaves the matrices it drew with for the rubber band.
    EXPECT_EQ(model.savedViewport[2], 64);
    EXPECT_DOUBLE_EQ(model.savedModelview[0], 1);
}

TEST_F(ModelGl, PicksAVertexAndATriangleOfAMesh)
{
    ModelClass model;
    model.meshes.append(squareMesh(-0.5, -0.5, 1));
    int x = 0, y = 0;
    project(0.5, 0.5, x, y);
    model.pick(x, y, 1, viewport, false, false);
    EXPECT_EQ(model.pickMode, 1);
    EXPECT_EQ(model.pickZoneKind, 1);
    EXPECT_EQ(model.pickZone, 0);
    EXPECT_EQ(model.pickElement, 2);

    struct {
        double x, y;
        int triangle;
    } faces[] = {{0.3, -0.3, 0}, {-0.3, 0.3, 1}};
    for (const auto &f : faces) {
        project(f.x, f.y, x, y);
        model.pick(x, y, 2, viewport, false, false);
        EXPECT_EQ(model.pickMode, 2);
        EXPECT_EQ(model.pickZoneKind, 1);
        EXPECT_EQ(model.pickElement, f.triangle);
    }
    project(0.9, 0.9, x, y);
    model.pick(x, y, 2, viewport, false, false);
    EXPECT_EQ(model.pickMode, -1) << "a miss clears the pick";
    EXPECT_EQ(model.pickElement, -1);
}

TEST_F(ModelGl, PicksNodesAndCellsOfAGridBehindAMesh)
{
    ModelClass model;
    model.meshes.append(squareMesh(-0.9, -0.9, 0.3));
    GridClass *grid = modeltest::sheetGrid(3, 3, -0.2, -0.2, 0.5);
    ASSERT_EQ(grid->prepare(), 0);
    model.grids.append(grid);
    int x = 0, y = 0;
    project(0.3, 0.8, x, y);  // node (1, 2)
    model.pick(x, y, 1, viewport, false, false);
    EXPECT_EQ(model.pickZoneKind, 2);
    EXPECT_EQ(model.pickZone, 0);
    EXPECT_EQ(model.pickElement, grid->nodeIndex(1, 2, 0));

    project(0.6, 0.1, x, y);  // inside cell (1, 0)
    model.pick(x, y, 2, viewport, false, false);
    ASSERT_EQ(model.pickMode, 2);
    EXPECT_EQ(model.pickZoneKind, 2);
    int i = -1, j = -1, k = -1;
    grid->cellOfFace(i, j, k, model.pickElement, -1, -1, -1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(model.pickInfo(), "; IJK=(1;0;0)");

    project(-0.8, -0.8, x, y);
    model.pick(x, y, 2, viewport, false, false);
    EXPECT_EQ(model.pickZoneKind, 1);
}

TEST_F(ModelGl, NearerSurfaceWinsAcrossTheSignBitOfDepth)
{
    // Window depth 0.8 (far mesh, listed first) is above 2^31 in the
    // selection buffer, 0.3 (near mesh) below it.
    ModelClass model;
    model.meshes.append(squareMesh(-0.5, -0.5, 1, -0.6));
    model.meshes.append(squareMesh(-0.5, -0.5, 1, 0.4));
    int x = 0, y = 0;
    project(0.2, -0.2, x, y);
    model.pick(x, y, 2, viewport, false, false);
    EXPECT_EQ(model.pickZone, 1);
    project(0.5, 0.5, x, y);
    model.pick(x, y, 1, viewport, false, false);
    EXPECT_EQ(model.pickZone, 1);
    EXPECT_EQ(model.pickElement, 2);
}

TEST_F(ModelGl, MassSelectionTogglesThePickedCell)
{
    ModelClass model;
    model.meshes.append(squareMesh(-0.5, -0.5, 1));
    model.setMassSelect(true);
    int x = 0, y = 0;
    project(-0.3, 0.3, x, y);
    model.pick(x, y, 2, viewport, false, false);
    MeshClass *mesh = model.meshes[0];
    ASSERT_NE(mesh->selectedCells, nullptr);
    ASSERT_NE(mesh->selectedCells[3], nullptr);
    EXPECT_EQ(mesh->selectedCells[3][1], 1);
    EXPECT_EQ(mesh->selectedCells[3][0], 0);
    model.pick(x, y, 2, viewport, false, true);
    EXPECT_EQ(mesh->selectedCells[3][1], 0);
    model.setMassSelect(false);
    model.pick(x, y, 2, viewport, false, false);
    EXPECT_EQ(mesh->selectedCells[3][1], 0) << "without mass selection a pick selects nothing";
}

TEST_F(ModelGl, NonSquareViewportsPickThePointUnderTheCursor)
{
    struct {
        int w, h;
    } shapes[] = {{96, 32}, {32, 96}};
    for (const auto &s : shapes) {
        useViewport(96, s.w, s.h);
        const double a = s.h > s.w ? 1 : double(s.w) / s.h, b = s.h > s.w ? double(s.h) / s.w : 1;
        // The target near a corner of the view, and a decoy where a square
        // projection would have put the target.
        const double tx = 0.75 * a, ty = 0.75 * b;
        ModelClass model;
        model.meshes.append(triangleMesh({{tx, ty, 0}, {0.75, 0.75, 0}}, {}));
        int x = 0, y = 0;
        project(tx, ty, x, y);
        model.pick(x, y, 1, viewport, false, false);
        EXPECT_EQ(model.pickElement, 0) << s.w << "x" << s.h;
        project(0.75, 0.75, x, y);
        model.pick(x, y, 1, viewport, false, false);
        EXPECT_EQ(model.pickElement, 1) << s.w << "x" << s.h;
    }
}

TEST_F(ModelGl, CrowdedPickRegionOverflowsAndIsRetried)
{
    // More hits than the first selection buffer holds records for; the
    // nearest point is deep inside the list.
    const int n = 20000, nearest = 12345;
    std::vector<_DREAL3> points(n, _DREAL3{0, 0, 0});
    points[nearest].z = 0.5;
    ModelClass model;
    model.meshes.append(triangleMesh(points, {}));
    int x = 0, y = 0;
    project(0, 0, x, y);
    model.pick(x, y, 1, viewport, false, false);
    EXPECT_EQ(model.pickMode, 1);
    EXPECT_EQ(model.pickZoneKind, 1);
    EXPECT_EQ(model.pickElement, nearest);
}

TEST_F(ModelGl, RulerTakesOnlyAPointPickAsItsOtherEnd)
{
    ModelClass model;
    model.meshes.append(squareMesh(-0.5, -0.5, 1));
    int x = 0, y = 0;
    project(-0.3, 0.3, x, y);
    model.pick(x, y, 2, viewport, false, false);
    ASSERT_EQ(model.pickMode, 2);
    project(0.5, 0.5, x, y);
    model.pick(x, y, 1, viewport, true, false);
    EXPECT_EQ(model.secondMode, -1) << "a triangle index is no ruler end";
    EXPECT_EQ(model.secondElement, -1);
    project(-0.5, -0.5, x, y);
    model.pick(x, y, 1, viewport, true, false);
    EXPECT_EQ(model.secondZoneKind, 1);
    EXPECT_EQ(model.secondZone, 0);
    EXPECT_EQ(model.secondElement, 2);
    EXPECT_EQ(model.secondMode, 1);
    EXPECT_EQ(model.pickElement, 0);

    // Both points and the ruler between them are drawn in the selection colour.
    useViewport(64, 64, 64);
    ViewSettings settings;
    model.viewState.faceMode = faceNone;
    model.selectionColor = {1, 1, 1, 1};
    glEnable(GL_LIGHTING);
    model.draw(nullptr, false, &settings);
    glDisable(GL_LIGHTING);
    const QImage image = orvix::test::readPixels(64, 64);
    int mx = 0, my = 0;
    project(0, 0, mx, my);
    EXPECT_GT(image.pixelColor(mx, my).red(), 0) << "the ruler crosses the middle";
}

TEST_F(ModelGl, StalePicksAreIgnoredWhenDrawnOrDescribed)
{
    struct {
        int mode, kind, zone, element;
    } stale[] = {{2, 1, 0, 99}, {2, 1, 3, 0}, {2, 2, 0, 0}, {1, 1, 0, 99},
                 {1, 2, 1, 0},  {2, 1, 0, -5}, {1, 1, -1, 0}};
    ViewSettings settings;
    for (const auto &s : stale) {
        ModelClass model;
        model.meshes.append(squareMesh(-0.5, -0.5, 1));
        model.pickMode = s.mode;
        model.pickZoneKind = model.secondZoneKind = s.kind;
        model.pickZone = model.secondZone = s.zone;
        model.pickElement = model.secondElement = s.element;
        model.draw(nullptr, false, &settings);
        EXPECT_EQ(model.pickInfo(), QString());
        EXPECT_EQ(model.pickedMaterial(), -1);
        model.selectGridNeighbours(2);
    }
}

TEST_F(ModelGl, StereoDrawingEndsOnTheOrdinaryBackBuffer)
{
    ViewSettings settings;
    for (bool orthographic : {true, false})
        for (bool swap : {false, true}) {
            useViewport(64, 64, 64);
            ModelClass model;
            model.meshes.append(squareMesh(-0.5, -0.5, 1));
            model.orthographic = orthographic;
            model.swapEyes = swap;
            model.viewExtent = 1;
            model.viewHalfWidth = 1;
            model.viewState.showIn3D = true;
            model.viewState.showBoundingBox = true;
            model.computeStereoFrustum();
            model.displayListBase = model.meshes[0]->displayListBase = 400;
            model.buildDisplayLists();
            model.draw(nullptr, true, &settings);
            GLint buffer = 0;
            glGetIntegerv(GL_DRAW_BUFFER, &buffer);
            EXPECT_EQ(buffer, GL_BACK);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << orthographic << swap;
            // Without a stereo visual the eyes share the back buffer, and the
            // model still shows in the middle of the view.
            EXPECT_GT(orvix::test::readPixels(64, 64).pixelColor(32, 32).blue(), 0)
                << orthographic << swap;
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
        }
}

namespace {

// A model of one square with its display lists built, coloured r, g, b.
std::unique_ptr<ModelClass> squareModel(double x0, double y0, double size, double z, int listBase, int r, int g,
                                        int b)
{
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(squareMesh(x0, y0, size, z));
    model->setColor(r, g, b);
    model->displayListBase = model->meshes[0]->displayListBase = listBase;
    model->buildDisplayLists();
    return model;
}

// Perspective stereo as the view sets it up: the eye 10 units in front of
// the model (cameraZ), a 50 degree frustum of a square view.
void perspectiveStereo(ModelClass &model)
{
    model.viewState.showIn3D = true;
    model.orthographic = false;
    model.computeStereoFrustum();
}

bool near(const QColor &c, int r, int g, int b)
{
    return std::abs(c.red() - r) < 60 && std::abs(c.green() - g) < 60 && std::abs(c.blue() - b) < 60;
}

}  // namespace

TEST_F(ModelGl, StereoModelsKeepTheViewsProjectionAndTheDepthOfTheScene)
{
    // The view's own projection: the orthographic one of the fixture.
    GLfloat viewProjection[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, viewProjection);
    ViewSettings settings;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // A mono model in the lower left corner drawn before the stereo ones, a
    // skin in stereo with a tumour inside it (behind its front face), and a
    // mono model in the upper right corner drawn after them.
    auto before = squareModel(-0.95, -0.95, 0.4, 0.5, 500, 0, 255, 0);
    auto skin = squareModel(-2, -2, 4, 0, 510, 0, 0, 255);
    auto tumour = squareModel(-1, -1, 2, -0.5, 520, 255, 0, 0);
    auto later = squareModel(0.55, 0.55, 0.4, 0, 530, 255, 255, 0);
    perspectiveStereo(*skin);
    perspectiveStereo(*tumour);
    before->draw(nullptr, false, &settings);
    skin->draw(nullptr, false, &settings);
    tumour->draw(nullptr, false, &settings);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    later->draw(nullptr, false, &settings);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], viewProjection[i]) << "projection entry " << i;

    const QImage image = orvix::test::readPixels(64, 64);
    int x = 0, y = 0;
    project(-0.75, -0.75, x, y);
    EXPECT_TRUE(near(image.pixelColor(x, y), 0, 255, 0)) << "the model drawn before stays";
    GLfloat depth = 1;
    glReadPixels(x, 63 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_LT(depth, 1) << "and so does its depth";
    const QColor centre = image.pixelColor(32, 32);
    EXPECT_GT(centre.blue(), 100) << "the skin hides the tumour";
    EXPECT_LT(centre.red(), 60);
    project(0.75, 0.75, x, y);
    EXPECT_TRUE(near(image.pixelColor(x, y), 255, 255, 0)) << "the later model is drawn with the view's projection";
}

TEST_F(ModelGl, PickInfoNamesTheCellItsMaterialAndValue)
{
    // Thirteen prisms with materials and three cell functions, of which the
    // model names only two: values are strided by the mesh's own count.
    MeshClass *mesh = new MeshClass();
    mesh->CountOfVertices = 6;
    mesh->xyz = static_cast<_DREAL3 *>(calloc(6, sizeof(_DREAL3)));
    mesh->cellVertices = static_cast<int **>(calloc(cellTypeCount, sizeof(int *)));
    mesh->cellMaterials = static_cast<int **>(calloc(cellTypeCount, sizeof(int *)));
    mesh->cellFunctions = static_cast<double **>(calloc(cellTypeCount, sizeof(double *)));
    mesh->cellCount[104] = 13;
    mesh->cellVertices[104] = static_cast<int *>(calloc(13 * 6, sizeof(int)));
    mesh->cellMaterials[104] = static_cast<int *>(calloc(13, sizeof(int)));
    mesh->cellMaterials[104][12] = 3;
    mesh->cellFunctionCount = 3;
    mesh->cellFunctions[104] = static_cast<double *>(calloc(13 * 3, sizeof(double)));
    mesh->cellFunctions[104][12 * 3 + 1] = 2.5;
    mesh->triangleVertexCount = 3;
    mesh->triangleVertices = static_cast<float *>(calloc(9, sizeof(float)));
    mesh->triangleCells = static_cast<int *>(malloc(2 * sizeof(int)));
    mesh->triangleCells[0] = 104;
    mesh->triangleCells[1] = 12;
    ModelClass model;
    model.meshes.append(mesh);
    model.pickMode = 2;
    model.pickZoneKind = 1;
    model.pickZone = 0;
    model.pickElement = 0;
    EXPECT_EQ(model.pickInfo(), "; Triangleprizm # 12; Material # 3");
    EXPECT_EQ(model.pickedMaterial(), 3);
    model.cellFunctionNames = QStringList{"p", "q"};
    model.functionKind = funcCell;
    model.currentFunction = 1;
    model.viewState.faceMode = faceFunction;
    EXPECT_EQ(model.pickInfo(), "; Triangleprizm # 12; Material # 3; q = 2.5");
    model.currentFunction = 2;  // named by no one
    EXPECT_EQ(model.pickInfo(), "; Triangleprizm # 12; Material # 3");

    model.meshes.append(squareMesh(-0.5, -0.5, 1));
    model.pickZone = 1;
    model.pickElement = 1;
    EXPECT_EQ(model.pickInfo(), "; Mesh #1; 3-gon # 1");
    EXPECT_EQ(model.pickedMaterial(), -1) << "a mesh without materials";
}

TEST_F(ModelGl, AxesWithTicksAtEveryZoom)
{
    // Labels and ticks are drawn only for a model the view shows; at a zoom of
    // 0 or infinity there is no tick spacing and the drawing must still end.
    // The model never calls into its view: it only tests that it has one and
    // writes the labels with the widget whose context is current, so the
    // test's GL widget stands in for the view.
    useViewport(64, 64, 64);
    ModelClass model;
    model.glWidget = reinterpret_cast<GLWidget *>(orvix::test::gl(64));
    model.viewState.showAxes = true;
    model.axisColor = {1, 1, 1, 1};
    const float inf = std::numeric_limits<float>::infinity();
    for (float scale : {1.0f, 0.01f, 100.0f, 0.0f, inf, 1e-30f, 1e30f, -2.0f}) {
        model.transform->reset();
        model.transform->scale = scale;
        glEnable(GL_LIGHTING);
        model.drawAxes();
        glDisable(GL_LIGHTING);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // At scale 1 the x axis crosses the view along its middle row.
    useViewport(64, 64, 64);
    model.transform->reset();
    glEnable(GL_LIGHTING);
    model.drawAxes();
    glDisable(GL_LIGHTING);
    const QImage image = orvix::test::readPixels(64, 64);
    EXPECT_GT(std::max(image.pixelColor(10, 31).red(), image.pixelColor(10, 32).red()), 0);
}

struct AxisColourCase {
    const char *what;
    float background[4];
    ColorRGBA axis;
    int r, g, b;  // what lines and labels come out in
};

TEST_F(ModelGl, AxisLinesAndLabelsStandOutFromTheBackground)
{
    const AxisColourCase cases[] = {
        {"white on the default black", {0, 0, 0, 1}, {1, 1, 1, 1}, 255, 255, 255},
        {"red on black", {0, 0, 0, 1}, {1, 0, 0, 1}, 255, 0, 0},
        {"white on white", {1, 1, 1, 1}, {1, 1, 1, 1}, 0, 0, 0},
        {"dark grey on black", {0, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 1}, 255, 255, 255},
    };
    ModelClass model;
    model.glWidget = reinterpret_cast<GLWidget *>(orvix::test::gl(64));
    model.viewState.showAxes = true;
    for (const AxisColourCase &c : cases) {
        useViewport(64, 64, 64);
        glClearColor(c.background[0], c.background[1], c.background[2], c.background[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model.axisColor = c.axis;
        model.transform->reset();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        model.drawAxes();
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
        const QImage image = orvix::test::readPixels(64, 64);
        // The x axis runs along the middle row.
        const QColor line = image.pixelColor(10, 31).lightness() != image.pixelColor(10, 0).lightness()
                                ? image.pixelColor(10, 31)
                                : image.pixelColor(10, 32);
        EXPECT_TRUE(near(line, c.r, c.g, c.b)) << c.what << ": line " << line.name().toStdString();
        // "Z" stands where the z axis meets the eye, in the middle, and runs
        // right and up from there, clear of the axes and their tick points.
        int label = 0;
        for (int y = 18; y < 29; ++y)
            for (int x = 36; x < 46; ++x)
                label += near(image.pixelColor(x, y), c.r, c.g, c.b) ? 1 : 0;
        EXPECT_GE(label, 4) << c.what << ": label pixels";
    }
}

TEST_F(ModelGl, DepthSnapshotPutsBackTheDepthAndNoColour)
{
    glEnable(GL_DEPTH_TEST);
    auto far = squareModel(-1, -1, 2, -0.5, 540, 0, 0, 255);
    auto nearer = squareModel(-0.5, -0.5, 1, 0.5, 550, 255, 0, 0);
    ViewSettings settings;
    far->draw(nullptr, false, &settings);
    const DepthSnapshot snapshot;
    nearer->draw(nullptr, false, &settings);
    const QImage drawn = orvix::test::readPixels(64, 64);
    snapshot.restore();
    GLfloat depth = 0;
    glReadPixels(32, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.75, 0.01) << "the far square's depth is back";
    EXPECT_EQ(orvix::test::readPixels(64, 64), drawn) << "colours are untouched";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint func = 0, matrixMode = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(func, GL_LESS);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
}

}  // namespace
