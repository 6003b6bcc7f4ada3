#pragma once
// Pieces the benchmark programs share to build their inputs.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvix::bench {

// A malloc'd copy (at least one entry) that the zone's own free releases.
template <typename T>
T *copyOut(const std::vector<T> &v)
{
    T *p = static_cast<T *>(std::malloc(std::max<size_t>(v.size(), 1) * sizeof(T)));
    std::memcpy(p, v.data(), v.size() * sizeof(T));
    return p;
}

}  // namespace orvix::bench
