#include "model/types.h"

#include <cstring>

void ViewState::reset()
{
    // Zeroing the padding too keeps byte-for-byte copies and comparisons
    // meaningful.
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    opacity = 1.0;
    for (int &v : ijkState)
        v = -1;
}
