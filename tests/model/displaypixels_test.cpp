// The rendered frame of a small model, pinned pixel for pixel: faces, edges
// and points, coloured by a vertex function, a cell function and materials,
// flat and smooth, opaque and transparent.  Any change to how the display
// arrays are handed to OpenGL must leave every one of these frames as it is.

#include "model_fixtures.h"

#include "common/glcontext.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/colorscale.h"
#include "model/viewsettings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using modeltest::copyOf;

// A wavy 9 x 9 vertex sheet: quadrilaterals in the lower half, triangle
// pairs in the upper half, a vertex function, two cell functions and three
// materials.
MeshClass *wavyPatch()
{
    // Nine nodes a side give 81 vertices and 8 x 8 = 64 squares. Rows 0 to 3 become 32
    // quadrilaterals, rows 4 to 7 become 64 triangles, so a frame exercises both cell codes.
    const int n = 9;
    auto *m = new MeshClass;
    std::vector<_DREAL3> points;
    std::vector<double> values;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            points.push_back({double(i), double(j), 0.8 * std::sin(i * 0.9) * std::cos(j * 0.7)});
            values.push_back(i * j + 0.5 * i);
        }
    std::vector<int> quads, triangles, quadMaterials, triangleMaterials;
    std::vector<double> quadValues, triangleValues;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // Corners in order around the square, as a quadrilateral needs them: square (0, 0)
            // gives 0, 1, 10, 9. Both triangles of a pair start at a and share the diagonal a-c.
            const int a = i + j * n, b = a + 1, c = b + n, d = a + n;
            if (j < n / 2) {
                quads.insert(quads.end(), {a, b, c, d});
                quadMaterials.push_back((i + j) % 3);
                // Two numbers go in for each cell, c0 and then c1, because the mesh declares two
                // cell functions. The values must be pushed in the same order as the cells
                // themselves.
                quadValues.insert(quadValues.end(), {double(i), double(j)});
            } else {
                triangles.insert(triangles.end(), {a, b, c, a, c, d});
                triangleMaterials.insert(triangleMaterials.end(), {i % 3, (i + 1) % 3});
                // The two halves of a square differ by 0.5 in the first function and agree in the
                // second.
                triangleValues.insert(triangleValues.end(), {double(i), double(j), double(i) + 0.5, double(j)});
            }
        }
    m->CountOfVertices = int(points.size());
    m->xyz = copyOf(points);
    m->vertexFunctionCount = 1;
    m->vertexFunctions = static_cast<double **>(calloc(1, sizeof(double *)));
    m->vertexFunctions[0] = copyOf(values);
    m->vertexFunctionFlags = static_cast<char *>(calloc(1, 1));
    m->cellFunctionCount = 2;
    // These tables are indexed by cell code, which for codes 3 and 4 is the number of corners.
    // calloc leaves the entries of the other codes null.
    m->cellVertices = static_cast<int **>(calloc(MeshClass::codeCount, sizeof(int *)));
    m->cellMaterials = static_cast<int **>(calloc(MeshClass::codeCount, sizeof(int *)));
    m->cellFunctions = static_cast<double **>(calloc(MeshClass::codeCount, sizeof(double *)));
    // Counted by materials, which come one to a cell; the index list would give three times as
    // many.
    m->cellCount[3] = int(triangleMaterials.size());
    m->cellVertices[3] = copyOf(triangles);
    m->cellMaterials[3] = copyOf(triangleMaterials);
    m->cellFunctions[3] = copyOf(triangleValues);
    m->cellCount[4] = int(quadMaterials.size());
    m->cellVertices[4] = copyOf(quads);
    m->cellMaterials[4] = copyOf(quadMaterials);
    m->cellFunctions[4] = copyOf(quadValues);
    return m;
}

// One row of the parameter table: the display modes put on the model, and the hash its frame must
// then have.
struct Frame {
    const char *name;
    int faceMode;
    int edgeMode;
    bool points;
    bool smooth;
    int functionKind;
    int function;
    bool transparent;
    uint64_t hash;  // FNV-1a of the RGBA bytes of the frame
};

// GoogleTest finds this function by its argument type and prints the row's name in messages
// instead of a dump of its bytes.
void PrintTo(const Frame &f, std::ostream *os)
{
    *os << f.name;
}

// Each byte is mixed in before the multiplication, so the order of bytes counts. The unsigned
// product wraps at 64 bits by definition. Changing either constant would invalidate every recorded
// hash.
uint64_t fnv(const QImage &image)
{
    uint64_t h = 1469598103934665603ull;
    const uchar *p = image.constBits();
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class DisplayPixels : public ::testing::TestWithParam<Frame>
{
};

TEST_P(DisplayPixels, FrameIsUnchanged)
{
    const Frame &f = GetParam();
    const int size = 96;
    orvix::test::gl(size);
    ColorScale scale;
    scale.build(0.8f, false);
    scale.upload();
    ViewSettings settings;
    settings.pointThickness = 3;
    settings.lineThickness = 1;

    ModelClass model;
    // Needs the current OpenGL context; it reserves five consecutive list names and returns the
    // first.
    model.displayListBase = glGenLists(5);
    model.meshes = {wavyPatch()};
    model.vertexFunctionNames = QStringList{QStringLiteral("v")};
    model.cellFunctionNames = QStringList{QStringLiteral("c0"), QStringLiteral("c1")};
    model.functionKind = f.functionKind;
    model.currentFunction = f.function;
    model.shadeType = f.smooth;
    model.setFaceMode(f.faceMode);
    model.setEdgeMode(f.edgeMode);
    model.setShowPoints(f.points);
    model.setTransparency(f.transparent, 0.6);
    // Bright lines and points, so that the normal they are lit with shows.
    model.meshes[0]->edgeColor = {1, 0.9f, 0.2f, 1};
    model.meshes[0]->pointColor = {0.9f, 0.9f, 0.9f, 1};
    // Modes, transparency and the line and point colours are all set by now, ahead of the lists
    // that are built from them.
    ASSERT_EQ(0, model.prepareData());
    model.rebuildColoring = true;
    model.buildDisplayLists();

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Nine units over 96 pixels leave half a unit, about 5 pixels, free around the sheet. The
    // depth range easily holds heights within 0.8 of zero.
    glOrtho(-0.5, 8.5, -0.5, 8.5, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The last component 0 makes this a direction rather than a place. OpenGL transforms it by the
    // modelview matrix current at the call, hence the identity loaded before.
    const float light[4] = {0.3f, 0.4f, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    model.draw(&scale, false, &settings);
    glFinish();
    const QImage frame = orvix::test::readPixels(size, size);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // GL_LESS is OpenGL's initial depth comparison, put back along with the switches.
    glDepthFunc(GL_LESS);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    // An array left enabled would be read by a later draw call that never set its pointer.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    // The frame shows something besides the background.
    int lit = 0;
    // Pixel (0, 0) lies in the free margin, so it serves as the background colour.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            lit += frame.pixel(x, y) != frame.pixel(0, 0);
    // More than 1152 of the 9216 pixels must differ, so a blank frame fails even if its hash had
    // been recorded.
    EXPECT_GT(lit, size * size / 8);
    char recorded[32];
    // Written in the form the table uses, so a failure shows the new value ready to compare.
    std::snprintf(recorded, sizeof recorded, "0x%016llx", static_cast<unsigned long long>(fnv(frame)));
    EXPECT_EQ(f.hash, fnv(frame)) << "frame hash now " << recorded;
}

// Hashes recorded from the frames the display lists gave.
const Frame frames[] = {
    {"flat_surface_colours", faceSurface, edgeNone, false, false, funcNone, 0, false, 0x69a98c6086659fefull},
    {"smooth_surface_with_edges", faceSurface, edgeSurface, false, true, funcNone, 0, false, 0x4eeec21bcfb2af2bull},
    {"vertex_function_edges_points", faceFunction, edgeSurface, true, false, funcVertex, 0, false, 0xfe35711fc8b53af9ull},
    {"cell_function_smooth", faceFunction, edgeNone, true, true, funcCell, 1, false, 0x39c406c155bde647ull},
    {"materials_with_edges", faceMaterial, edgeSurface, false, false, funcNone, 0, false, 0x1ebc680bf19f2b7bull},
    {"materials_transparent", faceMaterial, edgeNone, true, false, funcNone, 0, true, 0x7d572936c03ce331ull},
    {"hidden_single_colour", faceHidden, edgeSurface, true, false, funcNone, 0, false, 0x478fa2ebd8e8fb87ull},
    {"points_and_edges_only", faceNone, edgeSurface, true, false, funcNone, 0, false, 0x18ea4c54c8762e87ull},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, DisplayPixels, ::testing::ValuesIn(frames),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
