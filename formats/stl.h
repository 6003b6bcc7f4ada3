#pragma once
// One STL facet in either form.  The corners are the vertices at positions
// a, b, c of the mesh's vertex-index array for `code`; the facet's normal is
// its own unit normal by the corner order, (0, 0, 0) for a facet without area.

class MeshClass;
struct _DREAL3;

namespace orvix::formats {
class ByteSink;
}

void writeStlFacetText(orvix::formats::ByteSink &stream, const MeshClass *mesh, int code, int a, int b, int c);
void writeStlFacetBinary(orvix::formats::ByteSink &stream, const MeshClass *mesh, int code, int a, int b, int c);

namespace orvix::formats {

// The same facets from three corners, for zones without a vertex-index
// table (the quads of structured grids).
void writeStlCornersText(ByteSink &stream, const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c);
void writeStlCornersBinary(ByteSink &stream, const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c);

}  // namespace orvix::formats
