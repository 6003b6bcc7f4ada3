#include "app/memorypolicy.h"

#include <malloc.h>

bool keepFreedMemory()
{
    // A mapping per array would be returned to the system at every free and
    // faulted in again page by page at the next allocation; the heap keeps
    // its pages.  The trim threshold bounds what stays when nothing reuses it.
    return mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, int(keptFreeMemory)) == 1;
}
