// What a window costs at rest: every route of the route table opened in turn over the home shell
// (as pages_bench opens them: the fixture user signed in, the stand-in backend in this process),
// then the walkman playing its word book (its speech silent, a second a text), then the home
// shell's five tabs, each left alone for a rest after it settled; for each, the
// process's CPU time over the rest (as a share of one core), the frames swapped in it and the
// resident set at its end. The minimal Qt Quick window `minimal_quick_window`, left alone as long,
// is the baseline; beside it, the same window with a square stepping 20 times a second, alone and
// over a picture the size of the window, shows what an animation costs on this renderer before a
// page draws anything of its own.
//
// Under Xvfb (when it is on PATH and QT_QPA_PLATFORM is not set) the window is an X11 window, and
// the run is made twice: drawn with OpenGL (Mesa's llvmpipe without a GPU, as on a machine without
// a GPU driver) in this process, then with Qt Quick's software renderer (what the host program
// chooses on such a machine) in a child process on the same display; the table puts the two side
// by side. On the offscreen platform there is only the software renderer and one run. The first
// lines say which renderer each run had.
//
//   idle_bench [--rest=SECONDS] [--settle=SECONDS] [--routes=REGEX] [--rounds=N] [--animations]
//              [--one-renderer] [--memory]
//
// ZORKAMO_IDLE_REST (seconds) sets the rest as --rest does; 10 s by default. --animations lists,
// for every row, the animations and repeating timers still running after the rest;
// --one-renderer makes the first run alone; --memory prints, after each round, what the resident
// set at the home shell is made of (on standard error, each renderer's run its own). The program ends by itself: every wait is bounded,
// and the harness's watchdog ends a process whose wait outlives its budget, naming the wait (the
// child's rows then show what it measured before). Nothing fails on a figure; the exit status is
// 0 unless the session did not start.
#include "page_session.h"
#include "program_run.h"
#include "watchdog.h"

#include "config/app_routes.h"
#include "modules/home/home_controller.h"
#include "modules/walkman/managers/walkman_speech.h"
#include "modules/walkman/walkman_controller.h"

#include "clock.h"
#include "router.h"
#include "secret_store.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QProcess>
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
#include <optional>

#include <malloc.h>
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
    bool oneRenderer = false;
    bool memory = false;
    bool child = false; // the software renderer's run, for the parent to read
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
        else if (arg == QStringLiteral("--one-renderer"))
            options.oneRenderer = true;
        else if (arg == QStringLiteral("--memory"))
            options.memory = true;
        else if (arg == QStringLiteral("--software-child"))
            options.child = true;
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

// A run's whole budget: the three minimal windows, then every route and tab with its settle and
// rest, each with its opening's bound. Each wait has its own, shorter budget in the harness.
std::chrono::milliseconds runBudget(const Options &options)
{
    return std::chrono::milliseconds(qint64((120 + 3 * (options.settleSeconds + options.restSeconds + 30)
                                             + 150 * options.rounds * (options.settleSeconds + options.restSeconds + 15)) * 1000));
}

// ---- figures

// The walkman's speech in this benchmark: each text "lasts" a second and makes no sound (the
// process has no sound device to wait for), so the walkman plays its list as it would.
class SilentSpeech final : public WalkmanSpeech
{
public:
    QCoro::Task<bool> speak(QString, QString, double) override { co_return true; }
    QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds) override
    {
        co_await zf::delay(1s);
        co_return true;
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}
};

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

// What the resident set is made of (--memory): its shares by kind of mapping and, of the heap,
// what malloc has handed out and not taken back (the rest of the heap share is free memory that
// malloc keeps).
void printMemory(const QString &when)
{
    const zb::Memory memory = zb::residentMemory(QCoreApplication::applicationPid());
    const struct mallinfo2 heap = ::mallinfo2();
    std::fprintf(stderr, "memory %s: resident %.1f MB, malloc in use %.1f MB\n", qPrintable(when), double(memory.residentKb) / 1024,
                 double(heap.uordblks + heap.hblkhd) / (1024 * 1024));
    for (const auto &[share, kb] : memory.shares)
        std::fprintf(stderr, "  %8.1f MB  %s\n", double(kb) / 1024, qPrintable(share));
}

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
        const QByteArray settleName = ("the settle before the rest of " + name).toLocal8Bit();
        const QByteArray restName = ("the rest of " + name).toLocal8Bit();
        zb::settle(std::chrono::milliseconds(qint64(m_options.settleSeconds * 1000)), settleName.constData());
        QElapsedTimer wall;
        const int frames = m_frames;
        const double cpu = processCpuSeconds();
        wall.start();
        zb::settle(std::chrono::milliseconds(qint64(m_options.restSeconds * 1000)), restName.constData());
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
    const zb::WatchdogScope guard(QStringLiteral("the frame that reads the renderer"), 5s + zb::waitGrace);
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

// The figures of one cell: CPU share and frames.
QByteArray cell(const Row *row)
{
    if (!row)
        return "";
    if (row->cpuPercent < 0)
        return "-";
    QByteArray text = QString::asprintf("%.1f%%", row->cpuPercent).toLatin1();
    if (row->frames >= 0)
        text += " (" + QByteArray::number(row->frames) + ")";
    return text;
}

QByteArray resident(const Row *row)
{
    return row && row->residentKb > 0 ? QString::asprintf("%.1f MB", row->residentKb / 1024.0).toLatin1() : QByteArray(row ? "-" : "");
}

// One run's rows, or two side by side (matched by name) when the software renderer's run is there.
void print(const QList<Row> &rows, const QList<Row> &software, const QString &first, const QString &second)
{
    const bool both = !second.isEmpty();
    if (both) {
        std::printf("first: %s; second: %s\n", qPrintable(first), qPrintable(second));
        std::printf("%-44s %16s %16s %10s %10s\n", "page at rest", "first CPU (fr.)", "second CPU (fr.)", "first RSS", "second RSS");
    } else {
        std::printf("%-44s %16s %10s\n", "page at rest", "CPU (frames)", "resident");
    }
    QHash<QString, const Row *> other;
    for (const Row &row : software)
        other.insert(row.name, &row);
    for (const Row &row : rows) {
        const Row *twin = other.value(row.name);
        QString note = row.note;
        if (both && twin && !twin->note.isEmpty() && twin->note != row.note)
            note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("second: ") + twin->note;
        else if (both && !twin)
            note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("second: not measured");
        if (both)
            std::printf("%-44s %16s %16s %10s %10s%s%s\n", qPrintable(row.name), cell(&row).constData(), cell(twin).constData(),
                        resident(&row).constData(), resident(twin).constData(), note.isEmpty() ? "" : "  ", qPrintable(note));
        else
            std::printf("%-44s %16s %10s%s%s\n", qPrintable(row.name), cell(&row).constData(), resident(&row).constData(),
                        note.isEmpty() ? "" : "  ", qPrintable(note));
        for (const QString &animation : row.running)
            std::printf("    running: %s\n", qPrintable(animation));
        if (twin && both)
            for (const QString &animation : twin->running)
                std::printf("    running (second): %s\n", qPrintable(animation));
    }
}

// A row as the child hands it to the parent: one line of tab-separated fields.
QByteArray encode(const Row &row)
{
    QStringList fields{row.name, QString::number(row.cpuPercent, 'f', 2), QString::number(row.frames),
                       QString::number(row.residentKb), row.note};
    fields += row.running;
    for (QString &field : fields)
        field.replace(u'\t', u' ').replace(u'\n', u' ');
    return "idle_bench-row\t" + fields.join(u'\t').toUtf8() + '\n';
}

std::optional<Row> decode(const QByteArray &line)
{
    if (!line.startsWith("idle_bench-row\t"))
        return std::nullopt;
    const QStringList fields = QString::fromUtf8(line.mid(15)).split(u'\t');
    if (fields.size() < 5)
        return std::nullopt;
    Row row{.name = fields[0], .cpuPercent = fields[1].toDouble(), .frames = fields[2].toInt(),
            .residentKb = fields[3].toLongLong(), .note = fields[4]};
    row.running = fields.mid(5);
    return row;
}

struct Run
{
    QString renderer;
    QList<Row> rows;
    int status = 0;
};

Run run(const Options &options, const QString &platform)
{
    Run result;
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + QStringLiteral("/minimal"));
    QList<Row> &rows = result.rows;
    std::fprintf(stderr, "the minimal window\n");
    rows << restMinimalWindow(options, folder.path() + QStringLiteral("/minimal"),
                              QStringLiteral("minimal Qt Quick window (baseline)"));
    // What an animation costs on this renderer before it draws anything of its own.
    rows << restMinimalWindow(options, folder.path() + QStringLiteral("/minimal"),
                              QStringLiteral("  a square stepping 20 times a second"), {QStringLiteral("--step")});
    rows << restMinimalWindow(options, folder.path() + QStringLiteral("/minimal"),
                              QStringLiteral("  the square over a full-window picture"),
                              {QStringLiteral("--step"), QStringLiteral("--picture")});
    // The child hands over each row as it is measured, so a run the watchdog ends keeps them.
    const auto handOver = [&options](const Row &row) {
        if (options.child) {
            std::fputs(encode(row).constData(), stdout);
            std::fflush(stdout);
        }
    };
    for (const Row &row : rows)
        handOver(row);

    zb::PageSession *s = zb::session();
    if (!s) {
        std::fprintf(stderr, "idle_bench: the page session did not start\n");
        result.status = 1;
        return result;
    }
    double splash = -1, home = -1;
    zb::openStartPages(*s, &splash, &home);
    s->window().requestActivate();
    result.renderer = rendererOf(s->window());
    if (options.child)
        std::printf("idle_bench-renderer\t%s\n", qPrintable(result.renderer));
    std::printf("idle_bench: %s platform, %s; rest %.1f s after %.1f s to settle; %d cores, load average %s at the start\n",
                qPrintable(platform), qPrintable(result.renderer), options.restSeconds, options.settleSeconds,
                QThread::idealThreadCount(), qPrintable(zb::loadAverage()));
    std::fflush(stdout);
    Meter meter(s->window(), options);
    const auto add = [&](Row row) {
        handOver(row);
        rows << std::move(row);
    };

    const QRegularExpression wanted(options.routes);
    qint64 firstRoundKb = 0;
    for (int round = 1; round <= options.rounds; ++round) {
        const QString suffix = options.rounds > 1 ? QStringLiteral(" (round %1)").arg(round) : QString();
        for (zb::RouteCase &c : zb::routeCases()) {
            if (!c.location.contains(wanted) && !c.name.contains(wanted))
                continue;
            if (!c.skipped.isEmpty()) {
                if (round == 1)
                    add(Row{.name = c.name, .note = QStringLiteral("skipped: ") + c.skipped});
                continue;
            }
            std::fprintf(stderr, "%s\n", qPrintable(c.location));
            zb::backHome(*s);
            if (c.prepare) {
                if (const QString failed = c.prepare(*s, c); !failed.isEmpty()) {
                    add(Row{.name = c.location + suffix, .note = QStringLiteral("not opened: ") + failed});
                    continue;
                }
            }
            const double opened = zb::open(*s, c.location, c.arguments, c.name == Routes::home);
            add(meter.rest(c.location + suffix, opened < 0 ? QStringLiteral("drew no page within 10 s") : QString()));
        }
        // The walkman while it plays its word book: the record turning, the rings pulsing.
        for (zb::RouteCase &c : zb::routeCases()) {
            if (c.name != Routes::walkman || !c.location.contains(wanted))
                continue;
            zb::backHome(*s);
            const QString name = c.location + QStringLiteral(", playing") + suffix;
            std::fprintf(stderr, "%s\n", qPrintable(name));
            WalkmanSpeech::setMaker([] { return std::make_unique<SilentSpeech>(); });
            zb::open(*s, c.location, c.arguments, false);
            auto *walkman = qobject_cast<WalkmanController *>(zf::Router::instance().current()->controller());
            if (walkman && zb::waitFor([walkman] { return !walkman->words().isEmpty(); }, 10s)) {
                walkman->startPlayback();
                zb::waitFor([walkman] { return walkman->isPlaying(); }, 5s);
                Row row = meter.rest(name);
                if (!walkman->isPlaying())
                    row.note = QStringLiteral("not playing at the end of the rest");
                walkman->stopPlayback();
                add(row);
            } else {
                add(Row{.name = name, .note = QStringLiteral("no word list to play")});
            }
            WalkmanSpeech::setMaker({});
        }
        zb::backHome(*s);
        auto *controller = qobject_cast<HomeController *>(zf::Router::instance().current()->controller());
        for (int tab = 0; controller && tab < HomeController::tabCount; ++tab) {
            controller->changeTabIndex(tab);
            add(meter.rest(QStringLiteral("/home, tab %1").arg(tab) + suffix));
        }
        if (controller)
            controller->changeTabIndex(0);
        zb::settle(1s, "the settle at the home shell after the tabs");
        const qint64 kb = zb::residentMemory(QCoreApplication::applicationPid()).residentKb;
        if (round == 1)
            firstRoundKb = kb;
        if (options.memory)
            printMemory(QStringLiteral("after round %1 at the home shell, %2").arg(round).arg(result.renderer));
        add(Row{.name = QStringLiteral("after round %1, at the home shell").arg(round), .residentKb = kb,
                .note = round > 1 ? QStringLiteral("%1x the first round").arg(double(kb) / double(firstRoundKb), 0, 'f', 2)
                                  : QString()});
    }
    return result;
}

// The same run with the software renderer, in a child process on the same display; its rows as
// it handed them over, even when it did not end.
Run runSoftwareChild(const Options &options, int argc, char **argv)
{
    Run result;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.remove(QStringLiteral("QSG_RHI_BACKEND"));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    arguments << QStringLiteral("--software-child");
    std::fprintf(stderr, "\nthe software renderer's run, in a child process\n");
    // The child's own watchdog ends it within its budget; this bound is for a child that cannot.
    const std::chrono::milliseconds budget = runBudget(options) + 60s;
    const zb::WatchdogScope guard(QStringLiteral("the software renderer's child run"), budget + 30s);
    result.status = zb::runSelfAsChild(arguments, env, budget, [&result](const QByteArray &line) {
        if (const std::optional<Row> row = decode(line))
            result.rows << *row;
        else if (line.startsWith("idle_bench-renderer\t"))
            result.renderer = QString::fromUtf8(line.mid(20));
    });
    if (result.status != 0)
        std::fprintf(stderr, "idle_bench: the software renderer's run ended with status %d after %lld rows\n", result.status,
                     static_cast<long long>(result.rows.size()));
    if (result.renderer.isEmpty())
        result.renderer = QStringLiteral("Qt Quick software renderer (the run did not get to its pages)");
    return result;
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
            platform = QStringLiteral("xcb on Xvfb %1").arg(g_display.display);
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            platform = QStringLiteral("offscreen (no Xvfb on PATH)");
        }
    } else if (platform == QStringLiteral("xcb") && qEnvironmentVariableIsSet("DISPLAY")) {
        platform = QStringLiteral("xcb on %1").arg(qEnvironmentVariable("DISPLAY"));
    }
    // On X11 the window system's renderer (OpenGL unless Qt's variables name another), not the
    // tests' software one.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        qputenv("ZORKAMO_NATIVE_RENDERER", "1");
    // Each wait of the harness has its budget; this one bounds the whole run.
    zb::startWatchdog("idle_bench", [] { g_display.stop(); });
    const zb::WatchdogScope whole(QStringLiteral("the whole run"), runBudget(options));

    Run first;
    Run second;
    {
        zb::PageProcess process(argc, argv);
        first = run(options, platform);
        const bool software = first.renderer.contains(QStringLiteral("software"));
        if (first.status == 0 && !options.child && !options.oneRenderer && !software)
            second = runSoftwareChild(options, argc, argv);
        if (!options.child) {
            std::printf("\n");
            print(first.rows, second.rows, first.renderer, second.rows.isEmpty() ? QString() : second.renderer);
            std::printf("\nload average at the end %s (run started with %s)\n", qPrintable(zb::loadAverage()), qPrintable(platform));
            std::fflush(stdout);
        }
    }
    g_display.stop();
    return first.status;
}
