#pragma once
// Private helpers of the unstructured zone: the cell codes of the solids,
// their face tables and the sort that finds faces listed more than once.
//
// Shared faces are found by sorting precomputed keys (the sorted vertex
// indices, then a key such as the material, then the entry's position) and
// walking runs of equal neighbours, so the cost is n log n in the number of
// faces whatever the number of materials.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "model/memorypolicy.h"

namespace meshcells {

constexpr int tetrahedron = 101;
constexpr int pyramid = 103;
constexpr int prism = 104;
constexpr int hexahedron = 108;
constexpr int firstPolygon = 3;  // codes 1 and 2 are points and segments, never faces
constexpr int lastPolygon = 99;  // code 100 is stored but has no face table

// The faces of a solid as positions within its vertex list; every face is
// listed so that its normal points out of a positively oriented cell.
struct SolidFaces
{
    int code;
    int triangleCount;
    const int (*triangles)[3];
    int quadCount;
    const int (*quads)[4];
};

inline constexpr int tetrahedronTriangles[4][3] = {{1, 2, 3}, {0, 2, 1}, {0, 1, 3}, {0, 3, 2}};
inline constexpr int pyramidTriangles[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
inline constexpr int pyramidQuads[1][4] = {{0, 3, 2, 1}};
inline constexpr int prismTriangles[2][3] = {{0, 1, 2}, {5, 4, 3}};
inline constexpr int prismQuads[3][4] = {{0, 2, 5, 3}, {2, 1, 4, 5}, {1, 0, 3, 4}};
inline constexpr int hexahedronQuads[6][4] = {{0, 1, 5, 4}, {0, 3, 2, 1}, {0, 4, 7, 3},
                                              {6, 7, 4, 5}, {6, 2, 3, 7}, {6, 5, 1, 2}};

// The order in which the solids give their faces.
inline constexpr SolidFaces solids[4] = {
    {tetrahedron, 4, tetrahedronTriangles, 0, nullptr},
    {hexahedron, 0, nullptr, 6, hexahedronQuads},
    {pyramid, 4, pyramidTriangles, 1, pyramidQuads},
    {prism, 2, prismTriangles, 3, prismQuads},
};

// One sort key per face entry.
template <int N>
struct FaceKey
{
    int v[N];
    int key;
    int index;
    bool sameFace(const FaceKey &o) const
    {
        return std::equal(v, v + N, o.v) && key == o.key;
    }
    bool operator<(const FaceKey &o) const
    {
        for (int i = 0; i < N; ++i)
            if (v[i] != o.v[i])
                return v[i] < o.v[i];
        if (key != o.key)
            return key < o.key;
        return index < o.index;
    }
};

// Calls run(first, length) for every run of entries with the same vertex set
// (and the same key when keyOffset >= 0); first points at `length` positions
// of the entries in increasing order.  Entries are `stride` ints, the first N
// being the vertex indices.  Returns false when the keys cannot be allocated.
template <int N, typename Run>
bool forEachFaceRun(const int *entries, int count, int stride, int keyOffset, Run run)
{
    std::vector<FaceKey<N>> keys;
    std::vector<int> members;
    try {
        keys.resize(count);
        members.reserve(16);
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int *e = entries + static_cast<size_t>(i) * stride;
        FaceKey<N> &k = keys[i];
        std::copy(e, e + N, k.v);
        std::sort(k.v, k.v + N);
        k.key = keyOffset >= 0 ? e[keyOffset] : 0;
        k.index = i;
    }
    std::sort(keys.begin(), keys.end());
    for (int i = 0; i < count;) {
        int j = i + 1;
        while (j < count && keys[j].sameFace(keys[i]))
            ++j;
        members.clear();
        for (int m = i; m < j; ++m)
            members.push_back(keys[m].index);
        run(members.data(), j - i);
        i = j;
    }
    return true;
}

// malloc that treats a size of 0 as "nothing" and refuses sizes that do not
// fit, so callers can test one null pointer.  Plain malloc, deliberately.
// Huge-page advice (madvise) nearly halves the page-fault cost of large
// arrays, but where the system defragments on demand a fault with no free
// huge page at hand compacts memory first, and a single cut or isosurface
// then stalled for hundreds of milliseconds.
inline void *allocate(size_t count, size_t size)
{
    if (count == 0 || size == 0 || count > SIZE_MAX / size)
        return nullptr;
    return std::malloc(count * size);
}

template <typename T>
inline T *allocateArray(size_t count)
{
    return static_cast<T *>(allocate(count, sizeof(T)));
}

// A malloc'd array resized to `count` entries; false when memory ran out
// (the array is then as it was).  Cutting a block to the entries used keeps
// it in place: memory past them was never written, so it was never backed.
template <typename T>
bool resizeTo(T *&array, std::size_t count)
{
    T *p = static_cast<T *>(std::realloc(array, std::max<std::size_t>(count, 1) * sizeof(T)));
    if (!p)
        return false;
    array = p;
    return true;
}

// The array in `slot` made into one of `count` entries that the caller
// writes whole; null (and the slot emptied) for no entries or when memory ran
// out.  A rebuild that makes an array of the size it had keeps the block, and
// one of another size is resized where it lies when the allocator can (a
// block of its own mapping is remapped with its pages): the pages already
// backed are written again instead of being freed and faulted in afresh,
// which costs more than computing what goes into them.  A large array made
// anew has its pages backed in one call rather than a fault each.
template <typename T>
T *refillArray(T *&slot, size_t count)
{
    if (count == 0 || count > SIZE_MAX / sizeof(T)) {
        std::free(slot);
        slot = nullptr;
        return nullptr;
    }
    const bool fresh = !slot;
    if (!resizeTo(slot, count)) {
        std::free(slot);
        slot = nullptr;
        return nullptr;
    }
    if (fresh && count * sizeof(T) >= largeArrayBytes)
        prefaultPages(slot, count * sizeof(T));
    return slot;
}

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using WorkArray = std::unique_ptr<T[], FreeDeleter>;

// An uninitialised working array; throws bad_alloc when memory runs out.
template <typename T>
WorkArray<T> workArray(size_t count)
{
    if (count == 0)
        return WorkArray<T>();
    T *p = allocateArray<T>(count);
    if (!p)
        throw std::bad_alloc();
    return WorkArray<T>(p);
}

// Items grouped by a vertex index with a counting sort, so that grouping is
// linear in items and vertices: bucket v holds items[begin(v), end[v]) in the
// order they were generated.  Sorting each (small) bucket then gives the
// items in order of that vertex first.  Item must be trivially copyable.
//
// The bucket ends are 32-bit: an array per vertex of half the size is half
// the fresh pages to fault in, and a mesh with 2^32 items (tens of
// gigabytes of them) is refused as out of memory.
template <typename Item>
struct VertexBuckets
{
    WorkArray<uint32_t> end;  // one past the last item of each vertex
    size_t vertices = 0;
    WorkArray<Item> items;
    size_t size = 0;

    size_t begin(size_t v) const { return v > 0 ? end[v - 1] : 0; }
};

// generate(add) calls add(vertex, make) for every item, the same items in
// the same order each time it runs; make() builds the item and is called only
// while placing.  The first run counts, the second places, so the item array
// is allocated once at its final size.  False when memory ran out.
template <typename Item, typename Generate>
bool groupByVertex(int vertexCount, Generate generate, VertexBuckets<Item> &out)
{
    try {
        out.vertices = static_cast<size_t>(std::max(vertexCount, 0));
        out.end = workArray<uint32_t>(out.vertices);
        std::fill(out.end.get(), out.end.get() + out.vertices, uint32_t(0));
        // Counted in full as well, so that no bucket's count can wrap unseen.
        size_t total = 0;
        generate([&](int v, auto &&) {
            ++out.end[static_cast<size_t>(v)];
            ++total;
        });
        if (total > UINT32_MAX)
            throw std::bad_alloc();
        uint32_t start = 0;
        for (size_t v = 0; v < out.vertices; ++v) {
            const uint32_t count = out.end[v];
            out.end[v] = start;
            start += count;
        }
        out.items = workArray<Item>(total);
        out.size = total;
        // Each bucket's cursor starts at its begin and ends at its end.
        generate([&](int v, auto &&make) { out.items[out.end[static_cast<size_t>(v)]++] = make(); });
    } catch (const std::bad_alloc &) {
        out = VertexBuckets<Item>();
        return false;
    }
    return true;
}

// A stable sort of one bucket: insertion for the usual few items, the
// library's merge sort for a vertex shared by very many.
template <typename Item, typename Less>
void sortBucket(Item *first, Item *last, Less less)
{
    if (last - first > 24) {
        std::stable_sort(first, last, less);
        return;
    }
    for (Item *i = first + 1; i < last; ++i) {
        const Item item = *i;
        Item *j = i;
        for (; j > first && less(item, j[-1]); --j)
            *j = j[-1];
        *j = item;
    }
}

// An undirected edge as one sortable number, smaller index first.
inline uint64_t edgeKey(int a, int b)
{
    const uint32_t lo = static_cast<uint32_t>(std::min(a, b));
    const uint32_t hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}
inline int edgeFirst(uint64_t key) { return static_cast<int>(key >> 32); }
inline int edgeSecond(uint64_t key) { return static_cast<int>(key & 0xffffffffu); }

template <typename T>
inline void release(T *&p)
{
    std::free(p);
    p = nullptr;
}

// Releases a table of `n` malloc'd arrays and the table itself.
template <typename T>
inline void releaseTable(T **&table, int n)
{
    if (!table)
        return;
    for (int i = 0; i < n; ++i)
        std::free(table[i]);
    std::free(table);
    table = nullptr;
}

}  // namespace meshcells
