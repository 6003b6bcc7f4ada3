#pragma once
// Test helpers shared by every test program.
//
// Drawing code is tested against the real OpenGL of the machine (Mesa under
// Xvfb): no GL call is mocked.  Tests that need GL call orvix::test::gl(),
// which creates the application object and a hidden GL widget once and makes
// its context current.

#include <QString>
#include <QImage>

class QGLWidget;
class QApplication;

namespace orvix::test {

// The process-wide application object (created on first use).
QApplication *app();

// A hidden GL widget whose context is current after the call; the viewport is
// size x size pixels with an identity projection.
QGLWidget *gl(int size = 64);

// Reads the current frame buffer (back buffer) into an image of w x h pixels.
QImage readPixels(int w, int h);

// A fresh empty folder that lives until the process ends.
QString tempDir();

// Runs an outside program (with a time limit) and returns its exit code;
// stdout and stderr are appended to *output when given.
int runProgram(const QString &program, const QStringList &args, QString *output = nullptr,
               int timeoutMs = 120000);

}  // namespace orvix::test
