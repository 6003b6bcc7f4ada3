#pragma once
// The table of colours with which functions are shown: a hue or grey ramp of
// RGBA bytes, uploaded as a 1-D texture.  The view owns one; it lives with
// the model because zones and colour lines draw with it.

#include <qopengl.h>

class ColorScale
{
public:
    int colorCount;
    int repeatColors;
    int paletteSize;         // colours per hue or grey cycle, at least 2
    int linesWithoutColors;  // non-zero: every entry is white
    unsigned char *table;    // colorCount x RGBA
    GLuint texture;
    int alpha;               // 0..255
    double isolineValue;     // brightness of the colour lines

    ColorScale();
    ~ColorScale();
    ColorScale(const ColorScale &) = delete;
    ColorScale &operator=(const ColorScale &) = delete;

    void build(float isolineValue, bool gray);
    // Needs a current GL context.
    void upload();
    void bind();

private:
    // The name our last upload made; only that one is ever deleted.
    GLuint ownTexture = 0;
};
