// Any text given to the scene-list reader: it must end and return a code.
#include <QStringList>

#include <cstdlib>

#include "fuzzfile.h"
#include "model/modelclass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = orvix::fuzz::inputFile(data, size, ".hx");
    ModelClass model;
    QStringList names;
    const int result = model.loadHx(path, names);
    if (result != 0 && result != 1)
        std::abort();
    for (const QString &name : names)
        if (name.isEmpty())
            std::abort();
    return 0;
}
