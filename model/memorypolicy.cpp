#include "model/memorypolicy.h"

#include <malloc.h>

bool keepFreedMemory()
{
    // A mapping per array would be returned to the system at every free and
    // faulted in again page by page at the next allocation; the heap keeps
    // its pages.  The trim threshold bounds what stays at the heap's top.
    return mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, int(keptFreeMemory)) == 1;
}

void returnFreeMemoryAbove(std::size_t limit)
{
    if (mallinfo2().fordblks > limit)
        malloc_trim(0);
}
