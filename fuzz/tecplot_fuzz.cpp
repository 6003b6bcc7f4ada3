// Any data file and companion given to the Tecplot reader: the input up to
// its first zero byte is the main file, the rest its "_data." companion.
#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFilePair(data, size, ".dat", "_data.dat");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadTecplot(path));
    return 0;
}
