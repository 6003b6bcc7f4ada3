#pragma once
// The vertex lines of the text formats that list every zone's vertices in one
// run: the meshes in list order, then the grids.

class ModelClass;
class QTextStream;

namespace orvix::formats {

// One line per vertex: `prefix`, x, " ", y, " ", z and a line feed, the
// numbers in the stream's default form.
void writeVertexLines(QTextStream &stream, const ModelClass &model, const char *prefix);

}  // namespace orvix::formats
