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
#include <QtGlobal>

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

// While it lives, and until a newer answerer is made, every message box that
// comes up is answered with `button` (or closed when it has no such button);
// titles and texts are kept as "title|text".
class BoxAnswerer : public ModalAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button)
        : ModalAnswerer(10, [this](QWidget *w) { reply(w); }, true), button(button)
    {
    }

    QStringList seen;

private:
    void reply(QWidget *w)
    {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->isVisible())
            return;
        seen << box->windowTitle() + "|" + box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton button;
};

// While it lives, Qt's complaints about slots named for a signal that does
// not exist (the by-name binding of a form) are kept in `texts`.
class BindingComplaints
{
public:
    BindingComplaints()
    {
        texts().clear();
        previous = qInstallMessageHandler(collect);
    }
    ~BindingComplaints() { qInstallMessageHandler(previous); }
    BindingComplaints(const BindingComplaints &) = delete;
    BindingComplaints &operator=(const BindingComplaints &) = delete;

    static QStringList &texts()
    {
        static QStringList seen;
        return seen;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && (text.contains("No matching signal") || text.contains("No such slot")))
            texts() << text;
    }

    QtMessageHandler previous;
};

// The view tests' window, with the boxes answered here: a test that looks
// at a box makes its own answerer, any other box is closed with Ok.
class PanelsFixture : public ViewCommandsFixture
{
protected:
    void SetUp() override
    {
        ViewCommandsFixture::SetUp();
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
