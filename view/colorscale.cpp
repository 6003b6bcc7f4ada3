/*
 * Gives a ColorScale its starting values, while build, upload, bind and the destructor have empty
 * bodies.
 */
#include "view/colorscale.h"

// unfinished
ColorScale::ColorScale()
    : colorCount(9), repeatColors(0), paletteSize(9), linesWithoutColors(0), table(nullptr), texture(1),
      alpha(255), isolineValue(0.8)
{
}
ColorScale::~ColorScale() {}
void ColorScale::build(float, bool) {}
void ColorScale::upload() {}
void ColorScale::bind() {}
