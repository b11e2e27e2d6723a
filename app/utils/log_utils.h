#pragma once

#include <QFile>
#include <QFileInfoList>
#include <QHash>
#include <QLoggingCategory>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>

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

    // Logs `message` under `tag` and `secTag`. With `fileOnly` (and a level below error) the
    // message skips both filters and Qt's message output and goes straight to the file: for long
    // or frequent lines such as HTTP responses.
    static void printLog(const QString &tag, const QString &message, const QString &secTag = QString(),
                         LogLevel level = LogLevel::debug, bool fileOnly = false);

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

private:
    static QHash<QString, qint64> &_lastLogEpochMs();
    static QHash<QString, QString> &_lastLogContent();
};

// Writes the log file of this run: one file per start in the folder "log" of the application
// directory, named after the minute of the start ("MM-dd_HH_mm.txt"), with the five most recently
// changed older entries kept beside it. Failures are printed to Qt's message output and the record
// is dropped; nothing throws.
class LogWriteUtils
{
public:
    static LogWriteUtils &getIns();

    // Full path of the current log file; empty until init succeeds and after clearLogFileList.
    QString logFilePath;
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

private:
    LogWriteUtils() = default;
    void ensureInit();
    // The current file, kept open between records so that a record costs one write.
    QFile &openFile();

    QFile m_file;
};
