/*
 * Clears a context to red, draws a blue triangle over its lower-left half and checks one pixel on
 * each side of the diagonal.
 */
#include "common/glcontext.h"

#include <gtest/gtest.h>

#include <QGLWidget>
#include <GL/gl.h>

// The harness itself: a real context, drawing and read-back.
TEST(GlContext, ClearsAndReadsBack)
{
    orvix::test::gl(32);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(-1, 1);
    glEnd();
    glFinish();
    const QImage image = orvix::test::readPixels(32, 32);
    // Image rows count downwards, so row 29 is near the bottom.
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(2, 29) | 0xff000000u);
    EXPECT_EQ(qRgb(255, 0, 0), image.pixel(29, 2) | 0xff000000u);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}
