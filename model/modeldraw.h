#pragma once
// The arithmetic behind model drawing and picking, kept apart from the GL
// calls so that it can be checked without a context.

#include "model/types.h"

#include <GL/gl.h>

#include <vector>

class QFont;
class QGLWidget;
class QString;

// Spacing of the axis tick marks for a half axis of model length e: a round
// number (1, 2 or 5 times a power of ten) that gives a handful of ticks.
// 0 when e is not a finite positive length (no ticks can be placed).
double axisTickStep(double e);

// The hit of a GL_SELECT buffer with the smallest minimum depth (the first
// on ties); depths are unsigned, so values above 2^31 stay far.  Records are
// walked by their own name counts and never read past `size` entries.
// Returns false when there is no usable record; *name gets the record's
// first name.
bool nearestHit(const GLuint *buffer, int hits, int size, GLuint *name);

// Maps a pick name (counted from 1 across the zones) to its zone: the index
// of the first zone whose running count reaches `name`, with the element's
// index inside that zone in *local; -1 when no zone holds it.
int locateName(long long name, const int *counts, int zoneCount, int *local);

// One pass of the stereo drawing: which back buffer, which eye record, the
// sign of the look-at eye offset and whether the clip plane is drawn before
// the zones.
struct StereoPass {
    GLenum buffer;
    bool leftEye;
    double lookAtSign;
    bool clipPlaneFirst;
};

// The two passes in drawing order.  Without a stereo visual both passes go to
// GL_BACK, so nothing is left on a buffer the context does not have.
void stereoPasses(bool swapEyes, bool haveStereo, StereoPass passes[2]);

// The depth buffer inside the viewport as it was when taken, put back by
// restore(); a stereo model draws its second eye against what the other
// models left, not against its own first eye.  Only in GL_RENDER mode: while
// a page is recorded or names are picked there are no pixels.
class DepthSnapshot
{
public:
    DepthSnapshot();
    void restore() const;

private:
    GLint viewport[4] = {0, 0, 0, 0};
    std::vector<GLfloat> depth;
};

// The colour of the axes and their labels: the chosen one, unless it would
// vanish into the background (every channel within a quarter of it), then
// black on a light background and white on a dark one.
ColorRGBA readableColor(const ColorRGBA &chosen, const GLfloat background[4]);

// Writes a label at a model-space point.  While the view records a vector
// page (GL feedback mode) a bitmap text would come out as a filled box, so the
// label goes to the page as real text instead.
void drawTextLabel(QGLWidget *target, double x, double y, double z, const QString &text,
                   const QFont &font);
