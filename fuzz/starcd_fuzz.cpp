// Any pair of files given to the StarCD reader: the input up to its first
// zero byte is the vertex file, the rest the cell file.
#include <cstring>

#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t *split = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t first = split ? size_t(split - data) : size;
    const QString path = orvix::fuzz::inputFile(data, first, ".vrt");
    orvix::fuzz::inputFile(split ? split + 1 : data + size, split ? size - first - 1 : 0, ".cel");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadStarCD(path));
    return 0;
}
