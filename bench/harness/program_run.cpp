#include "program_run.h"

#include "waits.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>

namespace zb {

ProgramRun::ProgramRun(const QString &program, const QString &home, const QProcessEnvironment &extra,
                       const QStringList &arguments)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zorkamo.host.info=true;zorkamo.app.info=true"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(extra);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_timer.start();
    m_process.start(program, arguments);
}

ProgramRun::~ProgramRun() { stop(); }

void ProgramRun::read()
{
    m_process.waitForReadyRead(5);
    m_output += m_process.readAll();
}

double ProgramRun::waitFor(const QByteArray &line, std::chrono::milliseconds timeout)
{
    const WatchdogScope guard(QStringLiteral("a wait for \"%1\" from %2 (%3 ms from its start)")
                                  .arg(QString::fromUtf8(line), m_process.program())
                                  .arg(timeout.count()),
                              timeout + waitGrace);
    while (!m_output.contains(line)) {
        if (m_timer.elapsed() > timeout.count())
            return -1;
        if (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable())
            return -1;
        read();
    }
    return m_timer.nsecsElapsed() / 1e6;
}

void ProgramRun::idle(std::chrono::milliseconds span)
{
    const WatchdogScope guard(QStringLiteral("an idle span of %1 (%2 ms)").arg(m_process.program()).arg(span.count()),
                              span + waitGrace);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < span.count() && m_process.state() != QProcess::NotRunning)
        read();
}

void ProgramRun::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        const WatchdogScope guard(QStringLiteral("the stop of %1").arg(m_process.program()), std::chrono::seconds(12) + waitGrace);
        ::kill(m_process.processId(), SIGTERM);
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

BackendProgram::BackendProgram(const QString &program, const QString &folder)
    : m_run(program, folder, {}, {QStringLiteral("--database"), folder + QStringLiteral("/backend.sqlite")})
{
    if (m_run.waitFor("language analysis on http://", std::chrono::seconds(30)) < 0)
        return;
    static const QRegularExpression address(QStringLiteral("(listening|language analysis) on (http://127\\.0\\.0\\.1:\\d+)"));
    for (auto it = address.globalMatch(QString::fromUtf8(m_run.output())); it.hasNext();) {
        const auto match = it.next();
        (match.captured(1) == QStringLiteral("listening") ? m_baseUrl : m_analysisUrl) = match.captured(2);
    }
}

QProcessEnvironment BackendProgram::environment() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZORKAMO_BACKEND_URL"), m_baseUrl);
    env.insert(QStringLiteral("ZORKAMO_LANGUAGE_ANALYSIS_URL"), m_analysisUrl);
    env.insert(QStringLiteral("ZORKAMO_STRESS_URL"), m_baseUrl);
    env.insert(QStringLiteral("ZORKAMO_WEB_DICTIONARY_URL"), m_baseUrl);
    return env;
}

Start startUp(const QString &program, const QString &home, bool waitForPage, const QProcessEnvironment &extra)
{
    ProgramRun run(program, home, extra);
    Start start;
    start.firstFrameMs = run.waitFor("first frame shown");
    if (start.firstFrameMs >= 0 && waitForPage)
        start.firstPageMs = run.waitFor("first page shown", std::chrono::milliseconds(qint64(start.firstFrameMs) + 5000));
    static const QRegularExpression routes(QStringLiteral("routes: (\\d+)"));
    if (const auto match = routes.match(QString::fromUtf8(run.output())); match.hasMatch())
        start.routes = match.captured(1).toInt();
    return start;
}

namespace {

// The share a mapping's resident pages count under.
QString shareOf(const QString &path)
{
    static const QRegularExpression font(QStringLiteral("\\.(ttf|otf|ttc|pfb|pcf)(\\.gz)?$|/fontconfig/"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (path.isEmpty() || path == QStringLiteral("[heap]") || path.startsWith(QStringLiteral("[anon")))
        return QStringLiteral("heap and anonymous memory (QML objects and types, decoded images, glyph caches)");
    if (path.startsWith(u'['))
        return QStringLiteral("stacks and kernel mappings");
    if (font.match(path).hasMatch())
        return QStringLiteral("font files and font caches (mapped)");
    const QString file = path.section(u'/', -1);
    if (file.contains(QStringLiteral("Multimedia")) || file.contains(QStringLiteral("TextToSpeech"))
        || file.startsWith(QStringLiteral("libzorkamo_media")) || file.startsWith(QStringLiteral("libtonvex"))
        || file.startsWith(QStringLiteral("libqorel")) || file.startsWith(QStringLiteral("libgst"))
        || file.startsWith(QStringLiteral("libspeechd")) || file.startsWith(QStringLiteral("libespeak")))
        return QStringLiteral("speech and sound libraries");
    if (file.startsWith(QStringLiteral("libQt6Qml")) || file.startsWith(QStringLiteral("libQt6Quick"))
        || path.contains(QStringLiteral("/qml/")))
        return QStringLiteral("Qt QML and Qt Quick libraries and plugins");
    if (file.startsWith(QStringLiteral("libQt6")) || path.contains(QStringLiteral("/qt6/plugins/")))
        return QStringLiteral("other Qt libraries and plugins");
    if (file == QStringLiteral("app.so") || file.startsWith(QStringLiteral("libzorkamo")) || file.startsWith(QStringLiteral("zorkamo")))
        return QStringLiteral("the application's own code");
    if (file.contains(QStringLiteral(".so")))
        return QStringLiteral("other libraries");
    return QStringLiteral("other mapped files");
}

} // namespace

Memory residentMemory(qint64 pid)
{
    Memory memory;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return memory;
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
    QHash<QString, qint64> shares;
    QString share;
    for (const QByteArray &raw : smaps.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (const auto match = header.match(line); match.hasMatch()) {
            share = shareOf(match.captured(1).trimmed());
            continue;
        }
        if (line.startsWith(QStringLiteral("Rss:"))) {
            const qint64 kb = line.section(u' ', 1, -1, QString::SectionSkipEmpty).section(u' ', 0, 0).toLongLong();
            shares[share] += kb;
            memory.residentKb += kb;
        }
    }
    for (auto it = shares.cbegin(); it != shares.cend(); ++it)
        memory.shares.append({it.key(), it.value()});
    std::sort(memory.shares.begin(), memory.shares.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return memory;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runSelfAsChild(const QStringList &arguments, const QProcessEnvironment &environment, std::chrono::milliseconds budget,
                   const std::function<void(const QByteArray &)> &onLine)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QElapsedTimer wall;
    wall.start();
    QByteArray pending;
    const auto take = [&] {
        pending += child.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            onLine(pending.left(end));
            pending.remove(0, end + 1);
        }
    };
    while (child.state() != QProcess::NotRunning && wall.elapsed() < budget.count()) {
        child.waitForReadyRead(500);
        take();
    }
    const bool overran = child.state() != QProcess::NotRunning;
    if (overran) {
        child.kill();
        child.waitForFinished(5000);
    }
    take();
    return overran || child.exitStatus() != QProcess::NormalExit ? -1 : child.exitCode();
}

} // namespace zb
