#pragma once
// A main window showing a flat sheet of triangles built in memory, with the
// save dialog answered by the test.

#include "view/viewcommands_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

#include "model/meshclass.h"
#include "view/savedialog.h"

namespace orvix::test {

// n x n unit squares on z = 0, each cut into two triangles.
inline ModelClass *triangleSheet(int n)
{
    MeshClass *mesh = unitSquareCorners(n);
    const int side = n + 1;
    mesh->cellCount[3] = 2 * n * n;
    mesh->cellVertices[3] = static_cast<int *>(std::malloc(sizeof(int) * 6 * n * n));
    int *v = mesh->cellVertices[3];
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side + 1, d = a + side;
            const int corners[6] = {a, b, c, a, c, d};
            for (int corner : corners)
                *v++ = corner;
        }
    auto *model = new ModelClass;
    model->name = QStringLiteral("sheet");
    model->meshes.append(mesh);
    return model;
}

// What the save dialog was asked, and the name it answers.
struct SaveDialogLog {
    QString answer;
    int calls = 0;
    QString caption, folder, filter;
};

class ExportFixture : public ReadyWindowFixture
{
protected:
    SaveDialogLog dialog;
    ModelClass *model = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ReadyWindowFixture::SetUp());
        window->resize(800, 600);
        QCoreApplication::processEvents();
        installSaveNameAnswer([this](QWidget *, const QString &caption, const QString &folder,
                                     const QString &filter) {
            ++dialog.calls;
            dialog.caption = caption;
            dialog.folder = folder;
            dialog.filter = filter;
            return dialog.answer;
        });
    }

    void TearDown() override
    {
        installSaveNameAnswer({});
        ReadyWindowFixture::TearDown();
    }

    // Adds the model the way the loader adds a file's model, fitted to the view.
    void show(ModelClass *m)
    {
        ASSERT_EQ(addToView(view(), m), 0);
        model = m;
    }

    QString pathOf(const QString &name) const { return home + QLatin1Char('/') + name; }

    // Every entry of the folder, hidden ones included.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

}  // namespace orvix::test
