// Any bytes given to the surface reader: it must return a code, and on
// success every triangle corner must name a vertex.
#include <cstdlib>

#include "formats/readerutil.h"
#include "fuzzfile.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFile(data, size, ".surf");
    ModelClass model;
    model.setName(QStringLiteral("fuzz.surf"));
    const int result = model.loadSurf(path);
    if (result < 0 || result > 8)
        std::abort();
    if (result == 0) {
        const MeshClass *mesh = model.meshes.first();
        for (int64_t i = 0; i < int64_t(mesh->cellCount[3]) * 3; ++i)
            if (mesh->cellVertices[3][i] < 0 || mesh->cellVertices[3][i] >= mesh->CountOfVertices)
                std::abort();
    }
    return 0;
}
