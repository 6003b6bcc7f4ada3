/*
 * Streams a model's vertices as text, zone by zone, through one helper that serves meshes and
 * grids alike.
 */
#include "formats/vertexlines.h"

#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace orvix::formats {

namespace {

NumberText coordinate(double value, Precision precision)
{
    // Narrowing comes before formatting, so 1/3 gives 0.33333334 in single and 0.3333333333333333
    // in exact.
    return precision == Precision::single ? NumberText::single(float(value)) : NumberText::exact(value);
}

void writeZone(ByteSink &stream, const BasicClass *zone, const char *prefix, Precision precision)
{
    // A zone with no vertices writes nothing, and its xyz is never read.
    for (int v = 0; v < zone->CountOfVertices; ++v) {
        const _DREAL3 &p = zone->xyz[v];
        stream << prefix << coordinate(p.x, precision) << ' ' << coordinate(p.y, precision) << ' '
               << coordinate(p.z, precision) << '\n';
    }
}

}  // namespace

void writeVertexLines(ByteSink &stream, const ModelClass &model, const char *prefix, Precision precision)
{
    // writeCellLines in vtk.cpp offsets corner numbers by this same zone order; changing it here
    // alone would attach cells to wrong vertices.
    for (const MeshClass *mesh : model.meshes)
        writeZone(stream, mesh, prefix, precision);
    for (const GridClass *grid : model.grids)
        writeZone(stream, grid, prefix, precision);
}

}  // namespace orvix::formats
