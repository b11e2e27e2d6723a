#pragma once

#include <QFileInfoList>
#include <QHash>
#include <QLoggingCategory>
#include <QString>

#include <qcoro/qcorotask.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

Q_DECLARE_LOGGING_CATEGORY(lcLog)

// Message levels, lowest first. Only the order and "is it error" matter to the logger.
enum class LogLevel { debug, info, warn, error };

// The one logging facade of the application. Every message carries a tag (the class, or
// "Class.method") and optionally a second tag. Bursts and repeats per tag pair are dropped, errors
// also go to Qt's message output, and every accepted message is appended to this run's log file.
// Logging never throws.
class LogUtils
{
public:
    // The lowest level that reaches Qt's message output.
    static constexpr LogLevel minConsoleLevel = LogLevel::error;
    // Messages under one tag pair closer together than this are dropped by printLog.
    static constexpr int burstWindowMs = 250;

    // "true" or "false", as a flag reads in a log line.
    static QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

    // Logs `message` under `tag` and `secTag`. With `fileOnly` (and a level below error) the
    // message skips both filters and Qt's message output and goes straight to the file: for long
    // or frequent lines such as HTTP responses.
    static void printLog(const QString &tag, const QString &message, const QString &secTag = QString(),
                         LogLevel level = LogLevel::debug, bool fileOnly = false);
    // printLog with `fileOnly` for a message that is costly to make. Below error level the record
    // keeps the time of this call and its place in the order, but `makeMessage` runs on the
    // writer's thread when the record is written, so it must only read what it captured (copies).
    // At error level the message is made here and goes through printLog.
    static void printFileOnlyLater(const QString &tag, std::function<QString()> makeMessage,
                                   const QString &secTag = QString(), LogLevel level = LogLevel::debug);

    // Logs a caught error with its stack trace under "ErrorStack" at error level. Repeats are
    // dropped; bursts are not.
    static void printErrorStack(const QString &error, const QString &stackTrace,
                                const QString &secTag = QStringLiteral("try-catch"));
    static void printErrorStack(const std::exception &error, const QString &stackTrace = QString(),
                                const QString &secTag = QStringLiteral("try-catch"));

    // Log output of the routing facility.
    static void localLogWriter(const QString &text, bool isError = false);

    // Filters and writes one message; `burstWindow` 0 disables the burst filter.
    static void _print(const QString &message, const QString &tag, LogLevel level, const QString &secTag,
                       int burstWindow);
    static bool _levelGte(LogLevel a, LogLevel b) { return static_cast<int>(a) >= static_cast<int>(b); }

    // Forgets the burst and repeat filters' memory (tests: each starts as a fresh run would).
    static void resetFilters();

private:
    static QHash<QString, qint64> &_lastLogEpochMs();
    static QHash<QString, QString> &_lastLogContent();
};

// Appends records to log files on a thread of its own, in the order they were handed over. The
// queue is bounded: a producer that finds it full waits for room, so no record is ever dropped.
// The writer gathers what arrives within a short while and writes it together, so a steady stream
// of records costs a wake-up per batch rather than per record. Destroying the writer (at the
// latest when the process exits) writes everything still queued.
class LogFileWriter
{
public:
    explicit LogFileWriter(qsizetype capacity = 1024);
    ~LogFileWriter();
    LogFileWriter(const LogFileWriter &) = delete;
    LogFileWriter &operator=(const LogFileWriter &) = delete;

    // Queues `bytes` for the end of the file at `path`. A new `generation` makes the writer open
    // the path afresh (the file was replaced). With `waitUntilWritten` the call returns only once
    // the record is in the file.
    void append(const QString &path, quint64 generation, QByteArray bytes, bool waitUntilWritten = false);
    // Queues a record that `render` makes on the writer's thread, in its place in the order. A
    // render that throws loses only its own record (reported to Qt's message output).
    void append(const QString &path, quint64 generation, std::function<QByteArray()> render);
    // Returns once every record queued so far is in its file.
    void flush();

private:
    struct Record
    {
        QString path;
        quint64 generation = 0;
        QByteArray bytes;
        std::function<QByteArray()> render; // set: the bytes are made when written
    };
    void push(Record record, bool waitUntilWritten);
    void run();
    void waitFor(quint64 sequence);

    // Whether the gathered records are to be written now rather than at the end of the while.
    bool urgent() const;

    const qsizetype m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_queued;  // records to write, or the writer is to stop
    std::condition_variable m_changed; // room in the queue, or records written
    std::deque<Record> m_queue;
    quint64 m_pushed = 0;
    quint64 m_written = 0;
    quint64 m_flushTo = 0; // a caller waits until this record is written
    bool m_idle = false;   // the writer sleeps until a record arrives
    bool m_stopping = false;
    std::thread m_thread;
};

class LogWriteUtils;

// Whether the file at a path is still the one that was there when it was held, asked before every
// record on the logging thread. A descriptor held on the file answers without looking the path up
// again: the file is gone once no name is left to it (deleted, or its folder removed), and a file
// put in its place is another one. Where no descriptor can be held, the path is looked up.
class LogFilePresence
{
public:
    LogFilePresence() = default;
    ~LogFilePresence() { release(); }
    LogFilePresence(const LogFilePresence &) = delete;
    LogFilePresence &operator=(const LogFilePresence &) = delete;

    // Holds the file now at `path` (another path is held when first asked about).
    void hold(const QString &path);
    bool exists(const QString &path);

private:
    void release();

    QString m_path;
    int m_descriptor = -1;
};

// The path of the current log file. Reading it waits until every record logged so far is in that
// file, so whoever opens the file through it finds all of them.
class LogFilePath
{
public:
    operator QString() const;
    bool isEmpty() const { return m_path.isEmpty(); }
    void clear() { m_path.clear(); }
    LogFilePath &operator=(const QString &path)
    {
        m_path = path;
        return *this;
    }
    friend bool operator==(const LogFilePath &a, const QString &b) { return QString(a) == b; }
    friend bool operator==(const QString &a, const LogFilePath &b) { return a == QString(b); }

private:
    friend class LogWriteUtils;
    explicit LogFilePath(LogWriteUtils *owner) : m_owner(owner) {}
    LogWriteUtils *m_owner;
    QString m_path;
};

// Writes the log file of this run: one file per start in the folder "log" of the application
// directory, named after the minute of the start ("MM-dd_HH_mm.txt"), with the five most recently
// changed older entries kept beside it. Records are formatted on the caller's thread (those of
// appendContentLater on the writer's, from what the caller captured) and written by a
// LogFileWriter, in call order; an error-level record is in the file before the logging call
// returns. Failures are printed to Qt's message output and the record is dropped; nothing throws.
class LogWriteUtils
{
public:
    static LogWriteUtils &getIns();

    // Full path of the current log file; empty until init succeeds and after clearLogFileList.
    LogFilePath logFilePath{this};
    // Full path of the log folder; empty until init succeeds.
    QString logDirPath;

    // Prunes (or creates) the log folder and creates this start's file when missing.
    void init();
    // Appends one record; runs init first when there is no file (yet, or any more).
    void appendContent(const QString &tagText, const QString &message);
    // The entries of the log folder, one level, in the file system's order.
    QCoro::Task<QFileInfoList> getLogFileList();
    // Forgets the current file and deletes the log folder; the next record starts afresh.
    void clearLogFileList();
    // Returns once every record so far is in the file.
    void flush() { m_writer.flush(); }

    // appendContent for a message made on the writer's thread (see LogUtils::printFileOnlyLater).
    void appendContentLater(const QString &tagText, std::function<QString()> makeMessage);

    // appendContent, waiting for the write when `waitUntilWritten`.
    void _append(const QString &tagText, const QString &message, bool waitUntilWritten);
    // The bytes of one record as it stands in the file.
    static QByteArray _record(const QString &time, const QString &tagText, const QString &message);

private:
    LogWriteUtils() = default;
    void ensureInit();

    LogFileWriter m_writer;
    LogFilePresence m_presence; // of the current file
    // Counts the files init has made current, so that a record never goes to a replaced file.
    quint64 m_generation = 0;
};
