// Counts whose product or byte size wraps around in 32 bits: a reader that
// multiplies in int sees a tiny or zero size, accepts the file and then
// reads or writes far past what it allocated. Each file below must be
// refused with a code and leave no zone behind.
#include "common/casename.h"
#include "formats/fileio.h"

#include <cctype>
#include <string>

using namespace orvix::test::io;

namespace {

// One file and its label. The name also becomes the test's name through NameBy, and gtest requires
// unique names within a suite, so no two cases may share one.
struct WrapCase {
    const char *what;
    const char *name;
    QByteArray bytes;
};

// Ends right after DATASET, so each case continues with its dataset kind. Both heads must stay
// above the cases table, which is built from them when the program starts, in order of definition.
const QByteArray vtkHead = "# vtk DataFile Version 3.0\nt\nASCII\nDATASET ";
const QByteArray tecplotHead = "VARIABLES = \"x\" \"y\" \"z\"\n";

// 85899346 facets of 50 bytes are 4294967300 bytes, which wraps to 4: the
// file is exactly 84 + 4 bytes long.
QByteArray wrappingBinaryStl()
{
    // Binary STL opens with 80 free bytes. Filling them with b keeps the file from starting with
    // the word solid, which marks a text STL.
    QByteArray bytes(80, 'b');
    const quint32 count = 85899346u;
    // The count is stored low byte first, as binary STL requires: 85899346 is 0x051EB852 and goes
    // out as 52 B8 1E 05.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((count >> shift) & 0xff));
    // Exactly the wrapped size, so a check of the file length against 84 + 50 * count done in 32
    // bits would find a perfect match.
    bytes.append(4, '\0');
    return bytes;
}

// "Vertices n" with 12 n bytes wrapping to 8, and those 8 bytes present.
QByteArray wrappingSurf()
{
    // 357913942 is the smallest count whose 12-byte vertices pass 2^32: one fewer gives
    // 4294967292. The 8 bytes present do not even fill one vertex.
    return QByteArray("Vertices 357913942\n") + QByteArray(8, '\0');
}

// The numbers are picked so that 32-bit arithmetic gives a plausible small value. 65536 * 65536, 8
// * 536870912 and 4 * 1073741824 all become 0, and 3 * 1431655766 becomes 2. Counts past the int
// range cut down to what the file really holds: 4294967299 to its 3 vertices, 4294967297 to its 1
// face. A new case should keep this property, since otherwise the file is refused for lack of data
// even by a reader that wraps.
const WrapCase cases[] = {
    {"vtk structured points of 2^32 nodes", "sp.vtk",
     vtkHead + "STRUCTURED_POINTS\nDIMENSIONS 65536 65536 1\nORIGIN 0 0 0\nSPACING 1 1 1\n"},
    {"vtk structured grid of 2^32 nodes and no points", "sg.vtk",
     vtkHead + "STRUCTURED_GRID\nDIMENSIONS 65536 65536 1\nPOINTS 0 float\n"},
    {"vtk rectilinear grid of 2^32 nodes", "rg.vtk",
     vtkHead + "RECTILINEAR_GRID\nDIMENSIONS 65536 65536 1\nX_COORDINATES 1 float\n0\n"
               "Y_COORDINATES 1 float\n0\nZ_COORDINATES 1 float\n0\n"},
    {"vtk cell that claims 2^31-1 corners", "cell.vtk",
     vtkHead + "UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 2\n2147483647 0\n"
               "CELL_TYPES 1\n7\n"},
    {"vtk polygon list whose size wraps", "poly.vtk",
     vtkHead + "POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1073741824 4294967296\n3 0 1 2\n"},
    {"tecplot ordered zone of 2^32 nodes", "ord.dat",
     tecplotHead + "ZONE I=65536, J=65536, K=1, F=POINT\n0 0 0\n"},
    {"tecplot ordered zone of 2^33 nodes", "ord2.dat",
     tecplotHead + "ZONE I=65536, J=65536, K=2, F=BLOCK\n0 0 0\n"},
    {"tecplot triangles whose corner count wraps", "fe.dat",
     tecplotHead + "ZONE N=3, E=1431655766, F=FEPOINT, ET=TRIANGLE\n0 0 0\n1 0 0\n0 1 0\n1 2 3\n"},
    {"tecplot bricks whose corner count wraps to 0", "brick.dat",
     tecplotHead + "ZONE N=8, E=536870912, ZONETYPE=FEBRICK, DATAPACKING=POINT\n"
                   "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n1 2 3 4 5 6 7 8\n"},
    {"medit tetrahedra whose corner count wraps to 0", "tet.mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
     "Tetrahedra\n1073741824\n1 2 3 4 0\nEnd\n"},
    {"medit vertex count whose byte size wraps", "vert.mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n715827883\n0 0 0 0\nEnd\n"},
    {"off face count of 2^32 + 1", "big.off", "OFF\n3 4294967297 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
    {"ply face of 2^31-1 corners", "big.ply",
     "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
     "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
     "2147483647 0 1 2\n"},
    // Counts past the int range: read as 0 or cut to their low bits they
    // turn a corrupt header into an empty or tiny zone reported as read.
    {"off vertex count past the int range", "vbig.off", "OFF\n4294967299 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
    {"ply face count past the int range", "fbig.ply",
     "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
     "element face 4294967297\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
     "3 0 1 2\n"},
    {"medit triangle count past the int range", "tbig.mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
     "Triangles\n4294967297\n1 2 3 0\nEnd\n"},
    {"vtk point count past the int range", "pbig.vtk",
     vtkHead + "UNSTRUCTURED_GRID\nPOINTS 4294967299 float\n0 0 0 1 0 0 0 1 0\n"},
    {"vtk cell count past the int range", "cbig.vtk",
     vtkHead + "UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 4294967297 4\n3 0 1 2\n"
               "CELL_TYPES 4294967297\n5\n"},
    {"tecplot node count past the int range", "nbig.dat",
     tecplotHead + "ZONE N=4294967299, E=1, F=FEPOINT, ET=TRIANGLE\n0 0 0\n1 0 0\n0 1 0\n1 2 3\n"},
    {"surface vertex count past the int range", "vbig.surf",
     QByteArray("Vertices 4294967297\n") + QByteArray(12, '\0')},
    {"vtk structured points dimension past the int range", "dbig.vtk",
     vtkHead + "STRUCTURED_POINTS\nDIMENSIONS 4294967298 2 2\nORIGIN 0 0 0\nSPACING 1 1 1\n"},
    {"vtk structured grid dimension past the int range", "gbig.vtk",
     vtkHead + "STRUCTURED_GRID\nDIMENSIONS 4294967298 2 2\nPOINTS 0 float\n"},
    {"surface triangle count past the int range", "tbig.surf",
     QByteArray("Vertices 3\n") + QByteArray(36, '\0') + "Triangles 4294967297\n" + QByteArray(12, '\0')},
    {"tecplot size past 64 bits", "i64.dat",
     tecplotHead + "ZONE I=99999999999999999999, J=1, K=1, F=POINT\n0 0 0\n"},
    {"medit vertex count past 64 bits", "v64.mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n99999999999999999999\n0 0 0 0\nEnd\n"},
    {"ply vertex count past 64 bits", "v64.ply",
     "ply\nformat ascii 1.0\nelement vertex 99999999999999999999\nproperty float x\nproperty float y\n"
     "property float z\nelement face 0\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n"},
    // Vertex numbers past the int range must not read as vertex 0.
    {"ply corner past the int range", "ibig.ply",
     "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
     "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
     "3 0 1 4294967296\n"},
    {"vtk corner past the int range", "ibig.vtk",
     vtkHead + "UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 4294967296\n"
               "CELL_TYPES 1\n5\n"},
    {"vtk polygon corner past the int range", "pibig.vtk",
     vtkHead + "POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 4294967296\n"},
    {"tecplot corner past the int range", "ibig.dat",
     tecplotHead + "ZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n0 0 0\n1 0 0\n0 1 0\n1 2 4294967297\n"},
    {"medit corner past the int range", "ibig.mesh",
     "MeshVersionFormatted 1\nDimension 3\nVertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\n"
     "Triangles\n1\n1 2 4294967297 0\nEnd\n"},
    {"obj corner past the int range", "ibig.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4294967297\n"},
    {"binary stl whose byte size wraps", "wrap.stl", wrappingBinaryStl()},
    {"surface vertices whose byte size wraps", "wrap.surf", wrappingSurf()},
};

class OversizedNumbers : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(OversizedNumbers, AreRefusedWithACode)
{
    const WrapCase &c = GetParam();
    const Loaded l = loadBytes(QString::fromLatin1(c.name), c.bytes);
    // Any nonzero code will do, because formats may notice the same oversized number at different
    // steps: as a bad count, a bad index or missing data.
    EXPECT_NE(l.result, 0) << c.what;
    expectSound(l);
}

// Each row becomes a test of its own, so a crash or refusal can be traced to one file and a single
// case can be run by its name.
INSTANTIATE_TEST_SUITE_P(Files, OversizedNumbers, ::testing::ValuesIn(cases),
                         orvix::test::NameBy<&WrapCase::name>());

}  // namespace
