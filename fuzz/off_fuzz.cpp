// Any text given to the OFF reader: it must return a code, and a mesh it
// accepts must hold only cells whose corners name its vertices (materials
// are the model preparation's to judge).
#include <cstdlib>

#include "fuzzfile.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFile(data, size, ".off");
    ModelClass model;
    const int result = model.loadOff(path);
    if (result < 0 || result > 8)
        std::abort();
    if (result != 0)
        return 0;
    if (model.meshes.size() != 1)
        std::abort();
    const MeshClass *mesh = model.meshes.first();
    for (int code = 0; code < MeshClass::codeCount; ++code) {
        const int64_t corners = int64_t(mesh->cellCount[code]) * MeshClass::verticesPerCell(code);
        for (int64_t i = 0; i < corners; ++i)
            if (mesh->cellVertices[code][i] < 0 || mesh->cellVertices[code][i] >= mesh->CountOfVertices)
                std::abort();
    }
    return 0;
}
