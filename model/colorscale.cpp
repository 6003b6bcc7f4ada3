#include "model/colorscale.h"

#include <algorithm>
#include <cstdlib>

#include "model/colorconv.h"

ColorScale::ColorScale()
    : colorCount(9), repeatColors(0), paletteSize(9), linesWithoutColors(0), table(nullptr), texture(1),
      alpha(255), isolineValue(0.8)
{
}

ColorScale::~ColorScale()
{
    // The texture goes with the view's context; only the table is ours here.
    free(table);
}

namespace {

// The low byte of the truncated value, as the table has always stored it.
unsigned char lowByte(float unit)
{
    return static_cast<unsigned char>(static_cast<int>(255 * unit) & 0xFF);
}

}  // namespace

void ColorScale::build(float value, bool gray)
{
    if (colorCount <= 0)
        return;
    unsigned char *fresh = static_cast<unsigned char *>(malloc(std::size_t(colorCount) * 4));
    if (!fresh)
        return;  // keep the old table rather than none
    free(table);
    table = fresh;
    // A palette of one colour would divide by zero.
    const int palette = std::max(paletteSize, 2);
    for (int i = 0; i < colorCount; ++i) {
        const int k = (colorCount - 1 - i) % palette;
        unsigned char *e = table + 4 * i;
        float r = 1, g = 1, b = 1;
        if (gray) {
            if (!linesWithoutColors)
                r = g = b = float(k) / float(palette - 1);
        } else if (!linesWithoutColors) {
            hsvToRgb(float(k * 240.0 / (palette - 1)), 0.9f, 1, &r, &g, &b);
        }
        e[0] = lowByte(r);
        e[1] = lowByte(g);
        e[2] = lowByte(b);
        e[3] = static_cast<unsigned char>(alpha & 0xFF);
    }
    isolineValue = value;
}

void ColorScale::upload()
{
    // Only a name this scale made may be deleted: texture starts as 1,
    // which may belong to someone else.
    if (ownTexture != 0 && glIsTexture(ownTexture))
        glDeleteTextures(1, &ownTexture);
    glGenTextures(1, &texture);
    ownTexture = texture;
    glBindTexture(GL_TEXTURE_1D, texture);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // GL_CLAMP would blend the end texels with the border colour (black).
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (table && colorCount > 0)
        glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, colorCount, 0, GL_RGBA, GL_UNSIGNED_BYTE, table);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void ColorScale::bind()
{
    glBindTexture(GL_TEXTURE_1D, texture);
}
