#pragma once
// Internal to the grid passes (isosurfaces, plane sections): finding the
// few cells of a structured zone that a surface passes through, and
// visiting them.
//
// Every node gets a class byte; a cell's corner classes ORed together tell
// whether the surface crosses it.  The nodes are read in memory order, a
// layer of constant k at a time, each once, and only the cells found are
// kept, as keys (i (J-1) + j) (K-1) + k: ascending keys are the order i
// outer, then j, then k innermost in which the passes have always made
// their vertices.  Walking the grid in that order instead would miss the
// cache on every cell, and flags for every cell would fault in a byte of
// fresh memory per cell for the few that are wanted.

#include "model/cuts.h"
#include "model/gridclass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cellscan {

constexpr std::uint64_t eachByte = 0x0101010101010101ULL;

// Eight class bytes from p as one word, and back.
inline std::uint64_t word(const unsigned char *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline void storeWord(unsigned char *p, std::uint64_t w) { std::memcpy(p, &w, sizeof w); }

// Node classes against a plane, as GridClass::markCellsCutByPlane and the
// plane section give them.
constexpr unsigned char onKeptSide = 1, onOtherSide = 2, onPlane = 4;

// The classes of `count` nodes from their signed distance to the plane,
// rounded to float (NaN counts as on the plane); the kept side is the one
// the normal points to when keepPositive.  (In gridcells.cpp.)
void classifyByPlane(const _DREAL3 *xyz, std::size_t count, const _DREAL3 &point, const _DREAL3 &normal,
                     bool keepPositive, unsigned char *out);

// The flag of a cell from which corner classes it has: 0 for cut cells, 1 or
// 2 on the kept side (1 when touching the plane), -1 for the others.
constexpr signed char cutFlags[8] = {
    -1,  // no corner: cannot happen
    2,   // kept only
    -1,  // other only
    0,   // kept and other
    0,   // on the plane only
    1,   // kept and on the plane
    0,   // other and on the plane
    0,   // all three
};

// Eight ORed corner classes at once: per byte, 1 where the plane cuts the
// cell (flag 0), else 0.  With k, o and p the kept, other and on-plane
// bits: corners on both sides, or on the plane and none on the kept side.
inline std::uint64_t cutBytes(std::uint64_t b)
{
    const std::uint64_t k = b & eachByte, o = (b >> 1) & eachByte, p = (b >> 2) & eachByte;
    return (k & o) | (p & (k ^ eachByte));
}

// cutFlags of eight corner classes at once, byte for byte (the bytes of a
// signed char flag): -1 (0xff) without k or p, else 0 where cut, else 1
// with p, else 2.
inline std::uint64_t cutFlagBytes(std::uint64_t b)
{
    const std::uint64_t p = (b >> 2) & eachByte, some = (b | (b >> 2)) & eachByte;
    const std::uint64_t alone = some & (cutBytes(b) ^ eachByte);  // on the kept side, not cut
    return ((some ^ eachByte) * 0xff) | (alone & p) | ((alone & (p ^ eachByte)) << 1);
}

// A grid the passes can scan: a block of at least two nodes a side.
inline bool isBlock(const GridClass &g)
{
    return g.hasValidShape() && g.sizeI > 1 && g.sizeJ > 1 && g.sizeK > 1;
}

// The keys of the cells of block `g` whose ORed corner classes pass
// `crossed(bits)`, ascending.  classify(k, out) writes the class of every
// node of layer k (I J bytes, in storage order); `crossedWord(bits)` tells
// whether any of eight ORed classes packed in a word passes (most rows hold
// no such cell, and a word shows it at once).  `seen` receives the OR of
// every node's class.  The grid must be a block (isBlock).
template <class Classify, class Crossed, class CrossedWord>
std::vector<long long> crossedCells(const GridClass &g, Classify classify, Crossed crossed,
                                    CrossedWord crossedWord, unsigned char &seen)
{
    const std::size_t I = std::size_t(g.sizeI), J = std::size_t(g.sizeJ);
    const long long cJ = g.sizeJ - 1, cK = g.sizeK - 1;
    std::vector<long long> keys;
    std::vector<unsigned char> node(I * J), pairs[2] = {std::vector<unsigned char>(I * (J - 1)),
                                                       std::vector<unsigned char>(I * (J - 1))};
    // The classes of the nodes (j, j+1) of layer k, ORed per column: entry
    // j I + i for j < J-1.
    auto pairClasses = [&](std::size_t k, std::vector<unsigned char> &out) {
        classify(k, node.data());
        const unsigned char *lower = node.data(), *upper = lower + I;
        unsigned char *to = out.data();
        const std::size_t count = I * (J - 1);
        std::size_t n = 0;
        for (; n + 8 <= count; n += 8)
            storeWord(to + n, word(lower + n) | word(upper + n));
        for (; n < count; ++n)
            to[n] = lower[n] | upper[n];
    };
    pairClasses(0, pairs[0]);
    seen = 0;
    std::uint64_t seenWord = 0;
    auto addIfCrossed = [&](const unsigned char *l, const unsigned char *u, std::size_t i, long long j,
                            long long k) {
        const unsigned char bits = l[i] | l[i + 1] | u[i] | u[i + 1];
        seen |= bits;
        if (crossed(bits))
            keys.push_back((static_cast<long long>(i) * cJ + j) * cK + k);
    };
    for (long long k = 0; k < cK; ++k) {
        const unsigned char *lower = pairs[k % 2].data(), *upper = pairs[1 - k % 2].data();
        pairClasses(std::size_t(k) + 1, pairs[1 - k % 2]);
        for (long long j = 0; j < cJ; ++j) {
            const unsigned char *l = lower + j * I, *u = upper + j * I;
            std::size_t i = 0;
            for (; i + 9 <= I; i += 8) {
                const std::uint64_t bits = word(l + i) | word(l + i + 1) | word(u + i) | word(u + i + 1);
                seenWord |= bits;
                if (crossedWord(bits))
                    for (std::size_t c = i; c < i + 8; ++c)
                        addIfCrossed(l, u, c, j, k);
            }
            for (; i + 1 < I; ++i)
                addIfCrossed(l, u, i, j, k);
        }
    }
    for (int b = 0; b < 8; ++b)
        seen |= static_cast<unsigned char>(seenWord >> (8 * b));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Calls visit(i, j, k) for the cell of every key in turn, having called
// prefetch(i, j, k) for it cutbuild::prefetchDistance cells earlier, so
// that its corners are on their way to the cache before they are read.
template <class Prefetch, class Visit>
void visitCells(const GridClass &g, const std::vector<long long> &keys, Prefetch prefetch, Visit visit)
{
    constexpr std::size_t ahead = cutbuild::prefetchDistance;
    const long long cJ = g.sizeJ - 1, cK = g.sizeK - 1;
    int cells[ahead][3];
    auto decode = [&](std::size_t x) {
        const long long key = keys[x];
        int *c = cells[x % ahead];
        c[2] = int(key % cK);
        c[1] = int(key / cK % cJ);
        c[0] = int(key / cK / cJ);
        prefetch(c[0], c[1], c[2]);
    };
    for (std::size_t x = 0; x < ahead && x < keys.size(); ++x)
        decode(x);
    for (std::size_t x = 0; x < keys.size(); ++x) {
        const int *c = cells[x % ahead];
        visit(c[0], c[1], c[2]);
        if (x + ahead < keys.size())
            decode(x + ahead);
    }
}

}  // namespace cellscan
