// Any mesh file and value file given to the Medit reader: the input up to
// its first zero byte is the ".mesh" file, the rest its ".bb" file.
#include "fuzzfile.h"
#include "meshcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFilePair(data, size, ".mesh", ".bb");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadMesh(path));
    return 0;
}
