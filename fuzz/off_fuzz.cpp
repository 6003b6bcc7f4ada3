// Any text given to the OFF reader: it must return a code, and a mesh it
// accepts must hold only cells whose corners name its vertices.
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
    if (result == 0 && (model.meshes.size() != 1 || model.meshes.first()->checkCells()))
        std::abort();
    return 0;
}
