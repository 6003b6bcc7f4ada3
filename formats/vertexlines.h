#pragma once
// The vertex lines of the text formats that list every zone's vertices in one
// run: the meshes in list order, then the grids.

class ModelClass;

namespace orvix::formats {

class ByteSink;

// How exactly a file keeps its coordinates: as the floats it declares, or as
// the doubles the zones hold.
enum class Precision { single, exact };

// One line per vertex: `prefix`, x, " ", y, " ", z and a line feed, each
// number the shortest text that reads back as the value in `precision`.
void writeVertexLines(ByteSink &stream, const ModelClass &model, const char *prefix, Precision precision);

}  // namespace orvix::formats
