// Any pair of files given to the StarCD reader: the input up to its first
// zero byte is the vertex file, the rest the cell file.
#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFilePair(data, size, ".vrt", ".cel");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadStarCD(path));
    return 0;
}
