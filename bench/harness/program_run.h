#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

namespace zb {

// The host program and the minimal Qt Quick window this build made (program_paths.cpp).
const char *clientProgramPath();
const char *minimalWindowPath();

// One start of a program on the offscreen platform, HOME and XDG_DATA_HOME in `home`, with the
// host's and the application's report lines on (zorkamo.host, zorkamo.app). The clock starts
// with the process; the program is stopped with SIGTERM when the run goes.
class ProgramRun
{
public:
    ProgramRun(const QString &program, const QString &home, const QProcessEnvironment &extra = {},
               const QStringList &arguments = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Milliseconds from the start to the moment `line` first appeared in the output (stdout and
    // stderr together), waiting up to `timeout` from the start; -1 when it did not appear.
    double waitFor(const QByteArray &line, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Lets the program run for `span` more, reading its output.
    void idle(std::chrono::milliseconds span);
    const QByteArray &output() const { return m_output; }
    qint64 pid() const { return m_process.processId(); }
    void stop();

private:
    void read();

    QProcess m_process;
    QElapsedTimer m_timer;
    QByteArray m_output;
};

// The stand-in backend program (zorkamo_backend) on loopback, its state in `folder`, for the
// programs a benchmark starts: environment() points the application at it and at its
// language-analysis host, so nothing they ask leaves 127.0.0.1.
class BackendProgram
{
public:
    BackendProgram(const QString &program, const QString &folder);
    bool isRunning() const { return !m_baseUrl.isEmpty(); }
    QProcessEnvironment environment() const;

private:
    ProgramRun m_run;
    QString m_baseUrl;
    QString m_analysisUrl;
};

// Start-up figures of one run, in milliseconds from the process start (-1 when not reported).
struct Start
{
    double firstFrameMs = -1;
    double firstPageMs = -1; // the first frame with the first route's page
    int routes = -1;         // as the application reports it; -1 when it does not
};

// Starts `program` and waits for "first frame shown" and, with `waitForPage`, "first page
// shown" (up to 5 s after the first frame).
Start startUp(const QString &program, const QString &home, bool waitForPage, const QProcessEnvironment &extra = {});

// The resident set of a running process, in kB, in all and by what the memory holds, from
// /proc/<pid>/smaps: each share names the files or kind of mapping it counts.
struct Memory
{
    qint64 residentKb = 0;
    QList<QPair<QString, qint64>> shares; // largest first
};
Memory residentMemory(qint64 pid);

double median(std::vector<double> values);

// Runs this program again as a child process with `arguments` and `environment`, its standard
// error passed through, handing each line of its standard output to `onLine` as it comes; a child
// still running after `budget` is killed. Answers its exit code, or -1 when it crashed or was
// killed. (How a benchmark runs its second renderer in a process of its own.)
int runSelfAsChild(const QStringList &arguments, const QProcessEnvironment &environment, std::chrono::milliseconds budget,
                   const std::function<void(const QByteArray &)> &onLine);

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg has them.
QString loadAverage();

} // namespace zb
