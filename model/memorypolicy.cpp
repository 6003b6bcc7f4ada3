#include "model/memorypolicy.h"

#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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

void prefaultPages(void *start, std::size_t bytes)
{
    // The advice takes whole pages only.
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t into = reinterpret_cast<uintptr_t>(start) % page;
    const std::size_t skip = into ? page - into : 0;
    if (bytes >= skip + page)
        ::madvise(static_cast<char *>(start) + skip, (bytes - skip) / page * page, MADV_POPULATE_WRITE);
}
