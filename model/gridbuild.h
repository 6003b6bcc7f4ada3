#pragma once
// Internal to the grid code: allocation and error reporting shared by the
// builders in gridclass.cpp, gridslices.cpp and gridcells.cpp.

#include "model/errors.h"
#include "model/gridclass.h"
#include "model/gridplanes.h"

#include <QtGlobal>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace gridbuild {

// A count of display vertices that fits the int counters and the int-sized
// float arrays behind them (three floats per vertex).
inline int vertexCount(long long n)
{
    if (n < 0 || n > INT_MAX / 3)
        throw errNoMemory;
    return int(n);
}

// A fresh array of n entries (at least one, so a valid pointer is never
// mistaken for a failure).  When the tests ask for it the entries start as
// NaN (floating point) or all ones (integers) so that unwritten entries show.
template <class T>
T *newArray(std::size_t n)
{
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
        throw errNoMemory;
    T *p = static_cast<T *>(std::malloc((n ? n : 1) * sizeof(T)));
    if (!p)
        throw errNoMemory;
    if (GridClass::poisonNewArrays) {
        if constexpr (std::is_floating_point<T>::value) {
            for (std::size_t i = 0; i < n; ++i)
                p[i] = std::numeric_limits<T>::quiet_NaN();
        } else {
            std::memset(p, 0xff, n * sizeof(T));
        }
    }
    return p;
}

// Frees what the slot holds and puts a fresh array in it; on failure the slot
// is left null (and the failure raised), never dangling.
template <class T>
void replaceArray(T *&slot, std::size_t n)
{
    std::free(slot);
    slot = nullptr;
    slot = newArray<T>(n);
}

// Runs one builder step: an errors value raised inside becomes the result,
// anything else result 1, each with the step's line on the debug output.
template <class Body>
int guarded(const char *name, Body &&body)
{
    try {
        return body();
    } catch (errors e) {
        qDebug("Error in function: %s", name);
        return static_cast<int>(e);
    } catch (...) {
        qDebug("Error in function: %s", name);
        return 1;
    }
}

inline gridplanes::Dims dims(const GridClass &g) { return gridplanes::Dims(g.sizeI, g.sizeJ, g.sizeK); }

// Writes the float coordinates of vertex n at w and advances w.
inline void putVertex(float *&w, const _DREAL3 *xyz, std::ptrdiff_t n)
{
    *w++ = float(xyz[n].x);
    *w++ = float(xyz[n].y);
    *w++ = float(xyz[n].z);
}

// The values of a function the grid has, or null: kind 2 reads the cell
// functions, any other kind the vertex functions.
inline const double *functionValues(const GridClass &g, int function, int kind)
{
    if (function < 0)
        return nullptr;
    if (kind == 2)
        return g.cellFunctions && function < g.cellFunctionCount ? g.cellFunctions[function] : nullptr;
    return g.vertexFunctions && function < g.vertexFunctionCount ? g.vertexFunctions[function] : nullptr;
}

// Writes the triangles of the planes at w (9 floats per triangle).
void writePlaneTriangles(const GridClass &g, const gridplanes::Plane *planes, int count, float *w);

// Replaces the grid's triangle vertices with those of the planes: raises
// errNoPoints when the planes hold no quad, errNoMemory when the triangles
// do not fit.
void buildPlaneTriangles(GridClass &g, const gridplanes::Plane *planes, int count);

// Writes one texture coordinate per triangle vertex of the planes, from a
// vertex or cell function; zeros where the grid lacks the function.
void writePlaneTexCoords(const GridClass &g, const gridplanes::Plane *planes, int count,
                         int function, float min, float max, int kind, float *w);

}  // namespace gridbuild
