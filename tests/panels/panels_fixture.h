#pragma once
// A running main window for the panel tests, with a lattice grid next to the
// quadrilateral meshes of the view tests, and a helper that answers the
// message boxes a slot opens.

#include "view/viewcommands_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

#include "model/gridclass.h"

namespace orvix::test {

// n x n x n nodes on the unit lattice from the origin.
inline ModelClass *latticeGrid(int n)
{
    auto *grid = new GridClass;
    grid->sizeI = grid->sizeJ = grid->sizeK = n;
    grid->CountOfVertices = n * n * n;
    grid->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * grid->CountOfVertices));
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                grid->xyz[grid->nodeIndex(i, j, k)] = {double(i), double(j), double(k)};
    auto *model = new ModelClass;
    model->name = QStringLiteral("lattice");
    model->grids.append(grid);
    return model;
}

// While it lives, and until a newer one is made, every message box that
// comes up is answered with `button` (or closed when it has no such button);
// titles and texts are kept as "title|text".
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button) : button(button), previous(newest())
    {
        newest() = this;
        // Events left by earlier tests (a quit after the last window went,
        // for one) would otherwise end the box's own event loop at once.
        QCoreApplication::processEvents();
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] { answer(); });
        timer.start();
    }

    ~BoxAnswerer() override { newest() = previous; }

    QStringList seen;

private:
    static BoxAnswerer *&newest()
    {
        static BoxAnswerer *answerer = nullptr;
        return answerer;
    }

    void answer()
    {
        if (newest() != this)
            return;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen << box->windowTitle() + "|" + box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton button;
    BoxAnswerer *previous;
    QTimer timer;
};

// The view tests' window, with the boxes answered here: a test that looks
// at a box makes its own answerer, any other box is closed with Ok.
class PanelsFixture : public ViewCommandsFixture
{
protected:
    void SetUp() override
    {
        ViewCommandsFixture::SetUp();
        boxCloser.stop();
        fallback.reset(new BoxAnswerer(QMessageBox::Ok));
    }

    void TearDown() override
    {
        fallback.reset();
        ViewCommandsFixture::TearDown();
    }

    std::unique_ptr<BoxAnswerer> fallback;
};

}  // namespace orvix::test
