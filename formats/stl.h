#pragma once
// One STL facet in either form, from its three corners; the facet's normal
// is its own unit normal by the corner order, (0, 0, 0) for a facet without
// area.

struct _DREAL3;

namespace orvix::formats {

class ByteSink;

void writeStlCornersText(ByteSink &stream, const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c);
void writeStlCornersBinary(ByteSink &stream, const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c);

}  // namespace orvix::formats
