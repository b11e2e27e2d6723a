// What a window costs at rest: every route of the route table opened in turn over the home shell
// (as pages_bench opens them: the fixture user signed in, the stand-in backend in this process),
// then the home shell's five tabs, each left alone for a rest after it settled; for each, the
// process's CPU time over the rest (as a share of one core), the frames swapped in it and the
// resident set at its end. The minimal Qt Quick window `minimal_quick_window`, left alone as long,
// is the baseline; beside it, the same window with a square stepping 20 times a second, alone and
// over a picture the size of the window, shows what an animation costs on this renderer before a
// page draws anything of its own.
//
// Under Xvfb (when it is on PATH and QT_QPA_PLATFORM is not set) the window is an X11 window drawn
// with OpenGL (Mesa's llvmpipe without a GPU), as on a machine without a GPU driver; otherwise on
// the offscreen platform with the software renderer. The first line says which.
//
//   idle_bench [--rest=SECONDS] [--settle=SECONDS] [--routes=REGEX] [--rounds=N] [--animations]
//
// ZORKAMO_IDLE_REST (seconds) sets the rest as --rest does; 10 s by default. --animations lists,
// for every row, the animations and repeating timers still running after the rest. The program
// ends by itself: every wait is bounded and a watchdog ends it past its whole budget. Nothing
// fails on a figure; the exit status is 0 unless the session did not start.
#include "page_session.h"
#include "program_run.h"

#include "config/app_routes.h"
#include "modules/home/home_controller.h"

#include "router.h"
#include "secret_store.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct Options
{
    double restSeconds = 10;
    double settleSeconds = 2;
    QString routes; // a pattern the opened routes match; every route when empty
    int rounds = 1;
    bool animations = false;
};

Options parse(int argc, char **argv)
{
    Options options;
    if (const QByteArray rest = qgetenv("ZORKAMO_IDLE_REST"); !rest.isEmpty())
        options.restSeconds = rest.toDouble();
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString value = arg.section(u'=', 1);
        if (arg.startsWith(QStringLiteral("--rest=")))
            options.restSeconds = value.toDouble();
        else if (arg.startsWith(QStringLiteral("--settle=")))
            options.settleSeconds = value.toDouble();
        else if (arg.startsWith(QStringLiteral("--routes=")))
            options.routes = value;
        else if (arg.startsWith(QStringLiteral("--rounds=")))
            options.rounds = value.toInt();
        else if (arg == QStringLiteral("--animations"))
            options.animations = true;
        else
            std::fprintf(stderr, "idle_bench: unknown argument %s\n", argv[i]);
    }
    options.restSeconds = qBound(0.5, options.restSeconds, 120.0);
    options.settleSeconds = qBound(0.0, options.settleSeconds, 30.0);
    options.rounds = qBound(1, options.rounds, 5);
    return options;
}

// ---- the display

// An Xvfb server of this run's own (the display it chose itself), ended with the run.
struct VirtualDisplay
{
    pid_t pid = -1;
    QString display;

    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const QByteArray fd = QByteArray::number(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            return false;
        }
        // Xvfb writes its display number once it accepts clients.
        QByteArray number;
        pollfd reader{fds[0], POLLIN, 0};
        while (::poll(&reader, 1, 10000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.isEmpty()) {
            stop();
            return false;
        }
        display = u':' + QString::fromLatin1(number);
        return true;
    }
    void stop()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            ::usleep(100000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, WNOHANG);
        pid = -1;
    }
};

VirtualDisplay g_display;

// Ends the run, Xvfb with it, once the whole budget has gone (a page that never settles, a wait
// that hangs).
std::atomic<qint64> g_deadlineMs{0};
void watchdog()
{
    std::thread([] {
        QElapsedTimer clock;
        clock.start();
        while (g_deadlineMs == 0 || clock.elapsed() < g_deadlineMs)
            std::this_thread::sleep_for(1s);
        std::fprintf(stderr, "idle_bench: past its budget of %lld s, ending\n", static_cast<long long>(g_deadlineMs / 1000));
        g_display.stop();
        std::_Exit(3);
    }).detach();
}

// ---- figures

double processCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// User and system time of another process, from /proc/<pid>/stat.
double otherCpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

struct Row
{
    QString name;
    double cpuPercent = -1;
    int frames = -1;
    qint64 residentKb = 0;
    QString note;
    QStringList running;
};

// The animations and repeating timers under `root` that run now, with the file they are in.
QStringList runningAnimations(QObject *root)
{
    QStringList found;
    const auto visit = [&found](auto &&self, QObject *object) -> void {
        const char *type = object->metaObject()->className();
        const bool animation = object->inherits("QQuickAbstractAnimation");
        const bool timer = qstrcmp(type, "QQmlTimer") == 0 && object->property("repeat").toBool();
        // Items that move by themselves: a busy indicator, an animated picture, a shimmer.
        auto *item = qobject_cast<QQuickItem *>(object);
        const bool moving = item && item->isVisible()
                            && (object->property("running").toBool() || object->property("playing").toBool()
                                || QByteArray(type).contains("Shimmer"));
        if (moving || ((animation || timer) && object->property("running").toBool())) {
            const QQmlContext *context = qmlContext(object);
            const QString where = context ? context->baseUrl().fileName() : QStringLiteral("?");
            const QObject *parent = object->parent();
            found << QStringLiteral("%1 in %2 (under %3 \"%4\")")
                         .arg(QString::fromLatin1(type), where,
                              parent ? QString::fromLatin1(parent->metaObject()->className()) : QStringLiteral("-"),
                              parent ? parent->objectName() : QString());
        }
        for (QObject *child : object->children())
            self(self, child);
        // Pages and delegates are the visual children of items that do not own them.
        if (auto *item = qobject_cast<QQuickItem *>(object))
            for (QQuickItem *child : item->childItems())
                if (child->parent() != object)
                    self(self, child);
    };
    visit(visit, root);
    found.removeDuplicates();
    return found;
}

class Meter
{
public:
    Meter(QQuickWindow &window, const Options &options) : m_window(window), m_options(options)
    {
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++m_frames; }, Qt::DirectConnection);
    }

    // The page settles, then rests; the figures are the rest's.
    Row rest(const QString &name, const QString &note = {})
    {
        zb::settle(std::chrono::milliseconds(qint64(m_options.settleSeconds * 1000)));
        QElapsedTimer wall;
        const int frames = m_frames;
        const double cpu = processCpuSeconds();
        wall.start();
        zb::settle(std::chrono::milliseconds(qint64(m_options.restSeconds * 1000)));
        Row row{.name = name, .note = note};
        row.cpuPercent = 100.0 * (processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
        row.frames = m_frames - frames;
        row.residentKb = zb::residentMemory(QCoreApplication::applicationPid()).residentKb;
        if (m_options.animations)
            row.running = runningAnimations(m_window.contentItem());
        std::fprintf(stderr, "  %-40s %6.1f %%  %5d frames\n", qPrintable(name), row.cpuPercent, row.frames);
        return row;
    }

private:
    QQuickWindow &m_window;
    const Options &m_options;
    std::atomic<int> m_frames{0};
};

Row restMinimalWindow(const Options &options, const QString &home, const QString &name, QStringList arguments = {})
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsSet("DISPLAY"))
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    arguments.prepend(QStringLiteral("--stay"));
    zb::ProgramRun minimal(QString::fromUtf8(zb::minimalWindowPath()), home, env, arguments);
    Row row{.name = name};
    if (minimal.waitFor("first frame shown", 30s) < 0) {
        row.note = QStringLiteral("did not draw");
        return row;
    }
    minimal.idle(std::chrono::milliseconds(qint64(options.settleSeconds * 1000)));
    const double cpu = otherCpuSeconds(minimal.pid());
    QElapsedTimer wall;
    wall.start();
    minimal.idle(std::chrono::milliseconds(qint64(options.restSeconds * 1000)));
    row.cpuPercent = 100.0 * (otherCpuSeconds(minimal.pid()) - cpu) / (double(wall.nsecsElapsed()) / 1e9);
    row.residentKb = zb::residentMemory(minimal.pid()).residentKb;
    return row;
}

// What draws the window: the graphics API and, for OpenGL, the driver's renderer string.
QString rendererOf(QQuickWindow &window)
{
    const QSGRendererInterface *renderer = window.rendererInterface();
    if (!renderer)
        return QStringLiteral("?");
    if (renderer->graphicsApi() == QSGRendererInterface::Software)
        return QStringLiteral("Qt Quick software renderer");
    if (renderer->graphicsApi() != QSGRendererInterface::OpenGL)
        return QStringLiteral("graphics API %1").arg(int(renderer->graphicsApi()));
    QString name;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::beforeRendering, &loop, [&name] {
        if (QOpenGLContext *context = QOpenGLContext::currentContext(); context && name.isEmpty())
            name = QString::fromLatin1(reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER)));
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(5s, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    QObject::disconnect(&window, &QQuickWindow::beforeRendering, &loop, nullptr);
    return QStringLiteral("OpenGL (%1)").arg(name.isEmpty() ? QStringLiteral("renderer not read") : name);
}

void print(const QList<Row> &rows)
{
    std::printf("%-44s %9s %8s %10s\n", "page at rest", "CPU", "frames", "resident");
    const auto figure = [](double value, const char *format) {
        return value < 0 ? QByteArray("-") : QString::asprintf(format, value).toLatin1();
    };
    for (const Row &row : rows) {
        // Another process's frames are not counted; a row that was not measured shows dashes.
        std::printf("%-44s %9s %8s %10s%s%s\n", qPrintable(row.name), figure(row.cpuPercent, "%.1f%%").constData(),
                    figure(row.frames, "%.0f").constData(), figure(row.residentKb > 0 ? row.residentKb / 1024.0 : -1, "%.1f MB").constData(),
                    row.note.isEmpty() ? "" : "  ", qPrintable(row.note));
        for (const QString &animation : row.running)
            std::printf("    running: %s\n", qPrintable(animation));
    }
}

int run(const Options &options, const QString &platform)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + QStringLiteral("/minimal"));
    QList<Row> rows;
    std::fprintf(stderr, "the minimal window\n");
    rows << restMinimalWindow(options, folder.path() + QStringLiteral("/minimal"),
                              QStringLiteral("minimal Qt Quick window (baseline)"));
    // What an animation costs on this renderer before it draws anything of its own.
    rows << restMinimalWindow(options, folder.path() + QStringLiteral("/minimal"),
                              QStringLiteral("  a square stepping 20 times a second"), {QStringLiteral("--step")});
    rows << restMinimalWindow(options, folder.path() + QStringLiteral("/minimal"),
                              QStringLiteral("  the square over a full-window picture"),
                              {QStringLiteral("--step"), QStringLiteral("--picture")});

    zb::PageSession *s = zb::session();
    if (!s) {
        std::fprintf(stderr, "idle_bench: the page session did not start\n");
        return 1;
    }
    double splash = -1, home = -1;
    zb::openStartPages(*s, &splash, &home);
    s->window().requestActivate();
    const QString renderer = rendererOf(s->window());
    std::printf("idle_bench: %s platform, %s; rest %.1f s after %.1f s to settle; %d cores, load average %s at the start\n",
                qPrintable(platform), qPrintable(renderer), options.restSeconds, options.settleSeconds, QThread::idealThreadCount(),
                qPrintable(zb::loadAverage()));
    std::fflush(stdout);
    Meter meter(s->window(), options);

    const QRegularExpression wanted(options.routes);
    qint64 firstRoundKb = 0;
    for (int round = 1; round <= options.rounds; ++round) {
        const QString suffix = options.rounds > 1 ? QStringLiteral(" (round %1)").arg(round) : QString();
        for (zb::RouteCase &c : zb::routeCases()) {
            if (!c.location.contains(wanted) && !c.name.contains(wanted))
                continue;
            if (!c.skipped.isEmpty()) {
                if (round == 1)
                    rows << Row{.name = c.name, .note = QStringLiteral("skipped: ") + c.skipped};
                continue;
            }
            std::fprintf(stderr, "%s\n", qPrintable(c.location));
            zb::backHome(*s);
            if (c.prepare) {
                if (const QString failed = c.prepare(*s, c); !failed.isEmpty()) {
                    rows << Row{.name = c.location + suffix, .note = QStringLiteral("not opened: ") + failed};
                    continue;
                }
            }
            const double opened = zb::open(*s, c.location, c.arguments, c.name == Routes::home);
            rows << meter.rest(c.location + suffix, opened < 0 ? QStringLiteral("drew no page within 10 s") : QString());
        }
        zb::backHome(*s);
        auto *controller = qobject_cast<HomeController *>(zf::Router::instance().current()->controller());
        for (int tab = 0; controller && tab < HomeController::tabCount; ++tab) {
            controller->changeTabIndex(tab);
            rows << meter.rest(QStringLiteral("/home, tab %1").arg(tab) + suffix);
        }
        if (controller)
            controller->changeTabIndex(0);
        zb::settle(1s);
        const qint64 kb = zb::residentMemory(QCoreApplication::applicationPid()).residentKb;
        if (round == 1)
            firstRoundKb = kb;
        rows << Row{.name = QStringLiteral("after round %1, at the home shell").arg(round), .residentKb = kb,
                    .note = round > 1 ? QStringLiteral("%1x the first round").arg(double(kb) / double(firstRoundKb), 0, 'f', 2)
                                      : QString()};
    }
    std::printf("\n");
    print(rows);
    std::printf("\nload average at the end %s (run started with %s)\n", qPrintable(zb::loadAverage()), qPrintable(platform));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        if (g_display.start()) {
            qputenv("DISPLAY", g_display.display.toLatin1());
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("ZORKAMO_NATIVE_RENDERER", "1"); // the window system's renderer, not the tests' software one
            platform = QStringLiteral("xcb on Xvfb %1").arg(g_display.display);
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            platform = QStringLiteral("offscreen (no Xvfb on PATH)");
        }
    }
    // The whole budget: the three minimal windows, then every route and tab with its settle and
    // rest, each with its opening's bound, twice over.
    g_deadlineMs = qint64((120 + 3 * (options.settleSeconds + options.restSeconds + 30) + 150 * options.rounds * (options.settleSeconds + options.restSeconds + 15)) * 1000);
    watchdog();

    int result = 1;
    {
        zb::PageProcess process(argc, argv);
        result = run(options, platform);
    }
    g_display.stop();
    return result;
}
