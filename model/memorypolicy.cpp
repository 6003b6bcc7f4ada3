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

void populatePages(void *start, std::size_t bytes, int advice)
{
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(start) + page - 1) & ~(page - 1);
    const uintptr_t last = (uintptr_t(start) + bytes) & ~(page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, advice);
}

void prefault(void *start, std::size_t bytes)
{
    populatePages(start, bytes, MADV_POPULATE_WRITE);
}
