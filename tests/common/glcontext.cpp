/*
 * Creates the application object and one hidden double-buffered widget on first use and keeps both
 * in static pointers for later calls. gl() leaves the context current, which readPixels() needs
 * when it reads the back buffer. The folder and process helpers stand apart from the GL state.
 */
#include "glcontext.h"

#include <QApplication>
#include <QGLWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <memory>

namespace orvix::test {

QApplication *app()
{
    // QApplication keeps references to argc and argv, so both must outlive this call.
    static int argc = 1;
    static char name[] = "orvix-tests";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = qApp ? qobject_cast<QApplication *>(qApp)
                                         : new QApplication(argc, argv);
    return instance;
}

QGLWidget *gl(int size)
{
    app();
    static QGLWidget *widget = nullptr;
    if (!widget) {
        QGLFormat format;
        format.setDoubleBuffer(true);
        format.setDepth(true);
        widget = new QGLWidget(format);
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->resize(size, size);
        widget->show();
        QApplication::processEvents();
    }
    // The widget is shared, so a size other than the last caller's resizes it and lets Qt handle
    // the events before drawing.
    if (widget->width() != size || widget->height() != size) {
        widget->resize(size, size);
        QApplication::processEvents();
    }
    widget->makeCurrent();
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return widget;
}

QImage readPixels(int w, int h)
{
    QImage image(w, h, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // GL delivers the bottom row first and QImage starts at the top, so the rows are flipped.
    return image.mirrored();
}

QString tempDir()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

// Returns -1 when the program does not start, -2 when it is killed at the time limit and -3 when
// it crashes; *output is left untouched for -1 and -2.
int runProgram(const QString &program, const QStringList &args, QString *output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -2;
    }
    if (output)
        *output += QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
}

}  // namespace orvix::test
