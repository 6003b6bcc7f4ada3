// Colour-band boundary lines and single-value isolines of a zone, both built
// from the texture coordinates of its display triangles.

#include "model/basicclass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QByteArray>
#include <QDebug>
#include <QFile>

#include "model/colorconv.h"
#include "model/numbertext.h"

namespace {

void releaseLines(BasicClass &z)
{
    free(z.colorLines);
    free(z.colorLineColors);
    z.colorLines = nullptr;
    z.colorLineColors = nullptr;
    z.colorLineVertexCount = 0;
}

bool allocateLines(BasicClass &z, long long vertices)
{
    if (vertices <= 0 || vertices > (1LL << 30))
        return false;
    z.colorLines = static_cast<float *>(malloc(std::size_t(vertices) * 3 * sizeof(float)));
    z.colorLineColors = static_cast<unsigned char *>(malloc(std::size_t(vertices) * 4));
    if (!z.colorLines || !z.colorLineColors) {
        releaseLines(z);
        return false;
    }
    z.colorLineVertexCount = int(vertices);
    return true;
}

unsigned char clampByte(double v)
{
    if (!(v > 0))
        return 0;
    return v >= 255 ? 255 : static_cast<unsigned char>(v);
}

// One triangle's band crossings.  The levels of the bands are the integers
// in (s_lo, s_hi] of s = t * width; coordinates are clamped to the texture
// range first, since the texture itself clamps there and a wild value must
// not ask for billions of segments.
struct Bands
{
    int v[3];        // lo, mid, hi vertex numbers
    double t[3];     // their texture coordinates
    int first;       // first level
    int loHi;        // levels crossing edge lo-hi
    int midHi;       // levels crossing edge mid-hi

    bool set(const BasicClass &z, int tri, int width)
    {
        double s[3];
        for (int k = 0; k < 3; ++k) {
            s[k] = double(z.texCoords[3 * tri + k]) * width;
            if (!std::isfinite(s[k]))
                return false;
            s[k] = std::min(std::max(s[k], 0.0), double(width));
        }
        int order[3];
        rankValues(order, s, 3);
        for (int k = 0; k < 3; ++k) {
            v[k] = 3 * tri + order[k];
            t[k] = z.texCoords[v[k]];
        }
        const int fLo = int(std::floor(s[order[0]]));
        const int fMid = int(std::floor(s[order[1]]));
        const int fHi = int(std::floor(s[order[2]]));
        loHi = std::max(fHi - fLo, 0);
        midHi = std::max(fHi - fMid, 0);
        first = fLo + 1 <= width ? fLo + 1 : 0;
        return true;
    }
};

// The point of level c on the edge a-b, by the texture coordinates ta, tb.
void levelPoint(const float *P, int a, int b, double ta, double tb, double c, float *out)
{
    double wa = c - ta, wb = c - tb;
    if (wa == wb) {
        wa = 0;
        wb = 1;
    }
    for (int k = 0; k < 3; ++k)
        out[k] = float((double(P[3 * a + k]) * wb - double(P[3 * b + k]) * wa) / (wb - wa));
}

void bandColor(int K, int paletteSize, float alpha, float brightness, unsigned char out[4])
{
    K %= paletteSize;
    const float step = 240.0f / float(paletteSize - 1);
    float r1, g1, b1, r2, g2, b2;
    hsvToRgb(K * step, brightness, 1, &r1, &g1, &b1);
    hsvToRgb((K - 1) * step, brightness, 1, &r2, &g2, &b2);
    out[0] = clampByte((r1 + r2) / 2 * 255);
    out[1] = clampByte((g1 + g2) / 2 * 255);
    out[2] = clampByte((b1 + b2) / 2 * 255);
    out[3] = clampByte(alpha);
}

}  // namespace

void BasicClass::generateLines(int width, int paletteSize, float alpha, float brightness)
{
    // Zones without texture coordinates (grids, no function shown) have no
    // bands to draw.
    if (!triangleVertices || !texCoords)
        return;
    releaseLines(*this);
    const int triangles = triangleVertexCount / 3;
    if (width <= 0)
        return;
    paletteSize = std::max(paletteSize, 2);
    long long total = 0;
    Bands b;
    for (int tri = 0; tri < triangles; ++tri)
        if (b.set(*this, tri, width))
            total += 2LL * b.loHi;
    qDebug() << "generateLines, width =" << width << total;
    if (!allocateLines(*this, total))
        return;

    long long out = 0;
    for (int tri = 0; tri < triangles; ++tri) {
        if (!b.set(*this, tri, width))
            continue;
        const int onLoMid = b.loHi - b.midHi;
        for (int j = 0; j < b.loHi; ++j) {
            const double c = double(b.first + j) / width;
            float *seg = colorLines + 6 * out;
            levelPoint(triangleVertices, b.v[0], b.v[2], b.t[0], b.t[2], c, seg);
            if (j < onLoMid)
                levelPoint(triangleVertices, b.v[0], b.v[1], b.t[0], b.t[1], c, seg + 3);
            else
                levelPoint(triangleVertices, b.v[1], b.v[2], b.t[1], b.t[2], c, seg + 3);
            unsigned char *rgba = colorLineColors + 8 * out;
            bandColor(std::max(width - b.first - j, 0), paletteSize, alpha, brightness, rgba);
            std::copy(rgba, rgba + 4, rgba + 4);
            ++out;
        }
    }
}

namespace {

struct Crossing
{
    float p[3];
    int edge;
};

// Where the level passes a triangle, as a segment in a fixed orientation.
// Returns the two points in *first and *second.
void isoSegment(const float *P, const float *t, double value, Crossing *first, Crossing *second)
{
    static const int ends[3][2] = {{0, 1}, {2, 1}, {0, 2}};
    Crossing pts[3];
    int n = 0;
    for (int e = 0; e < 3; ++e) {
        const int a = ends[e][0], b = ends[e][1];
        if ((t[b] - value) * (t[a] - value) > 0)
            continue;
        const double A = t[a] == t[b] ? 0.0 : (value - t[a]) / (double(t[b]) - t[a]);
        for (int k = 0; k < 3; ++k)
            pts[n].p[k] = float(P[3 * a + k] + A * (double(P[3 * b + k]) - P[3 * a + k]));
        pts[n].edge = e;
        ++n;
    }
    if (n < 2)
        pts[n++] = pts[0];
    if (n == 3) {
        // Through a corner: keep the longer of the two candidate segments.
        auto dist2 = [](const Crossing &u, const Crossing &w) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += double(u.p[k] - w.p[k]) * (u.p[k] - w.p[k]);
            return s;
        };
        if (dist2(pts[0], pts[1]) < dist2(pts[2], pts[1]))
            pts[1] = pts[2];
    }
    const int k = int(std::min_element(t, t + 3) - t);
    const int D = pts[0].edge, C = pts[1].edge;
    const bool forward = (D == k && (C == (k + 2) % 3 || C == (k + 1) % 3)) ||
                         (D == (k + 1) % 3 && C == (k + 2) % 3);
    *first = forward ? pts[0] : pts[1];
    *second = forward ? pts[1] : pts[0];
}

bool crossed(const float *t, double value)
{
    // A NaN would slip past the min/max test and the edge tests alike.
    if (!std::isfinite(t[0]) || !std::isfinite(t[1]) || !std::isfinite(t[2]))
        return false;
    const float mn = std::min({t[0], t[1], t[2]});
    const float mx = std::max({t[0], t[1], t[2]});
    return mn <= value && value <= mx;
}

// The segments as an OFF text, one degenerate triangle per segment, built
// in memory and written at once.
void writeIsoOff(const BasicClass &z)
{
    QFile file(QStringLiteral("iso.off"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return;
    const int V = z.colorLineVertexCount;
    QByteArray text;
    text.reserve(64 + V * 48);
    text += "OFF\n";
    text += QByteArray::number(V) + ' ' + QByteArray::number(V / 2) + " 0\n";
    for (int i = 0; i < V; ++i) {
        const float *p = z.colorLines + 3 * i;
        for (int k = 0; k < 3; ++k) {
            const NumberText number = floatToText(p[k]);
            text.append(number.data(), number.length());
            text += k < 2 ? ' ' : '\n';
        }
    }
    for (int j = 0; j + 1 < V; j += 2)
        text += "3 " + QByteArray::number(j) + ' ' + QByteArray::number(j) + ' ' + QByteArray::number(j + 1)
                + '\n';
    file.write(text);
    file.close();
}

}  // namespace

void BasicClass::generateIsoLine(double value)
{
    if (!triangleVertices || !texCoords)
        return;
    releaseLines(*this);
    const int triangles = triangleVertexCount / 3;
    long long count = 0;
    for (int tri = 0; tri < triangles; ++tri)
        count += crossed(texCoords + 3 * tri, value);
    qDebug() << "generateLines, func =" << value << ", count =" << count;
    if (count > 0 && !allocateLines(*this, 2 * count))
        return;
    long long out = 0;
    for (int tri = 0; tri < triangles && count > 0; ++tri) {
        const float *t = texCoords + 3 * tri;
        if (!crossed(t, value))
            continue;
        Crossing a, b;
        isoSegment(triangleVertices + 9 * tri, t, value, &a, &b);
        std::copy(a.p, a.p + 3, colorLines + 6 * out);
        std::copy(b.p, b.p + 3, colorLines + 6 * out + 3);
        ++out;
    }
    for (int i = 0; i < colorLineVertexCount; ++i) {
        unsigned char *c = colorLineColors + 4 * i;
        c[0] = c[1] = c[2] = 0;
        c[3] = 1;
    }
    writeIsoOff(*this);
}
