// What the STL, PLY, OBJ and VTK readers build must be usable by the rest of
// the system: the model prepares it, and every function name has its values.

#include <gtest/gtest.h>

#include "common/glcontext.h"
#include "fileio.h"
#include "model/gridclass.h"
#include "model/viewsettings.h"

using namespace orvix::test::io;

TEST(ReadThenPrepare, EveryFormatGivesAPreparableModel)
{
    orvix::test::gl();  // preparing may touch display lists
    // The samples mix cell sizes on purpose. In u.vtk a tetrahedron, a triangle and a line take 5
    // + 4 + 3 = 12 numbers, as its CELLS line announces, and v has 5 points x 3 components = 15
    // values. In s.vtk, 3 x 3 points give 9 point values and 2 x 2 cells give 4.
    const struct {
        const char *name;
        QByteArray bytes;
        bool asCellFunctions;
    } files[] = {
        {"p.stl", "solid s\nfacet\nloop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid\n", false},
        {"p.ply",
         "ply\nformat ascii 1.0\nelement vertex 5\nelement face 3\nend_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n"
         "3 0 1 2\n4 0 1 2 3\n5 0 1 2 3 4\n",
         false},
        {"p.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 2 3 4\nf 1 2\n", false},
        {"u.vtk",
         "# vtk DataFile Version 3.0\nu\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 5 float\n0 0 0 1 0 0 0 1 0 0 0 1 1 1 1\n"
         "CELLS 3 12\n4 0 1 2 3\n3 1 2 4\n2 0 4\nCELL_TYPES 3\n10\n5\n3\nCELL_DATA 3\nSCALARS m int\n"
         "LOOKUP_TABLE default\n1 2 3\nPOINT_DATA 5\nSCALARS v float 3\nLOOKUP_TABLE default\n"
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n",
         true},
        {"m.vtk",
         "# vtk DataFile Version 3.0\nm\nASCII\nDATASET POLYDATA\nPOINTS 4 float\n0 0 0 1 0 0 1 1 0 0 1 0\n"
         "POLYGONS 2 8\n3 0 1 2\n3 0 2 3\nCELL_DATA 2\nSCALARS mat int\nLOOKUP_TABLE default\n4 5\n",
         false},
        {"s.vtk",
         "# vtk DataFile Version 3.0\ns\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 3 3 1\nSPACING 1 1 1\n"
         "ORIGIN 0 0 0\nCELL_DATA 4\nFIELD F 1\nheat 1 4 float\n1 2 3 4\nPOINT_DATA 9\nSCALARS t float\n"
         "LOOKUP_TABLE default\n1 2 3 4 5 6 7 8 9\n",
         true},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        // Made anew for each file so no setting carries over, and declared before the loaded model
        // so that it is destroyed after it.
        ViewSettings settings;
        settings.loadAsCellFunc = f.asCellFunctions;
        const Loaded l = loadBytes(QString::fromLatin1(f.name), f.bytes, &settings);
        // The model is used below, so a failed read ends the test here, and the files after it are
        // not tried.
        ASSERT_EQ(l.result, 0);
        for (const BasicClass *zone : l.model->allZones()) {
            // The names are held once by the model and the values by each zone, so the two counts
            // must agree in every zone.
            EXPECT_EQ(zone->vertexFunctionCount, l.model->vertexFunctionNames.size());
            EXPECT_EQ(zone->cellFunctionCount, l.model->cellFunctionNames.size());
        }
        // Comes after the counts, which therefore show what the reader left and not what preparing
        // made of it.
        EXPECT_EQ(l.model->prepareData(), 0);
    }
}
