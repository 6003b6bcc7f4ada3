/*
 * Tests the colour table of a scale and its upload as a 1D texture. The table tests set the public
 * fields, call build() and read the table as four bytes per entry. The texture tests need a
 * current GL context, call build() before upload(), and then ask GL what arrived. They also pin
 * down which texture names a later upload() may release.
 */
#include "model/colorscale.h"

#include "common/casename.h"
#include "common/glcontext.h"

#include <gtest/gtest.h>

#include <QGLWidget>
#include <GL/gl.h>

#include <cstring>
#include <vector>

namespace {

// One table entry to check, with its expected bytes; alpha is checked separately for the whole
// table.
struct Entry
{
    int index;
    int r, g, b;
};

// Settings for build() and the entries to check afterwards. A non-zero linesWithoutColors (1 and 3
// in the rows) gives white in place of either ramp.
struct ScaleCase
{
    const char *what;
    int colorCount, paletteSize;
    bool gray;
    int linesWithoutColors;
    std::vector<Entry> entries;
};

// Googletest finds this overload through the argument's namespace; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << c.what;
}

class ColorScaleBuild : public ::testing::TestWithParam<ScaleCase>
{
};

// Value 0.9 gives 229 for a full component; with value and saturation
// swapped the blue end would be (25, 25, 255).
TEST_P(ColorScaleBuild, Entries)
{
    const ScaleCase &c = GetParam();
    ColorScale s;
    s.colorCount = c.colorCount;
    s.paletteSize = c.paletteSize;
    s.linesWithoutColors = c.linesWithoutColors;
    s.alpha = 200;
    s.build(0.4f, c.gray);
    ASSERT_NE(nullptr, s.table);
    // build() takes a float, so the stored double is 0.4f widened, which does not equal 0.4.
    EXPECT_DOUBLE_EQ(double(0.4f), s.isolineValue);
    for (const Entry &e : c.entries) {
        const unsigned char *t = s.table + 4 * e.index;
        EXPECT_EQ(e.r, t[0]) << c.what << " entry " << e.index;
        EXPECT_EQ(e.g, t[1]) << c.what << " entry " << e.index;
        EXPECT_EQ(e.b, t[2]) << c.what << " entry " << e.index;
    }
    for (int i = 0; i < c.colorCount; ++i)
        EXPECT_EQ(200, s.table[4 * i + 3]) << c.what << " alpha of entry " << i;
}

// The ramp runs from hue 240 to 0: with 9 colours the step is 30 degrees, so entry 7 has hue 30
// and green 0.9 * 0.5 * 255 = 114.75, cut to 114. A scale of one entry shows red, the last colour
// of the ramp, not the first. Shorter palettes repeat: 12 entries over a palette of 4 are blue at
// 0, 4 and 8.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorScaleBuild,
    ::testing::Values(
        ScaleCase{"hue ramp", 9, 9, false, 0,
                  {{0, 0, 0, 229}, {4, 0, 229, 0}, {7, 229, 114, 0}, {8, 229, 0, 0}, {2, 0, 229, 229}}},
        ScaleCase{"grey ramp", 9, 9, true, 0, {{0, 255, 255, 255}, {4, 127, 127, 127}, {8, 0, 0, 0}}},
        ScaleCase{"repeating hue ramp", 12, 4, false, 0,
                  {{0, 0, 0, 229}, {4, 0, 0, 229}, {8, 0, 0, 229}, {3, 229, 0, 0}, {7, 229, 0, 0}, {11, 229, 0, 0}}},
        ScaleCase{"repeating grey ramp", 6, 3, true, 0, {{0, 255, 255, 255}, {1, 127, 127, 127}, {3, 255, 255, 255}}},
        ScaleCase{"white lines, colour", 9, 9, false, 1, {{0, 255, 255, 255}, {5, 255, 255, 255}, {8, 255, 255, 255}}},
        ScaleCase{"white lines, grey", 9, 9, true, 3, {{0, 255, 255, 255}, {8, 255, 255, 255}}},
        ScaleCase{"palette of one", 3, 1, false, 0, {{2, 229, 0, 0}}},
        ScaleCase{"single entry", 1, 9, false, 0, {{0, 229, 0, 0}}}),
    orvix::test::NameBy<&ScaleCase::what>());

TEST(ColorScaleBuild, DefaultsAndEmptyScaleKeepsTheOldTable)
{
    ColorScale s;
    EXPECT_EQ(9, s.colorCount);
    EXPECT_EQ(9, s.paletteSize);
    EXPECT_EQ(255, s.alpha);
    EXPECT_EQ(1u, s.texture);
    EXPECT_DOUBLE_EQ(0.8, s.isolineValue);
    EXPECT_EQ(nullptr, s.table);

    s.build(0.5f, false);
    unsigned char *old = s.table;
    s.colorCount = 0;
    s.build(0.9f, true);
    EXPECT_EQ(old, s.table);
    EXPECT_DOUBLE_EQ(0.5, s.isolineValue);
    // An equal pointer does not prove equal contents: 229 is the blue of entry 0 from the first
    // build, where the grey ramp would have put 255.
    EXPECT_EQ(229, s.table[2]);
}

TEST(ColorScaleTexture, UploadHoldsTheTableAndClampsToTheEnds)
{
    orvix::test::gl(64);
    ColorScale s;
    s.build(0.8f, false);
    s.upload();
    const GLuint first = s.texture;
    ASSERT_TRUE(glIsTexture(first));

    // The queries below act on the texture bound to GL_TEXTURE_1D, so they rely on upload()
    // leaving its own bound.
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, wrap);
    std::vector<unsigned char> texels(4 * s.colorCount, 0);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(0, std::memcmp(texels.data(), s.table, texels.size()));

    // A strip from texture coordinate 0 to 1: the end columns show the end
    // entries in full, not blended with the border colour.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_1D);
    s.bind();
    glBegin(GL_QUADS);
    glTexCoord1f(0);
    glVertex2f(-1, -1);
    glTexCoord1f(1);
    glVertex2f(1, -1);
    glTexCoord1f(1);
    glVertex2f(1, 1);
    glTexCoord1f(0);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_1D);
    glFinish();
    const QImage image = orvix::test::readPixels(64, 64);
    // Column 0 is sampled at 0.5 / 64 = 0.008, before the centre of the first of 9 texels at
    // 0.056, where clamping to the edge gives entry 0 unmixed. The alpha bits are forced on
    // because qRgb sets them.
    EXPECT_EQ(qRgb(0, 0, 229), image.pixel(0, 32) | 0xff000000u);
    EXPECT_EQ(qRgb(229, 0, 0), image.pixel(63, 32) | 0xff000000u);

    // A rebuild takes a new name and releases the one this scale made.
    s.upload();
    // GL may hand out a freed name again, so deleting the old texture before generating the new
    // one could make the two names equal.
    EXPECT_NE(first, s.texture);
    EXPECT_TRUE(glIsTexture(s.texture));
    EXPECT_FALSE(glIsTexture(first));
    glDeleteTextures(1, &s.texture);
    // GL keeps an error until it is read, so this also covers the calls before it.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// The constructor's name 1 is not the scale's: someone else's texture of
// that name survives the first upload.
TEST(ColorScaleTexture, NeverDeletesANameItDidNotMake)
{
    orvix::test::gl(64);
    GLuint other = 0;
    glGenTextures(1, &other);
    // glGenTextures only reserves the name; the first bind creates the texture, and until then
    // glIsTexture would be false.
    glBindTexture(GL_TEXTURE_1D, other);
    ColorScale s;
    s.texture = other;
    s.build(0.8f, true);
    s.upload();
    // The first upload replaces the foreign name; this one has a name made by the scale to
    // release, and other must survive both.
    s.upload();
    EXPECT_TRUE(glIsTexture(other));
    glDeleteTextures(1, &s.texture);
    glDeleteTextures(1, &other);
}

}  // namespace
