#pragma once
// What every mesh-reader fuzz target demands of a result: one of the result
// codes, no zone after a failure, and on success only cells that name the
// zone's own vertices.

#include <cstdlib>

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace orvix::fuzz {

inline void checkLoaded(const ModelClass &model, int result)
{
    if (result < 0 || result > 8)
        std::abort();
    if (result != 0) {
        if (!model.meshes.isEmpty() || !model.grids.isEmpty())
            std::abort();
        return;
    }
    for (const MeshClass *mesh : model.meshes)
        if (mesh->checkCells())
            std::abort();
    for (const GridClass *grid : model.grids)
        if (!grid->hasValidShape())
            std::abort();
}

}  // namespace orvix::fuzz
