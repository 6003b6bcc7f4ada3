#include "formats/vertexlines.h"

#include <QTextStream>

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace orvix::formats {

namespace {

void writeZone(QTextStream &stream, const BasicClass *zone, const char *prefix)
{
    for (int v = 0; v < zone->CountOfVertices; ++v) {
        const _DREAL3 &p = zone->xyz[v];
        stream << prefix << p.x << " " << p.y << " " << p.z << "\n";
    }
}

}  // namespace

void writeVertexLines(QTextStream &stream, const ModelClass &model, const char *prefix)
{
    for (const MeshClass *mesh : model.meshes)
        writeZone(stream, mesh, prefix);
    for (const GridClass *grid : model.grids)
        writeZone(stream, grid, prefix);
}

}  // namespace orvix::formats
