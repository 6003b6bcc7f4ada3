// The status text's value at a picked vertex when the model names more
// vertex functions than the picked zone carries: a function the zone lacks
// shows no value and reads nothing past the zone's own arrays.
#include "app/orvix_fixture.h"

#include <QStatusBar>

#include <cstdlib>

#include "model/meshclass.h"

using namespace orvix::test;

namespace {

struct ValueCase {
    int currentFunction;
    const char *suffix;
};

class StatusValueTest : public ReadyWindowFixture, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(StatusValueTest, OnlyTheZonesOwnFunctionsShowAValue)
{
    ASSERT_EQ(load(writeTriangle(home + "/t.surf")), 0);
    ModelClass *m = view()->models.current();
    BasicClass *zone = m->meshes.at(0);
    zone->vertexFunctionCount = 1;
    zone->vertexFunctions = static_cast<double **>(malloc(sizeof(double *)));
    zone->vertexFunctions[0] = static_cast<double *>(malloc(3 * sizeof(double)));
    for (int v = 0; v < 3; ++v)
        zone->vertexFunctions[0][v] = 1.5 + v;
    // A second function named by the model (another of its zones may have it).
    m->vertexFunctionNames = QStringList{"T", "U"};
    const ValueCase c = GetParam();
    m->viewState.faceMode = 5;
    m->functionKind = 1;
    m->currentFunction = c.currentFunction;
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 2;
    view()->updateGL();
    EXPECT_EQ(window->ui.statusbar->currentMessage(),
              QString("X in [0;1]; Y in [0;1]; Z in [0;0]; Point: (0;1;0); (Zone number=0; Vertex number=2)")
                  + c.suffix);
}

INSTANTIATE_TEST_SUITE_P(Functions, StatusValueTest,
                         ::testing::Values(ValueCase{0, "; T = 3.5"}, ValueCase{1, ""}, ValueCase{2, ""}));

}  // namespace
