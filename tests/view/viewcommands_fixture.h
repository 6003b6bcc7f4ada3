#pragma once
// A main window with flat grids of quadrilaterals built in memory, and the
// mouse, wheel and drop events a person would cause.

#include "app/orvix_fixture.h"
#include "common/glcontext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "model/clipplane.h"
#include "model/meshclass.h"
#include "model/transform.h"

namespace orvix::test {

// The corners of n x n unit squares on z = 0 from (0, 0), vertex (i, j) at
// j*(n+1)+i, with an empty cell table for the caller to fill.
inline MeshClass *unitSquareCorners(int n)
{
    auto *mesh = new MeshClass;
    const int side = n + 1;
    mesh->CountOfVertices = side * side;
    mesh->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * side * side));
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            mesh->xyz[j * side + i] = {double(i), double(j), 0.0};
    mesh->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    return mesh;
}

// n x n unit quadrilaterals on z = 0 from (0, 0); vertex (i, j) is j*(n+1)+i
// and cell (i, j) is j*n+i.  With a function, vertex function "x" is the x
// coordinate.
inline ModelClass *quadGrid(int n, bool withFunction = false)
{
    MeshClass *mesh = unitSquareCorners(n);
    const int side = n + 1;
    mesh->cellCount[4] = n * n;
    mesh->cellVertices[4] = static_cast<int *>(std::malloc(sizeof(int) * 4 * n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int *v = mesh->cellVertices[4] + 4 * (j * n + i);
            v[0] = j * side + i;
            v[1] = j * side + i + 1;
            v[2] = (j + 1) * side + i + 1;
            v[3] = (j + 1) * side + i;
        }
    auto *model = new ModelClass;
    model->name = QStringLiteral("grid");
    if (withFunction) {
        mesh->vertexFunctionCount = 1;
        mesh->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
        mesh->vertexFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * side * side));
        for (int k = 0; k < side * side; ++k)
            mesh->vertexFunctions[0][k] = mesh->xyz[k].x;
        model->vertexFunctionNames << QStringLiteral("x");
        model->functionKind = funcVertex;
    }
    model->meshes.append(mesh);
    return model;
}

// Adds a model built in memory the way the loader adds a file's model.
inline int addToView(GLWidget *view, ModelClass *m)
{
    view->makeCurrent();
    m->setDisplayListBase(GLuint(view->nextListBase));
    const int result = m->prepareData();
    if (result != 0) {
        m->setDisplayListBase(0);
        delete m;
        return result;
    }
    const float extent = m->maxExtent();
    m->transform->scaleBy(extent > 0 ? 3.0f / extent : 1.0f);
    m->clipPlane->buildPolygon(m->bboxMin, m->bboxMax);
    m->rebuildColoring = true;
    view->addModel(m, true);
    view->callResizeGL();
    view->updateGL();
    return 0;
}

// Where a model point lands in the widget (x right, y down), after the
// model's last draw.
inline QPointF projected(const ModelClass *m, double x, double y, double z)
{
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, m->savedModelview, m->savedProjection, m->savedViewport, &wx, &wy, &wz);
    return QPointF(wx, m->savedViewport[3] - 1 - wy);
}

// The turns of the quarter-turn commands and of the preset views, in the
// single precision the view uses.
const float quarterTurn = 0.7853982f;
const float halfTurn = 1.5707964f;

// How far model point (x, y, z) lies from the view centre under the model's
// placement.
inline double fromViewCentre(const ModelClass *m, double x, double y, double z)
{
    const float *t = m->transform->matrix;
    double sum = 0;
    for (int r = 0; r < 3; ++r) {
        const double e = t[r] * x + t[4 + r] * y + t[8 + r] * z + t[12 + r];
        sum += e * e;
    }
    return std::sqrt(sum);
}

inline double centreFromViewCentre(const ModelClass *m)
{
    return fromViewCentre(m, m->center[0], m->center[1], m->center[2]);
}

inline void expectPlacement(const Transform &expected, const ModelClass *m, const char *what = "")
{
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(m->transform->matrix[k], expected.matrix[k], 1e-5) << what << " element " << k;
}

inline void mouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QMouseEvent event(type, pos, button, held, keys);
    QApplication::sendEvent(w, &event);
}

// Press at from, one move to to, release there.
inline void drag(QWidget *w, QPointF from, QPointF to, Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    const Qt::MouseButton first = (held & Qt::LeftButton) ? Qt::LeftButton
                                  : (held & Qt::RightButton) ? Qt::RightButton
                                                             : Qt::MiddleButton;
    mouse(w, QEvent::MouseButtonPress, from, first, held, keys);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, held, keys);
    mouse(w, QEvent::MouseButtonRelease, to, first, Qt::NoButton, keys);
}

inline void click(QWidget *w, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    mouse(w, QEvent::MouseButtonPress, at, button, button, keys);
    mouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton, keys);
}

inline void wheel(QWidget *w, int delta)
{
    const QPointF at(w->width() / 2, w->height() / 2);
    QWheelEvent event(at, w->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// While it lives, and until a newer one is made, this alone answers the
// modal windows that come up, looking every `intervalMs`.  A fixture's
// default answers and a test's own ones are all of this kind, so a test that
// makes its own never races an older one for the same box.
class ModalAnswerer : public QObject
{
public:
    // With `flushFirst`, events left by earlier tests (a quit after the last
    // window went, for one) are handled before any box is looked at: they
    // would otherwise end the box's own event loop at once.
    ModalAnswerer(int intervalMs, std::function<void(QWidget *)> answer, bool flushFirst = false)
        : answer(std::move(answer))
    {
        // A fixture's answerer is built before its SetUp; when the test runs
        // alone in its process, the application must exist for the timer.
        orvix::test::app();
        stack().append(this);
        if (flushFirst)
            QCoreApplication::processEvents();
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(intervalMs);
    }
    ~ModalAnswerer() override { stack().removeOne(this); }

    void stop() { timer.stop(); }

private:
    static QList<ModalAnswerer *> &stack()
    {
        static QList<ModalAnswerer *> answerers;
        return answerers;
    }

    void poll()
    {
        if (stack().isEmpty() || stack().last() != this)
            return;
        if (QWidget *w = QApplication::activeModalWidget())
            answer(w);
    }

    std::function<void(QWidget *)> answer;
    QTimer timer;
};

// Answers the modal dialogs that open next, one step per dialog, in order.
class ModalScript : public ModalAnswerer
{
public:
    explicit ModalScript(QList<std::function<void(QWidget *)>> steps)
        : ModalAnswerer(10, [this](QWidget *w) { next(w); }), steps(std::move(steps))
    {
    }
    int left() const { return steps.size(); }

private:
    void next(QWidget *w)
    {
        if (w == last || steps.isEmpty())
            return;
        last = w;
        steps.takeFirst()(w);
    }
    QList<std::function<void(QWidget *)>> steps;
    QPointer<QWidget> last;
};

// A window whose settings were read, so the running bars are up.  Panels
// that warn in boxes of their own (no grid to cut, say) are closed by the
// fixture, so no command blocks; a test's own answerer takes over from it.
class ViewCommandsFixture : public ReadyWindowFixture
{
protected:
    QStringList closedBoxes;
    ModalAnswerer boxCloser{20, [this](QWidget *box) {
                                closedBoxes << box->windowTitle();
                                box->close();
                            }};

    void TearDown() override
    {
        boxCloser.stop();
        ReadyWindowFixture::TearDown();
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ReadyWindowFixture::SetUp());
        window->resize(800, 600);
        QCoreApplication::processEvents();
    }

    ModelClass *addGrid(int n = 6, bool withFunction = false)
    {
        ModelClass *m = quadGrid(n, withFunction);
        EXPECT_EQ(addToView(view(), m), 0);
        return m;
    }
};

}  // namespace orvix::test
