#pragma once
// A real main window on a temporary home folder, with scripted answers in
// place of every modal dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <vector>

#include "app/orvix.h"
#include "app/prompts.h"
#include "common/glcontext.h"
#include "model/modelclass.h"
#include "view/glwidget.h"

void orvixInitResources();

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orvix::test {

class ScriptedPrompts : public Prompts
{
public:
    QStringList messages;
    QStringList questions;
    bool answer = false;
    QColor colour;
    QStringList files;

    void message(const QString &text) override { messages << text; }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        questions << title + "|" + text;
        return answer;
    }
    QColor color(const QColor &, QWidget *) override { return colour; }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &) override
    {
        return files;
    }
};

// Writes a surface file: big-endian floats for the vertices and 1-based
// triangle corners, as the reader expects.
inline QString writeSurf(const QString &path, const std::vector<float> &xyz, const std::vector<int> &corners)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    const QByteArray vertices = "Vertices " + QByteArray::number(int(xyz.size() / 3)) + "\n";
    out.writeRawData(vertices.constData(), vertices.size());
    for (float v : xyz)
        out << v;
    if (!corners.empty()) {
        const QByteArray triangles = "Triangles " + QByteArray::number(int(corners.size() / 3)) + "\n";
        out.writeRawData(triangles.constData(), triangles.size());
        for (int c : corners)
            out << qint32(c);
    }
    return path;
}

// One triangle scaled by size and moved by dx.
inline QString writeTriangle(const QString &path, float size = 1, float dx = 0)
{
    return writeSurf(path, {dx, 0, 0, dx + size, 0, 0, dx, size, 0}, {1, 2, 3});
}

// A scene list naming `members` in the usual form; the ".surf" on every line
// makes it a load line even when the member is another list.
inline QString writeList(const QString &path, const QStringList &members)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (const QString &m : members)
        file.write("[ load ${SCRIPTDIR}/" + m.toUtf8() + " ] setLabel " + m.toUtf8() + ".surf\n");
    return path;
}

// Hands the modal window the next command opens to `answer` once it is up,
// two seconds at the most; a command that opens none is left alone.
inline void answerNextModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, [answer] {
        for (int tries = 0; tries < 200 && !QApplication::activeModalWidget(); ++tries)
            QTest::qWait(10);
        if (QWidget *w = QApplication::activeModalWidget())
            answer(w);
    });
}

// The next message box: its title and text are kept, then it is accepted.
inline void acceptNextBox(QString *title, QString *text)
{
    answerNextModal([title, text](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            if (title)
                *title = box->windowTitle();
            *text = box->text();
            box->accept();
        }
    });
}

class WindowFixture : public ::testing::Test
{
protected:
    QString home;
    QByteArray oldHome;
    QString oldFolder;
    ScriptedPrompts prompts;
    Orvix *window = nullptr;

    void SetUp() override
    {
        app();
        orvixInitResources();
        home = tempDir();
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.toLocal8Bit());
        oldFolder = QDir::currentPath();
        QDir::setCurrent(home);
        Prompts::install(&prompts);
    }

    void TearDown() override
    {
        closeWindow();
        Prompts::install(nullptr);
        QDir::setCurrent(oldFolder);
        qputenv("HOME", oldHome);
    }

    // English texts, a plain window position.
    void writeSettings(const QByteArray &text = "[Config]\nlanguage=0\n[Window]\nMaximized=false\n")
    {
        QDir().mkpath(home + "/.Orvix");
        QFile file(home + "/.Orvix/config.ini");
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    Orvix *openWindow()
    {
        window = new Orvix;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    GLWidget *view() const { return window->ui.glWidget; }

    // The list deletes no model when it goes, so the test does it, scene
    // included, while the GL context still exists.
    void closeWindow()
    {
        if (!window)
            return;
        GLWidget *v = view();
        v->makeCurrent();
        for (int i = v->models.count() - 1; i >= 1; --i)
            v->models.remove(i);
        ModelClass *scene = v->models.scene();
        v->models.models.clear();
        delete scene;
        delete window;
        window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Loads a surface file through the view's loader.
    int load(const QString &path) { return view()->loadModel(path); }
};

// The window most tests start from: English settings written and read.
class ReadyWindowFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        writeSettings();
        openWindow();
        ASSERT_EQ(window->loadSettings(false), 0);
    }
};

}  // namespace orvix::test
