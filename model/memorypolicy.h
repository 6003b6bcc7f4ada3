#pragma once
// How the program's heap treats the large arrays of meshes and their display
// data.

#include <cstddef>

// Freed memory up to this much is kept for the next arrays.
constexpr std::size_t keptFreeMemory = std::size_t(1) << 30;

// Large arrays come from the heap instead of a mapping of their own, so
// that freed ones stay with the process.  A cut or an isosurface made again
// (the plane dragged, the value changed) then fills pages an earlier result
// used instead of faulting in fresh ones, which costs about as much as the
// whole pass.  The price: after a result is dropped the resident size stays
// where its peak was until the memory is used again or given back
// (returnFreeMemoryAbove).  Call once, before the first allocation of any
// size; false when the C library refused.
bool keepFreedMemory();

// Gives the free pages of the heap back to the system when more than
// `limit` bytes lie free, as after a large model is closed.
void returnFreeMemoryAbove(std::size_t limit = keptFreeMemory);

// Faults in, in one go, the whole pages of a large array that is about to
// be filled whole: one call instead of a fault per page as the writes reach
// them.  Where the kernel cannot populate (before Linux 5.14) the pages fault
// in as before.
void prefaultPages(void *start, std::size_t bytes);

// Arrays from this size on are worth prefaulting when made anew; smaller
// ones likely lie in pages the heap already holds, where the call costs more
// than it saves.
constexpr std::size_t largeArrayBytes = std::size_t(1) << 20;
