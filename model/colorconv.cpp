#include "model/colorconv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int sign(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares the first n ints of two elements after sorting each copy, so a
// face matches itself whatever vertex it starts with or its orientation.
template <int n>
int compareSorted(const void *a, const void *b)
{
    int x[n], y[n];
    std::copy_n(static_cast<const int *>(a), n, x);
    std::copy_n(static_cast<const int *>(b), n, y);
    std::sort(x, x + n);
    std::sort(y, y + n);
    for (int i = 0; i < n; ++i)
        if (x[i] != y[i])
            return sign(x[i], y[i]);
    return 0;
}

template <int n>
int compareSortedKeyed(const void *a, const void *b)
{
    const int r = compareSorted<n>(a, b);
    if (r != 0)
        return r;
    return sign(static_cast<const int *>(a)[n], static_cast<const int *>(b)[n]);
}

}  // namespace

int compareInt(const void *a, const void *b)
{
    return sign(*static_cast<const int *>(a), *static_cast<const int *>(b));
}

int compareEdge(const void *a, const void *b) { return compareSorted<2>(a, b); }
int compareTriangle(const void *a, const void *b) { return compareSorted<3>(a, b); }
int compareQuad(const void *a, const void *b) { return compareSorted<4>(a, b); }
int compareTriangleKeyed(const void *a, const void *b) { return compareSortedKeyed<3>(a, b); }
int compareQuadKeyed(const void *a, const void *b) { return compareSortedKeyed<4>(a, b); }

void hsvToRgb(float hue, float value, float saturation, float *r, float *g, float *b)
{
    // A non-finite hue would make the sector conversion undefined.
    const double h = std::isfinite(hue) ? hue / 60.0 : 0.0;
    const double whole = std::floor(h);
    double wrapped = std::fmod(whole, 6.0);
    if (wrapped < 0)
        wrapped += 6.0;
    const int sector = static_cast<int>(wrapped) % 6;
    const float f = static_cast<float>(h - whole);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    const float table[6][3] = {
        {value, t, p}, {q, value, p}, {p, value, t}, {p, q, value}, {t, p, value}, {value, p, q},
    };
    *r = table[sector][0];
    *g = table[sector][1];
    *b = table[sector][2];
}

float rgbToHue(float r, float g, float b)
{
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    if (mx == mn)
        return 0;
    const float d = mx - mn;
    if (r == mx)
        return (g - b) * 60 / d + (g < b ? 360 : 0);
    if (g == mx)
        return (b - r) * 60 / d + 120;
    return (r - g) * 60 / d + 240;
}

namespace {

unsigned char toByte(float unit)
{
    // Out-of-range floats would make the byte conversion undefined.
    const float v = unit * 255;
    if (!(v > 0))
        return 0;
    return v >= 255 ? 255 : static_cast<unsigned char>(v);
}

}  // namespace

void indexColor(int index, float alpha, unsigned char rgba[4])
{
    float hue;
    float value = 1;
    if (index < 1)
        index = 1;
    if (index <= 3) {
        hue = (index - 1) * 80.0f;
    } else {
        // Halving scheme: each doubling of the index range halves the hue
        // step and darkens the colours.  64-bit, since material numbers come
        // from files and 2*base must not overflow near the int limit.
        std::int64_t base = 6;
        int level = 1;
        if (index > 12) {
            base = 12;
            level = 2;
            while (2 * base < index) {
                base *= 2;
                ++level;
            }
        }
        // Real division: in integers the step becomes 0 above 384 and every
        // such material would be red.
        const double step = 240.0 / static_cast<double>(base);
        hue = static_cast<float>(static_cast<double>(index - base - 1) * step + step / 2);
        value = 0.5f / level + 0.5f;
    }
    float r, g, b;
    hsvToRgb(hue, value, 1, &r, &g, &b);
    rgba[0] = toByte(r);
    rgba[1] = toByte(g);
    rgba[2] = toByte(b);
    rgba[3] = toByte(alpha);
}
