#include "utils/log_utils.h"

#include "base/log_mask.h"

#include "utils/date_time_utils.h"
#include "utils/file_utils.h"
#include "utils/log_level_text.h"

#include "clock.h"
#include "fatal_signal_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcLog, "zorkamo.log")

namespace {

// The routing facility's name, used for the tags of its log output.
const QString kRouterName = QStringLiteral("Router");

void printConsole(const QString &text) { qCWarning(lcLog).noquote() << text; }

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

QString toString(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return QStringLiteral("LogLevel.debug");
    case LogLevel::info:
        return QStringLiteral("LogLevel.info");
    case LogLevel::warn:
        return QStringLiteral("LogLevel.warn");
    case LogLevel::error:
        return QStringLiteral("LogLevel.error");
    }
    return QStringLiteral("LogLevel.") + QString::number(static_cast<int>(level));
}

QHash<QString, qint64> &LogUtils::_lastLogEpochMs()
{
    static QHash<QString, qint64> map;
    return map;
}

QHash<QString, QString> &LogUtils::_lastLogContent()
{
    static QHash<QString, QString> map;
    return map;
}

void LogUtils::resetFilters()
{
    _lastLogEpochMs().clear();
    _lastLogContent().clear();
}

void LogUtils::printLog(const QString &tag, const QString &message, const QString &secTag, LogLevel level, bool fileOnly)
{
    try {
        if (!fileOnly || level == LogLevel::error)
            _print(message, tag, level, secTag, burstWindowMs);
        else
            LogWriteUtils::getIns().appendContent(QStringLiteral(" - ") + tag, message);
    } catch (...) {
    }
}

void LogUtils::printFileOnlyLater(const QString &tag, std::function<QString()> makeMessage, const QString &secTag,
                                  LogLevel level)
{
    try {
        if (level == LogLevel::error)
            printLog(tag, makeMessage(), secTag, level, true);
        else
            LogWriteUtils::getIns().appendContentLater(QStringLiteral(" - ") + tag, std::move(makeMessage));
    } catch (...) {
    }
}

void LogUtils::printErrorStack(const QString &error, const QString &stackTrace, const QString &secTag)
{
    try {
        _print(error + QLatin1Char('\n') + stackTrace, QStringLiteral("ErrorStack"), LogLevel::error, secTag, 0);
    } catch (...) {
    }
}

void LogUtils::printErrorStack(const std::exception &error, const QString &stackTrace, const QString &secTag)
{
    printErrorStack(errorText(error), stackTrace, secTag);
}

void LogUtils::localLogWriter(const QString &text, bool isError)
{
    printLog(kRouterName + (isError ? QStringLiteral("-Log-Error") : QStringLiteral("-Log")), text);
}

void LogUtils::_print(const QString &message, const QString &tag, LogLevel level, const QString &secTag, int burstWindow)
{
    try {
        const qint64 now = DateTimeUtils::nowMs();
        const QString key = tag + QLatin1Char('|') + secTag;

        if (burstWindow > 0) {
            const qint64 last = _lastLogEpochMs().value(key, 0);
            if (now - last < burstWindow)
                return;
            _lastLogEpochMs().insert(key, now);
        }

        auto &contents = _lastLogContent();
        const auto it = contents.constFind(key);
        if (it != contents.constEnd() && it.value() == message)
            return;
        contents.insert(key, message);

        const bool error = _levelGte(level, minConsoleLevel) && level == LogLevel::error;
        if (error) {
            const QDateTime nowTime = zf::Clock::instance().now();
            const QString stamp = DateTimeUtils::formatYmdHms(nowTime) + nowTime.toString(QStringLiteral(".zzz"));
            qCCritical(lcLog).noquote() << QStringLiteral("[Error] %1 [%2] %3: %4").arg(tag, stamp, secTag, LogMask::maskedFreeText(message));
        }

        // An error is on disk before the call returns: the process may be about to end.
        LogWriteUtils::getIns()._append(QStringLiteral(" - ") + tag, message, error);
    } catch (...) {
    }
}

LogFileWriter::LogFileWriter(qsizetype capacity) : m_capacity(std::max<qsizetype>(1, capacity)) {}

LogFileWriter::~LogFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool LogFileWriter::urgent() const
{
    return m_stopping || m_written < m_flushTo || m_queue.size() * 2 >= std::size_t(m_capacity);
}

void LogFileWriter::append(const QString &path, quint64 generation, QByteArray bytes, bool waitUntilWritten)
{
    push({path, generation, std::move(bytes), {}}, waitUntilWritten);
}

void LogFileWriter::append(const QString &path, quint64 generation, std::function<QByteArray()> render)
{
    push({path, generation, QByteArray(), std::move(render)}, false);
}

void LogFileWriter::push(Record record, bool waitUntilWritten)
{
    quint64 sequence = 0;
    bool wake = false;
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] {
                zf::FatalSignalRecord::coverThread();
                run();
            });
        m_changed.wait(lock, [this] { return qsizetype(m_queue.size()) < m_capacity; });
        m_queue.push_back(std::move(record));
        sequence = ++m_pushed;
        if (waitUntilWritten)
            m_flushTo = std::max(m_flushTo, sequence);
        // Wake the writer when it sleeps, or when it gathers and this cannot wait.
        wake = m_idle || urgent();
        m_idle = false;
    }
    if (wake)
        m_queued.notify_one();
    if (waitUntilWritten)
        waitFor(sequence);
}

void LogFileWriter::flush()
{
    quint64 sequence = 0;
    {
        std::lock_guard lock(m_mutex);
        sequence = m_pushed;
        if (m_written >= sequence)
            return;
        m_flushTo = std::max(m_flushTo, sequence);
    }
    m_queued.notify_one();
    waitFor(sequence);
}

void LogFileWriter::waitFor(quint64 sequence)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this, sequence] { return m_written >= sequence; });
}

void LogFileWriter::run()
{
    // How long the writer gathers records before it writes them.
    constexpr auto gather = std::chrono::milliseconds(20);
    QFile file;
    quint64 openGeneration = 0;
    std::deque<Record> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_idle = m_queue.empty();
            m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            m_idle = false;
            m_queued.wait_for(lock, gather, [this] { return urgent(); });
            if (m_queue.empty())
                return; // stopping, and everything is written
            batch.swap(m_queue);
        }
        m_changed.notify_all(); // room again
        // Records made here are made in their place in the order, outside the lock.
        for (Record &record : batch) {
            if (!record.render)
                continue;
            try {
                record.bytes = record.render();
            } catch (const std::exception &e) {
                printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + errorText(e));
            } catch (...) {
                printConsole(QStringLiteral("LogWriteUtils 日志写入失败: unknown error"));
            }
            record.render = nullptr; // what it captured goes now, not with the batch
        }
        // Consecutive records for the same file go out in one write.
        for (auto it = batch.begin(); it != batch.end();) {
            QByteArray bytes = std::move(it->bytes);
            auto next = it + 1;
            for (; next != batch.end() && next->path == it->path && next->generation == it->generation; ++next)
                bytes += next->bytes;
            if (!file.isOpen() || file.fileName() != it->path || openGeneration != it->generation) {
                file.close();
                file.setFileName(it->path);
                openGeneration = it->generation;
                // Unbuffered: a record is in the file once its write returns.
                if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
                    printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + file.errorString());
            }
            if (file.isOpen() && file.write(bytes) != bytes.size())
                printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + file.errorString());
            it = next;
        }
        const auto count = batch.size();
        batch.clear();
        {
            std::lock_guard lock(m_mutex);
            m_written += count;
        }
        m_changed.notify_all();
    }
}

LogFilePath::operator QString() const
{
    m_owner->flush();
    return m_path;
}

LogWriteUtils &LogWriteUtils::getIns()
{
    static LogWriteUtils instance;
    return instance;
}

void LogWriteUtils::init()
{
    // Records already queued go to the file they were logged for, before any pruning.
    m_writer.flush();
    ++m_generation; // a file that vanished must not keep receiving records
    try {
        // Joined with "/", which Qt takes as the separator on every platform (a backslash would
        // be part of a file name on Linux).
        const QString dir = FileUtils::getAppDirectory() + QStringLiteral("/log");
        QDir folder(dir);

        if (folder.exists()) {
            // Keep the five most recently changed entries; the new file makes six.
            QFileInfoList entries =
                folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
            std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
                return a.metadataChangeTime().toMSecsSinceEpoch() > b.metadataChangeTime().toMSecsSinceEpoch();
            });
            for (qsizetype i = 5; i < entries.size(); ++i) {
                const QFileInfo &entry = entries.at(i);
                const bool removed = entry.isDir() && !entry.isSymLink()
                    ? QDir(entry.absoluteFilePath()).removeRecursively()
                    : QFile::remove(entry.absoluteFilePath());
                if (!removed)
                    printConsole(QStringLiteral("LogWriteUtils 日志清理失败: ") + QStringLiteral("cannot delete ")
                                 + entry.absoluteFilePath());
            }
        } else if (!QDir().mkdir(dir)) {
            throw std::runtime_error("cannot create the log folder " + dir.toStdString());
        }

        QString name = DateTimeUtils::formatMonthDayHm(zf::Clock::instance().now());
        name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".txt");
        if (!QFileInfo::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                throw std::runtime_error("cannot create " + path.toStdString() + ": " + file.errorString().toStdString());
        }
        logFilePath = path;
        logDirPath = dir;
        m_presence.hold(path); // this file, not whichever may later take its name
    } catch (const std::exception &e) {
        logFilePath.clear();
        logDirPath.clear();
        printConsole(QStringLiteral("LogWriteUtils LogWriteUtils 初始化失败: ") + errorText(e));
    } catch (...) {
        logFilePath.clear();
        logDirPath.clear();
        printConsole(QStringLiteral("LogWriteUtils LogWriteUtils 初始化失败: unknown error"));
    }
}

void LogWriteUtils::ensureInit()
{
    if (logFilePath.m_path.isEmpty() || !m_presence.exists(logFilePath.m_path))
        init();
}

void LogFilePresence::hold(const QString &path)
{
    release();
    m_path = path;
#ifdef Q_OS_UNIX
#ifdef O_PATH
    const int flags = O_PATH | O_CLOEXEC; // no right to read the file is needed to hold it
#else
    const int flags = O_RDONLY | O_CLOEXEC;
#endif
    m_descriptor = ::open(QFile::encodeName(path).constData(), flags);
#endif
}

bool LogFilePresence::exists(const QString &path)
{
#ifdef Q_OS_UNIX
    if (path != m_path)
        hold(path);
    if (m_descriptor < 0)
        return QFileInfo::exists(path); // not held: looked up
    struct stat status{};
    if (::fstat(m_descriptor, &status) == 0 && status.st_nlink > 0)
        return true;
    release();
    return false;
#else
    return QFileInfo::exists(path);
#endif
}

void LogFilePresence::release()
{
#ifdef Q_OS_UNIX
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
    m_descriptor = -1;
    m_path.clear();
}

void LogWriteUtils::appendContent(const QString &tagText, const QString &message) { _append(tagText, message, false); }

QByteArray LogWriteUtils::_record(const QString &time, const QString &tagText, const QString &rawMessage)
{
    // Every record passes here: no e-mail address or account code reaches the file.
    const QString message = LogMask::maskedFreeText(rawMessage);
    QString record;
    record.reserve(time.size() + tagText.size() + message.size() + 10);
    record += time;
    record += QLatin1String(" tag:");
    record += tagText;
    record += QLatin1String("\n ");
    record += message;
    record += QLatin1String("\n\n");
    return record.toUtf8();
}

void LogWriteUtils::appendContentLater(const QString &tagText, std::function<QString()> makeMessage)
{
    try {
        ensureInit();
        if (logFilePath.m_path.isEmpty()) {
            printConsole(QStringLiteral("LogWriteUtils 日志写入跳过: 初始化失败"));
            return;
        }
        // The time is the call's; the message and the bytes are made by the writer.
        m_writer.append(logFilePath.m_path, m_generation,
                        [time = DateTimeUtils::formatHms(DateTimeUtils::nowMs()), tagText, make = std::move(makeMessage)] {
                            return _record(time, tagText, make());
                        });
    } catch (const std::exception &e) {
        printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + errorText(e));
    } catch (...) {
        printConsole(QStringLiteral("LogWriteUtils 日志写入失败: unknown error"));
    }
}

void LogWriteUtils::_append(const QString &tagText, const QString &message, bool waitUntilWritten)
{
    try {
        ensureInit();
        if (logFilePath.m_path.isEmpty()) {
            printConsole(QStringLiteral("LogWriteUtils 日志写入跳过: 初始化失败"));
            return;
        }
        // The record is made here, with the time of the call; only the write is left to the writer.
        m_writer.append(logFilePath.m_path, m_generation,
                        _record(DateTimeUtils::formatHms(DateTimeUtils::nowMs()), tagText, message), waitUntilWritten);
    } catch (const std::exception &e) {
        printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + errorText(e));
    } catch (...) {
        printConsole(QStringLiteral("LogWriteUtils 日志写入失败: unknown error"));
    }
}

QCoro::Task<QFileInfoList> LogWriteUtils::getLogFileList()
{
    try {
        ensureInit();
        m_writer.flush();
        if (logDirPath.isEmpty()) {
            printConsole(QStringLiteral("LogWriteUtils 获取日志文件列表失败: 目录路径为空"));
            co_return QFileInfoList();
        }
        QDir folder(logDirPath);
        if (!folder.exists())
            co_return QFileInfoList();
        co_return folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                       QDir::Unsorted);
    } catch (const std::exception &e) {
        printConsole(QStringLiteral("LogWriteUtils 获取日志文件列表失败: ") + errorText(e));
    } catch (...) {
        printConsole(QStringLiteral("LogWriteUtils 获取日志文件列表失败: unknown error"));
    }
    co_return QFileInfoList();
}

void LogWriteUtils::clearLogFileList()
{
    try {
        m_writer.flush();
        logFilePath.clear();
        if (logDirPath.isEmpty())
            return;
        QDir folder(logDirPath);
        if (folder.exists() && !folder.removeRecursively())
            printConsole(QStringLiteral("LogWriteUtils 清除日志文件失败: cannot delete ") + logDirPath);
    } catch (const std::exception &e) {
        printConsole(QStringLiteral("LogWriteUtils 清除日志文件失败: ") + errorText(e));
    } catch (...) {
        printConsole(QStringLiteral("LogWriteUtils 清除日志文件失败: unknown error"));
    }
}
