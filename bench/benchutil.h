#pragma once
// Pieces the benchmark programs share to build their inputs and time them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "model/gridclass.h"

namespace orvix::bench {

// The median of a set of timings (0 for none).
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Milliseconds on the steady clock since t0.
inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Milliseconds that run() takes.
template <typename Run>
double msOf(Run &&run)
{
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return msSince(t0);
}

// Writes one byte in every cache line of a buffer larger than the
// processor's caches, so that the next timed run finds nothing of its file
// or of the arrays of the run before in them, as a first load does;
// otherwise the smaller sizes stay cached and the two sizes do not compare.
inline void evictCaches()
{
    static std::vector<char> scratch(size_t(96) << 20);
    static char round = 0;
    ++round;
    for (size_t i = 0; i < scratch.size(); i += 64)
        scratch[i] = round;
    benchmark::DoNotOptimize(scratch.data());
}

// The times of reads, each alone and with the release of what it read: a
// reader's time is the read, but the release is reported too (X_with_free_ms).
struct ReadTimes
{
    std::vector<double> read, withFree;

    template <typename Read, typename Release>
    void time(Read &&doRead, Release &&release)
    {
        const auto t0 = std::chrono::steady_clock::now();
        doRead();
        read.push_back(msSince(t0));
        release();
        withFree.push_back(msSince(t0));
    }

    // "<side>_ms" and "<side>_with_free_ms"; the median read time.
    double report(benchmark::State &state, const std::string &side) const
    {
        const double m = median(read);
        state.counters[side + "_ms"] = m;
        state.counters[side + "_with_free_ms"] = median(withFree);
        return m;
    }
};

// The file a benchmark reads for a format and size: make() writes it and
// gives its path the first time they ask, later runs get that path again.
template <typename Make>
QString fileOnce(const void *format, int size, Make make)
{
    static std::map<std::pair<const void *, int>, QString> paths;
    QString &path = paths[{format, size}];
    if (path.isEmpty())
        path = make();
    return path;
}

// A malloc'd copy (at least one entry) that the zone's own free releases.
template <typename T>
T *copyOut(const std::vector<T> &v)
{
    T *p = static_cast<T *>(std::malloc(std::max<size_t>(v.size(), 1) * sizeof(T)));
    std::memcpy(p, v.data(), v.size() * sizeof(T));
    return p;
}

// A cube of n nodes a side at (i, j, k), with value(i, j, k) as vertex
// function 0 and the cell number as cell function 0.
template <typename Value>
GridClass *cubeGrid(int n, Value value)
{
    auto g = new GridClass();
    g->sizeI = g->sizeJ = g->sizeK = n;
    g->CountOfVertices = n * n * n;
    g->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * g->CountOfVertices));
    g->vertexFunctionCount = 1;
    g->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    g->vertexFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * g->CountOfVertices));
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int v = g->nodeIndex(i, j, k);
                g->xyz[v] = {double(i), double(j), double(k)};
                g->vertexFunctions[0][v] = value(i, j, k);
            }
    g->cellFunctionCount = 1;
    g->cellFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    g->cellFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * g->cellCount()));
    for (int cell = 0; cell < g->cellCount(); ++cell)
        g->cellFunctions[0][cell] = cell;
    return g;
}

}  // namespace orvix::bench
