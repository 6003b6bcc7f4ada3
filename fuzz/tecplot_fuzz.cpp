// Any data file and companion given to the Tecplot reader: the input up to
// its first zero byte is the main file, the rest its "_data." companion.
#include <cstring>

#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t *split = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t first = split ? size_t(split - data) : size;
    const QString path = orvix::fuzz::inputFile(data, first, ".dat");
    orvix::fuzz::inputFile(split ? split + 1 : data + size, split ? size - first - 1 : 0, "_data.dat");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadTecplot(path));
    return 0;
}
