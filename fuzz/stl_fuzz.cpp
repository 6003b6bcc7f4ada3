// Any bytes given to the reader of STL files in either form.
#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFile(data, size, ".stl");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadStl(path));
    return 0;
}
