// Any bytes given to the reader of OBJ files.
#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFile(data, size, ".obj");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadObj(path));
    return 0;
}
