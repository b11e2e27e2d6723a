// A process dying by a fatal signal leaves its record: each test forks a child that installs the
// handler, sets a route and raises the signal (or faults), and reads what the child left.
#include <gtest/gtest.h>

#include "fatal_signal_record.h"
#include "router.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kBuild = QStringLiteral("1.4.0+2047");

// Runs `crash` in a child that has the handler installed (over the default actions); answers how
// the child ended.
int runChild(const QString &path, const std::function<void()> &crash)
{
    const pid_t child = ::fork();
    if (child == 0) {
        for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal, SIG_DFL);
        zf::FatalSignalRecord::install(path, kBuild);
        crash();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The same, `route` being the route shown last.
int runChild(const QString &path, const QString &route, const std::function<void()> &crash)
{
    return runChild(path, [&] {
        zf::FatalSignalRecord::setRoute(QStringLiteral("/home"));
        zf::FatalSignalRecord::setRoute(route);
        crash();
    });
}

QList<QJsonObject> recordsIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        records << document.object();
    }
    return records;
}

TEST(FatalSignalRecord, EachFatalSignalLeavesOneRecordAndStillEndsTheProcess)
{
    const struct
    {
        int signal;
        const char *name;
    } cases[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
        // The record joins what the file holds.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(R"({"time":"2026-12-01T08:00:00.000Z","message":"earlier","stack":"","fatal":true})" "\n");
        earlier.close();

        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        const int status = runChild(path, QStringLiteral("/wordLearning/traditional"), [&] { ::raise(c.signal); });
        const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);

        ASSERT_TRUE(WIFSIGNALED(status)) << "the default action still ends the process";
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const QList<QJsonObject> records = recordsIn(path);
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].value(QStringLiteral("message")).toString(), QStringLiteral("earlier"));
        const QJsonObject &record = records[1];
        EXPECT_EQ(record.value(QStringLiteral("message")).toString(), QStringLiteral("Fatal signal ") + QLatin1String(c.name));
        EXPECT_EQ(record.value(QStringLiteral("signal")).toString(), QLatin1String(c.name));
        EXPECT_EQ(record.value(QStringLiteral("stack")).toString(), QString());
        EXPECT_TRUE(record.value(QStringLiteral("fatal")).toBool());
        EXPECT_EQ(record.value(QStringLiteral("route")).toString(), QStringLiteral("/wordLearning/traditional"));
        EXPECT_EQ(record.value(QStringLiteral("build")).toString(), kBuild);
        // The time as the other records write it, taken while the child ran.
        const QString timeText = record.value(QStringLiteral("time")).toString();
        const QDateTime time = QDateTime::fromString(timeText, Qt::ISODateWithMs);
        ASSERT_TRUE(time.isValid()) << timeText.toStdString();
        EXPECT_EQ(time.toUTC().toString(Qt::ISODateWithMs), timeText);
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
    }
}

// A real fault, not a raised signal: the handler runs on its own stack and the fault repeats
// under the default action once it returns.
TEST(FatalSignalRecord, AFaultIsRecordedToo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
    const int status = runChild(path, QStringLiteral("/dictionary"), [] {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const QList<QJsonObject> records = recordsIn(path);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value(QStringLiteral("signal")).toString(), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(records[0].value(QStringLiteral("route")).toString(), QStringLiteral("/dictionary"));
}

// Whatever stands at the record's place that is not a regular file is left alone, and the dying
// process never waits for it: a FIFO with or without a reader, a link to a file or to nowhere.
// The child would hang on a FIFO without a reader: its alarm ends it then, not its signal.
TEST(FatalSignalRecord, OnlyARegularFileTakesTheRecord)
{
    enum class Shape { fifo, fifoWithReader, link, danglingLink };
    const struct
    {
        Shape shape;
        const char *name;
    } cases[] = {{Shape::fifo, "FIFO"}, {Shape::fifoWithReader, "FIFO with a reader"}, {Shape::link, "link to a file"},
                 {Shape::danglingLink, "link to nowhere"}};
    const QByteArray earlier = R"({"time":"2026-12-01T08:00:00.000Z","message":"earlier","stack":"","fatal":true})" "\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        int reader = -1;
        if (c.shape == Shape::fifo || c.shape == Shape::fifoWithReader)
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (c.shape == Shape::fifoWithReader)
            ASSERT_GE(reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK), 0);
        if (c.shape == Shape::link) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        if (c.shape == Shape::link || c.shape == Shape::danglingLink)
            ASSERT_TRUE(QFile::link(target, path));

        const int status = runChild(path, QStringLiteral("/dictionary"), [] {
            ::alarm(20);
            ::raise(SIGABRT);
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGABRT) << "the child was still waiting when its alarm rang";
        if (reader >= 0) {
            char buffer[256];
            EXPECT_LE(::read(reader, buffer, sizeof(buffer)), 0) << "nothing went into the FIFO";
            ::close(reader);
        }
        if (c.shape == Shape::link) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), earlier) << "the link's target is not written";
        }
        if (c.shape == Shape::danglingLink)
            EXPECT_FALSE(QFileInfo::exists(target)) << "no file is made where the link points";
    }
}

// Two threads that fault at once leave one whole record, not an empty file: the second waits for
// the first one's line before its signal ends the process. A race, so it is run many times.
TEST(FatalSignalRecord, TwoThreadsFaultingAtOnceLeaveOneWholeRecord)
{
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
        const int status = runChild(path, QStringLiteral("/reading"), [] {
            std::atomic<int> ready{0};
            std::atomic<bool> go{false};
            const auto fault = [&] {
                ready.fetch_add(1);
                while (!go.load()) {
                }
                ::raise(SIGSEGV);
            };
            std::thread first(fault);
            std::thread second(fault);
            while (ready.load() < 2) {
            }
            go.store(true);
            first.join();
            second.join();
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        const QList<QJsonObject> records = recordsIn(path);
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].value(QStringLiteral("route")).toString(), QStringLiteral("/reading"));
    }
}

[[gnu::noinline]] int overflow(int depth)
{
    volatile char page[4096];
    page[0] = char(depth);
    return overflow(depth + 1) + page[0];
}

// A stack overflow on a thread of the program's own is recorded: the thread has a signal stack of
// its own for the handler.
TEST(FatalSignalRecord, AnOverflowOnACoveredThreadIsRecorded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
    const int status = runChild(path, QStringLiteral("/grammar"), [] {
        std::thread worker([] {
            zf::FatalSignalRecord::coverThread();
            overflow(0);
        });
        worker.join();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const QList<QJsonObject> records = recordsIn(path);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value(QStringLiteral("signal")).toString(), QStringLiteral("SIGSEGV"));
}

// The router tells the record each route it shows, going back too.
TEST(FatalSignalRecord, TheRouteIsTheOneTheRouterShows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
    runChild(path, [] {
        zf::Router &router = zf::Router::instance();
        std::vector<zf::RouteEntry> table(2);
        table[0].name = QStringLiteral("/dictionary");
        table[1].name = QStringLiteral("/reading");
        router.setRoutes(std::move(table));
        router.to(QStringLiteral("/dictionary?word=мир"));
        router.to(QStringLiteral("/reading"));
        router.back();
        ::raise(SIGABRT);
    });
    const QList<QJsonObject> records = recordsIn(path);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value(QStringLiteral("route")).toString(), QStringLiteral("/dictionary?word=мир"));
}

// A route is written as JSON text whatever it holds, and one too long for its buffer is cut
// without splitting a character.
TEST(FatalSignalRecord, RoutesAreEscapedAndCut)
{
    const QString quoted = QStringLiteral("/reading/article?title=\"Мы\"\\n\t读书");
    const QString longRoute = QStringLiteral("/search?q=") + QString(400, QChar(0x4E66)); // 书, 3 bytes each
    for (const QString &route : {quoted, longRoute}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crash_reports.jsonl"));
        runChild(path, route, [] { ::raise(SIGABRT); });
        const QList<QJsonObject> records = recordsIn(path);
        ASSERT_EQ(records.size(), 1);
        const QString recorded = records[0].value(QStringLiteral("route")).toString();
        if (route == quoted) {
            EXPECT_EQ(recorded, quoted);
        } else {
            EXPECT_TRUE(route.startsWith(recorded)) << recorded.toStdString();
            EXPECT_GT(recorded.size(), 100);
            EXPECT_LT(recorded.size(), route.size());
        }
    }
    EXPECT_EQ(zf::FatalSignalRecord::jsonString(QStringLiteral("a\"b"), 3), QByteArray("a\\\""));
    EXPECT_EQ(zf::FatalSignalRecord::jsonString(QStringLiteral("ab书"), 4), QByteArray("ab")) << "no half character";
}

} // namespace
