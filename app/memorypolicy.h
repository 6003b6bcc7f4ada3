#pragma once
// How the program's heap treats the large arrays of meshes and their display
// data.

#include <cstddef>

// Freed memory up to this much is kept mapped for the next arrays.
constexpr std::size_t keptFreeMemory = std::size_t(1) << 30;

// Large arrays come from the heap instead of a mapping of their own, and up
// to keptFreeMemory of freed memory stays with the process.  A cut or an
// isosurface made again (the plane dragged, the value changed) then fills
// pages the previous result used instead of faulting in fresh ones, which
// costs about as much as the whole pass.  The price: after a result is
// dropped the resident size stays where its peak was, until the memory is
// used again or more than keptFreeMemory lies free.  Call once, before the
// first allocation of any size; false when the C library refused.
bool keepFreedMemory();
