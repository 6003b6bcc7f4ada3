// Any bytes given to the legacy VTK reader, with cell data read both as
// materials and as cell functions (the first input byte chooses).
#include "fuzzfile.h"
#include "meshcheck.h"
#include "model/viewsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ViewSettings settings;
    settings.loadAsCellFunc = size > 0 && (data[0] & 1);
    const QString path = orvix::fuzz::inputFile(data, size, ".vtk");
    ModelClass model;
    orvix::fuzz::checkLoaded(model, model.loadVtk(path, &settings));
    return 0;
}
