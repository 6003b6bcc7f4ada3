// The whole start of the real program, as a user starts it in a folder that
// holds a scene list naming one large surface: from the process start to the
// first frame that shows the surface, and the peak memory of the process.
// The same figures for f3d rendering the same triangles (binary STL) to a
// file, in the same run, on the same X server.  Two sizes: a 1001 x 1001
// vertex sheet (2 M triangles) and a 501 x 501 one (0.5 M).
//
// The first frame is seen from this benchmark's own X connection: the
// program's main window is read back every few milliseconds until enough of
// it shows the surface's colour (the surface is named for blood, so it is
// drawn red).  Peak memory is the resident high-water mark the kernel
// reports when the process ends (wait4), taken right after that frame.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include "benchutil.h"
#include "common/xwindows.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace x = orvix::test::x;
using Clock = std::chrono::steady_clock;

// The sheet of n x n vertices both programs read: vertex (i, j) at
// (i, j, wave), two triangles per square.
struct Sheet {
    int n;
    float z(int i, int j) const { return float(std::sin(i * 0.05) * std::cos(j * 0.05) * 20); }
    template <typename Visit>
    void triangles(Visit visit) const
    {
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                const int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
                visit(a, b, d);
                visit(a, d, c);
            }
    }
};

// Single-precision binary output to `path` in the byte order given.
template <typename Write>
void writeBinary(const QString &path, QDataStream::ByteOrder order, Write write)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(order);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    write(out);
}

void writeSurf(const QString &path, const Sheet &s)
{
    writeBinary(path, QDataStream::BigEndian, [&s](QDataStream &out) {
        const QByteArray vertices = "Vertices " + QByteArray::number(s.n * s.n) + "\n";
        out.writeRawData(vertices.constData(), vertices.size());
        for (int j = 0; j < s.n; ++j)
            for (int i = 0; i < s.n; ++i)
                out << float(i) << float(j) << s.z(i, j);
        const QByteArray triangles = "Triangles " + QByteArray::number(2 * (s.n - 1) * (s.n - 1)) + "\n";
        out.writeRawData(triangles.constData(), triangles.size());
        s.triangles([&](int a, int b, int c) { out << qint32(a + 1) << qint32(b + 1) << qint32(c + 1); });
    });
}

void writeBinaryStl(const QString &path, const Sheet &s)
{
    writeBinary(path, QDataStream::LittleEndian, [&s](QDataStream &out) {
        out.writeRawData(QByteArray(80, ' ').constData(), 80);
        out << quint32(2 * (s.n - 1) * (s.n - 1));
        auto point = [&](int v) { out << float(v % s.n) << float(v / s.n) << s.z(v % s.n, v / s.n); };
        s.triangles([&](int a, int b, int c) {
            out << 0.0f << 0.0f << 0.0f;
            point(a);
            point(b);
            point(c);
            out << quint16(0);
        });
    });
}

// ---- a child process, its end and its peak memory ------------------------

struct Child {
    pid_t pid = -1;

    Child(const std::vector<std::string> &argv, const std::string &folder, const std::string &home)
    {
        pid = fork();
        if (pid != 0)
            return;
        setenv("HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        // The program's talk is not part of what is measured.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }

    // Peak resident memory in MB once the child has ended; -1 on failure.
    double waitForPeakMb(int *status = nullptr)
    {
        int s = 0;
        struct rusage usage {};
        if (pid <= 0 || wait4(pid, &s, 0, &usage) != pid)
            return -1;
        pid = -1;
        if (status)
            *status = s;
        return usage.ru_maxrss / 1024.0;
    }

    bool running()
    {
        int s = 0;
        return pid > 0 && waitpid(pid, &s, WNOHANG) == 0;
    }
};

// ---- the program's window, read back over X ------------------------------

// The pixels of the mapped top-level windows of `pid` that are red, as the
// blood surface is shaded.
long redPixels(x::Display &display, pid_t pid)
{
    long red = 0;
    for (const x::Display::Window &w : display.windowsOf(pid))
        red += x::redPixels(display.image(w));
    return red;
}

using orvix::bench::median;
using orvix::bench::msSince;

struct Run {
    double ms = -1;
    double mb = -1;
};

// The program in `folder` with a new empty home: until the surface shows,
// then it is ended (the time is taken before that).
Run startOrvix(x::Display &display, const std::string &folder, long enoughRed)
{
    QTemporaryDir home;
    const Clock::time_point t0 = Clock::now();
    Child child({ORVIX_EXECUTABLE}, folder, home.path().toStdString());
    Run run;
    while (child.running() && msSince(t0) < 60000) {
        if (redPixels(display, child.pid) >= enoughRed) {
            run.ms = msSince(t0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (child.pid > 0)
        kill(child.pid, SIGKILL);
    const double mb = child.waitForPeakMb();
    if (run.ms >= 0)
        run.mb = mb;
    return run;
}

// f3d renders the file to a picture and ends: its whole run.
Run renderWithF3d(const std::string &folder, const std::string &stl)
{
    QTemporaryDir home;
    const Clock::time_point t0 = Clock::now();
    Child child({"/usr/bin/f3d", "--output=" + folder + "/f3d.png", stl}, folder, home.path().toStdString());
    int status = 0;
    const double mb = child.waitForPeakMb(&status);
    Run run;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.ms = msSince(t0);
        run.mb = mb;
    }
    return run;
}

// range(0) vertices a side.
void BM_WholeStart(benchmark::State &state)
{
    x::Display display;
    if (!display.usable()) {
        state.SkipWithError("no X server");
        return;
    }
    if (!QFile::exists(QStringLiteral("/usr/bin/f3d"))) {
        state.SkipWithError("f3d is not installed (scripts/setup-deps.sh)");
        return;
    }
    QTemporaryDir work;
    const Sheet sheet{int(state.range(0))};
    writeSurf(work.filePath(QStringLiteral("sheet_krov.surf")), sheet);
    writeBinaryStl(work.filePath(QStringLiteral("sheet.stl")), sheet);
    {
        QFile list(work.filePath(QStringLiteral("a.hx")));
        list.open(QIODevice::WriteOnly);
        list.write("[ load ${SCRIPTDIR}/sheet_krov.surf ] setLabel sheet_krov.surf\n");
    }
    const std::string folder = work.path().toStdString();
    // A tenth of the pixels the sheet covers in a window of the first
    // start's size: the frame that shows it, not a stray pixel of a panel.
    const long enoughRed = 20000;
    std::vector<double> oursMs, oursMb, f3dMs, f3dMb;
    for (auto _ : state) {
        const Run ours = startOrvix(display, folder, enoughRed);
        const Run theirs = renderWithF3d(folder, folder + "/sheet.stl");
        if (ours.ms < 0 || theirs.ms < 0) {
            state.SkipWithError(ours.ms < 0 ? "the surface was never shown" : "f3d failed");
            return;
        }
        oursMs.push_back(ours.ms);
        oursMb.push_back(ours.mb);
        f3dMs.push_back(theirs.ms);
        f3dMb.push_back(theirs.mb);
    }
    state.counters["ours_ms"] = median(oursMs);
    state.counters["f3d_ms"] = median(f3dMs);
    state.counters["time_ratio"] = median(oursMs) / median(f3dMs);
    state.counters["ours_MB"] = median(oursMb);
    state.counters["f3d_MB"] = median(f3dMb);
    state.counters["memory_ratio"] = median(oursMb) / median(f3dMb);
    state.counters["triangles"] = 2.0 * (sheet.n - 1) * (sheet.n - 1);
}
BENCHMARK(BM_WholeStart)->Arg(1001)->Arg(501)->ArgName("side")->Iterations(5)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
