// The depth range of a pick: it follows the view's orthographic depth, and a
// model that never had one set (or holds a value that is not a usable depth)
// still picks within the unit depth instead of with a broken projection.

#include "model_fixtures.h"

#include "common/glcontext.h"
#include "common/casename.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <limits>

using modeltest::squareMesh;

namespace {

struct DepthCase {
    const char *what;
    double z;           // depth of the square
    bool setDepth;      // false: the model keeps its own default
    double orthoDepth;
    bool hits;
};

void PrintTo(const DepthCase &c, std::ostream *os) { *os << c.what; }

class PickDepth : public ::testing::TestWithParam<DepthCase>
{
};

// Widget coordinates of a point of the unit view on a square viewport.
int toWidget(double v, int size) { return int(std::lround((v + 1) / 2 * size)); }

TEST_P(PickDepth, SquareIsHitOnlyInsideTheDepthRange)
{
    const DepthCase &c = GetParam();
    const int size = 64;
    orvix::test::gl(size);
    GLint viewport[4] = {0, 0, size, size};
    glViewport(0, 0, size, size);
    ModelClass model;
    model.meshes.append(squareMesh(-0.5, -0.5, 1, c.z));
    if (c.setDepth)
        model.orthoDepth = c.orthoDepth;
    for (int mode : {1, 2}) {
        // Mode 1 aims at the corner (0.5, 0.5), vertex 2; mode 2 inside the
        // first triangle.
        const double x = mode == 1 ? 0.5 : 0.3, y = mode == 1 ? 0.5 : -0.3;
        model.pick(toWidget(x, size), size - toWidget(y, size), mode, viewport, false, false);
        if (c.hits) {
            EXPECT_EQ(mode, model.pickMode) << c.what << ", mode " << mode;
            EXPECT_EQ(mode == 1 ? 2 : 0, model.pickElement) << c.what << ", mode " << mode;
        } else {
            EXPECT_EQ(-1, model.pickMode) << c.what << ", mode " << mode;
            EXPECT_EQ(-1, model.pickElement) << c.what << ", mode " << mode;
        }
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError()) << c.what;
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, PickDepth,
    ::testing::Values(DepthCase{"default depth, square inside it", 0.5, false, 0, true},
                      DepthCase{"default depth, square beyond it", 2.5, false, 0, false},
                      DepthCase{"default depth, square behind the eye side", -2.5, false, 0, false},
                      DepthCase{"deep view reaches the far square", 2.5, true, 3, true},
                      DepthCase{"deep view reaches the near square", -2.5, true, 3, true},
                      DepthCase{"NaN depth picks within one unit", 0.5, true, nan, true},
                      DepthCase{"NaN depth does not reach far", 2.5, true, nan, false},
                      DepthCase{"infinite depth picks within one unit", 0.5, true, inf, true},
                      DepthCase{"zero depth picks within one unit", 0.5, true, 0, true},
                      DepthCase{"negative depth picks within one unit", 0.5, true, -4, true}),
    orvix::test::NameBy<&DepthCase::what>());

}  // namespace
