#pragma once
// FNV-1a, 64 bits, over raw bytes: the hash the pinned tests record their
// figures in.  Every recorded figure depends on this exact function (offset
// basis, prime, xor before multiply, bytes in memory order), so it lives
// once here; what each test folds in around it (lengths, markers for null
// arrays) stays with that test.

#include <cstddef>
#include <cstdint>

namespace orvix::test {

inline constexpr std::uint64_t fnvOffsetBasis = 1469598103934665603ull;
inline constexpr std::uint64_t fnvPrime = 1099511628211ull;

// `h` with one more byte folded in.
inline std::uint64_t fnv1a(std::uint64_t h, unsigned char byte)
{
    return (h ^ byte) * fnvPrime;
}

// `h` with `bytes` bytes from `data` folded in, in memory order; chain the
// result to hash several arrays as one.
inline std::uint64_t fnv1a(std::uint64_t h, const void *data, std::size_t bytes)
{
    const auto *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        h = fnv1a(h, p[i]);
    return h;
}

}  // namespace orvix::test
