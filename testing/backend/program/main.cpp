// zorkamo_backend: the stand-in backend as a program, for trying the application end to end
// without an outside service. It serves every registered endpoint on 127.0.0.1 with its state
// in an SQLite file, and beside it, on a port of its own, the language-analysis host (the
// morphology and declension-analysis routes) from the same dictionary data.
//
//   zorkamo_backend --database <file> [--port N] [--port-file <file>] [--log-file <file>]
//                   [--analysis-port N] [--analysis-port-file <file>] [--delay-ms N]
//                   [--tts-delay-ms N] [--tts-fail all|N]
//
// The radio's outside hosts have stand-ins of their own as well: the station directory's six
// mirrors and the region probe on one port (--radio-port-file), the internet-radio streams on
// another (--stream-port-file).
//
// --delay-ms answers every request N ms late, so that the pages' loading states show; without
// it the environment's ZORKAMO_STAND_IN_DELAY_MS gives the delay (scripts/run passes the
// environment on).
//
// The backend's port also serves the two neural-voice proxies (the first under "/api", the second
// under "/api/v1"). The second one's audio stream answers each text --tts-delay-ms late (default
// 600, or ZORKAMO_STAND_IN_TTS_DELAY_MS), about as long as a synthesis takes; --tts-fail (or
// ZORKAMO_STAND_IN_TTS_FAIL) fails every stream request ("all") or only the N-th since the start.
#include "check_in_state.h"
#include "dictionary_standins.h"
#include "radio_hosts.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"
#include "tts_standins.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <exception>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};
QFile *g_logFile = nullptr;

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the store is closed on the way out.
bool quitOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] auto n = ::read(g_signalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

// Every message goes to the console and, when a log file is given, to that file too.
void writeMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QByteArray line = message.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    if (g_logFile) {
        g_logFile->write(line);
        g_logFile->flush();
    }
}

// Why the program does not take `path` for a file of its own, or empty when it does. It makes
// such a file readable by its owner only: through a link that would change the mode of whatever
// file the link names (and write into it), so it takes the file itself or nothing.
QString notOwnFile(const QString &path, const QString &what)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("the %1 %2 is a symbolic link; give the path of the file itself").arg(what, path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("the %1 %2 is not a regular file").arg(what, path);
    return {};
}

// A file only its owner may read, created with its folder when missing.
bool ownerOnlyFile(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return false;
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Writes the port a server listens on, once it listens.
bool writePortFile(const QString &path, quint16 port)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(port) + '\n') >= 0 && file.commit();
}

// A port number from 0 to 65535.
bool portValue(const QString &text, uint &port)
{
    bool ok = false;
    port = text.toUInt(&ok);
    return ok && port <= 65535;
}

int fail(const QString &message)
{
    qCritical("zorkamo_backend: %s", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorkamo_backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The stand-in backend on 127.0.0.1, its state in an SQLite file."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The SQLite file (created when missing)."),
                                      QStringLiteral("file"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("The port on 127.0.0.1 (0: one the system picks)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFile(QStringLiteral("port-file"), QStringLiteral("Where to write the port once listening."),
                                      QStringLiteral("file"));
    const QCommandLineOption logFile(QStringLiteral("log-file"), QStringLiteral("A file that receives the log as well."),
                                     QStringLiteral("file"));
    const QCommandLineOption analysisPort(QStringLiteral("analysis-port"),
                                          QStringLiteral("The language-analysis host's port on 127.0.0.1 (0: one the system picks)."),
                                          QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption analysisPortFile(QStringLiteral("analysis-port-file"),
                                              QStringLiteral("Where to write the language-analysis host's port once listening."),
                                              QStringLiteral("file"));
    const QCommandLineOption delayMs(QStringLiteral("delay-ms"), QStringLiteral("Answer every request N ms late (default 0, or ZORKAMO_STAND_IN_DELAY_MS)."),
                                     QStringLiteral("N"), qEnvironmentVariable("ZORKAMO_STAND_IN_DELAY_MS", QStringLiteral("0")));
    const QCommandLineOption ttsDelayMs(QStringLiteral("tts-delay-ms"),
                                        QStringLiteral("Answer each audio-stream request of the neural-voice proxy N ms late (default 600, or ZORKAMO_STAND_IN_TTS_DELAY_MS)."),
                                        QStringLiteral("N"), qEnvironmentVariable("ZORKAMO_STAND_IN_TTS_DELAY_MS", QStringLiteral("600")));
    const QCommandLineOption ttsFail(QStringLiteral("tts-fail"),
                                     QStringLiteral("Fail every audio-stream request (all) or only the N-th (or ZORKAMO_STAND_IN_TTS_FAIL)."),
                                     QStringLiteral("all|N"), qEnvironmentVariable("ZORKAMO_STAND_IN_TTS_FAIL"));
    const QCommandLineOption radioPortFile(QStringLiteral("radio-port-file"),
                                           QStringLiteral("Where to write the radio directory and probe host's port once listening."),
                                           QStringLiteral("file"));
    const QCommandLineOption streamPortFile(QStringLiteral("stream-port-file"),
                                            QStringLiteral("Where to write the radio stream host's port once listening."),
                                            QStringLiteral("file"));
    parser.addOptions({database, port, portFile, logFile, analysisPort, analysisPortFile, delayMs, ttsDelayMs, ttsFail,
                       radioPortFile, streamPortFile});
    parser.process(app);

    qInstallMessageHandler(writeMessage);
    if (!parser.isSet(database))
        return fail(QStringLiteral("--database <file> is required"));
    uint portNumber = 0;
    if (!portValue(parser.value(port), portNumber))
        return fail(QStringLiteral("--port takes a number from 0 to 65535"));
    uint analysisPortNumber = 0;
    if (!portValue(parser.value(analysisPort), analysisPortNumber))
        return fail(QStringLiteral("--analysis-port takes a number from 0 to 65535"));

    bool delayOk = false;
    const int delay = parser.value(delayMs).toInt(&delayOk);
    if (!delayOk || delay < 0)
        return fail(QStringLiteral("--delay-ms takes a number of milliseconds from 0 on"));

    auto speech = std::make_shared<zt::EdgeTtsV2StreamScript>();
    bool ttsDelayOk = false;
    const int ttsDelay = parser.value(ttsDelayMs).toInt(&ttsDelayOk);
    if (!ttsDelayOk || ttsDelay < 0)
        return fail(QStringLiteral("--tts-delay-ms takes a number of milliseconds from 0 on"));
    speech->delay = std::chrono::milliseconds(ttsDelay);
    if (const QString failing = parser.value(ttsFail).trimmed(); !failing.isEmpty()) {
        bool failOk = false;
        const int nth = failing.toInt(&failOk);
        if (failing == QLatin1String("all"))
            speech->failAll = true;
        else if (failOk && nth > 0)
            speech->failRequest = nth;
        else
            return fail(QStringLiteral("--tts-fail takes \"all\" or a request number from 1 on"));
    }

    QFile log(parser.value(logFile));
    if (parser.isSet(logFile)) {
        if (const QString why = notOwnFile(log.fileName(), QStringLiteral("log file")); !why.isEmpty())
            return fail(why);
        if (!ownerOnlyFile(log.fileName()) || !log.open(QIODevice::Append | QIODevice::Text))
            return fail(QStringLiteral("cannot write the log file %1").arg(log.fileName()));
        g_logFile = &log;
    }
    if (!quitOnSignals(app))
        return fail(QStringLiteral("cannot watch for signals"));

    const QString databasePath = parser.value(database);
    if (const QString why = notOwnFile(databasePath, QStringLiteral("database")); !why.isEmpty())
        return fail(why);
    if (!ownerOnlyFile(databasePath))
        return fail(QStringLiteral("cannot create the database %1").arg(databasePath));
    // The store outlives the backend, whose routes hold it.
    zt::StandInStore store(databasePath);
    if (store.isDamaged())
        return fail(QStringLiteral("the database %1 is damaged or no SQLite database (%2); move it aside and the "
                                   "stand-in starts with a new one")
                        .arg(databasePath, store.errorText()));
    if (!store.isOpen())
        return fail(QStringLiteral("cannot open the database %1: %2").arg(databasePath, store.errorText()));
    zt::StandInBackend backend;
    try {
        zt::addAllEndpoints(backend, store);
        if (!zt::seedCheckInSampleLearners(backend, store))
            qWarning("[stand-in] the check-in's sample learners could not be made: %s", qPrintable(store.errorText()));
    } catch (const std::exception &error) {
        return fail(QStringLiteral("cannot set up the endpoints: %1").arg(QString::fromUtf8(error.what())));
    }
    backend.setReplyDelay(std::chrono::milliseconds(delay));
    zt::addEdgeTtsProxyRoutes(backend);
    zt::addEdgeTtsV2ProxyRoutes(backend, speech);
    if (!backend.start(quint16(portNumber)))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(portNumber));

    zt::StandInBackend analysis;
    zt::addLanguageAnalysisEndpoints(analysis);
    analysis.setReplyDelay(std::chrono::milliseconds(delay));
    if (!analysis.start(quint16(analysisPortNumber)))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1 for the language-analysis host").arg(analysisPortNumber));

    zt::RadioStreamHost streams;
    if (!streams.start())
        return fail(QStringLiteral("cannot listen on 127.0.0.1 for the radio streams"));
    zt::StandInBackend radio;
    zt::addRadioDirectoryEndpoints(radio, streams.baseUrl());
    // The directory's answers take a few hundred ms, as across the internet.
    radio.setReplyDelay(std::chrono::milliseconds(std::max(delay, 300)));
    if (!radio.start())
        return fail(QStringLiteral("cannot listen on 127.0.0.1 for the radio directory"));
    if (parser.isSet(radioPortFile) && !writePortFile(parser.value(radioPortFile), radio.port()))
        return fail(QStringLiteral("cannot write the port file %1").arg(parser.value(radioPortFile)));
    if (parser.isSet(streamPortFile) && !writePortFile(parser.value(streamPortFile), streams.port()))
        return fail(QStringLiteral("cannot write the port file %1").arg(parser.value(streamPortFile)));

    if (parser.isSet(portFile) && !writePortFile(parser.value(portFile), backend.port()))
        return fail(QStringLiteral("cannot write the port file %1").arg(parser.value(portFile)));
    if (parser.isSet(analysisPortFile) && !writePortFile(parser.value(analysisPortFile), analysis.port()))
        return fail(QStringLiteral("cannot write the port file %1").arg(parser.value(analysisPortFile)));
    std::printf("listening on %s\n", qPrintable(backend.baseUrl()));
    std::printf("language analysis on %s\n", qPrintable(analysis.baseUrl()));
    std::printf("radio directory on %s, streams on %s\n", qPrintable(radio.baseUrl()), qPrintable(streams.baseUrl()));
    std::fflush(stdout);
    qInfo("[stand-in] serving %s with the state in %s", qPrintable(zt::EndpointRegistry::features().join(u", ")),
          qPrintable(databasePath));
    if (delay > 0)
        qInfo("[stand-in] every reply waits %d ms", delay);

    const int status = app.exec();
    qInfo("[stand-in] stopped");
    g_logFile = nullptr;
    return status;
}
