#pragma once
// The entries of the cell-type lists of the primitive and neighbour panels:
// polygon codes as decimal text, the four solids by name.

#include <QString>
#include <QStringList>

namespace celltypes {

// Where each solid's name stands in a panel's label array.
enum LabelSlot { slotPyramid = 0, slotPrism = 1, slotHexahedron = 2, slotTetrahedron = 3 };

// Codes 3..99 are listed: 1 and 2 are points and segments, and code 100 has
// no face table, so it never reaches the display.
constexpr int firstListedPolygon = 3;
constexpr int lastListedPolygon = 99;
constexpr int codeCount = 110;

struct Solid {
    int code;
    LabelSlot slot;
};

// Solids are listed after the polygons, and entry texts compared with their
// names, in this order.
inline constexpr Solid solidOrder[4] = {
    {103, slotPyramid}, {104, slotPrism}, {101, slotTetrahedron}, {108, slotHexahedron}};

// The code of an entry; -1 when the text names no code of the mesh tables.
inline int entryCode(const QString &text, const QString labels[4])
{
    for (const Solid &s : solidOrder)
        if (text == labels[s.slot])
            return s.code;
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok && code >= 0 && code < codeCount ? code : -1;
}

// The entries for the flagged codes, in list order.
template <typename Flags>
QStringList entries(const Flags &present, const QString labels[4])
{
    QStringList out;
    for (int c = firstListedPolygon; c <= lastListedPolygon; ++c)
        if (present[c])
            out << QString::number(c);
    for (const Solid &s : solidOrder)
        if (present[s.code])
            out << labels[s.slot];
    return out;
}

// The first listed code that is flagged, -1 when none is.
template <typename Flags>
int firstListedCode(const Flags &present)
{
    for (int c = firstListedPolygon; c <= lastListedPolygon; ++c)
        if (present[c])
            return c;
    for (const Solid &s : solidOrder)
        if (present[s.code])
            return s.code;
    return -1;
}

}  // namespace celltypes
