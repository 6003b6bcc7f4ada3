// Any bytes given to the reader of ASCII PLY files.
#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFile(data, size, ".ply");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadPly(path));
    return 0;
}
