#include "utils/log_utils.h"

#include "utils/date_time_utils.h"
#include "utils/file_utils.h"

#include "clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLog, "zorkamo.log")

namespace {

// The routing facility's name, used for the tags of its log output.
const QString kRouterName = QStringLiteral("Router");

void printConsole(const QString &text) { qCWarning(lcLog).noquote() << text; }

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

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
        const QDateTime nowTime = zf::Clock::instance().now();
        const qint64 now = nowTime.toMSecsSinceEpoch();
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

        if (_levelGte(level, minConsoleLevel) && level == LogLevel::error) {
            const QString stamp = DateTimeUtils::formatYmdHms(nowTime) + nowTime.toString(QStringLiteral(".zzz"));
            qCCritical(lcLog).noquote() << QStringLiteral("[Error] %1 [%2] %3: %4").arg(tag, stamp, secTag, message);
        }

        LogWriteUtils::getIns().appendContent(QStringLiteral(" - ") + tag, message);
    } catch (...) {
    }
}

LogWriteUtils &LogWriteUtils::getIns()
{
    static LogWriteUtils instance;
    return instance;
}

void LogWriteUtils::init()
{
    m_file.close(); // a file that vanished must not keep receiving records
    try {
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
    if (logFilePath.isEmpty() || !QFileInfo::exists(logFilePath))
        init();
}

void LogWriteUtils::appendContent(const QString &tagText, const QString &message)
{
    try {
        ensureInit();
        if (logFilePath.isEmpty()) {
            printConsole(QStringLiteral("LogWriteUtils 日志写入跳过: 初始化失败"));
            return;
        }
        const QString record = DateTimeUtils::formatHms(zf::Clock::instance().now()) + QStringLiteral(" tag:") + tagText
            + QStringLiteral("\n ") + message + QStringLiteral("\n\n");
        QFile &file = openFile();
        if (!file.isOpen()) {
            printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + file.errorString());
            return;
        }
        const QByteArray bytes = record.toUtf8();
        if (file.write(bytes) != bytes.size())
            printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + file.errorString());
    } catch (const std::exception &e) {
        printConsole(QStringLiteral("LogWriteUtils 日志写入失败: ") + errorText(e));
    } catch (...) {
        printConsole(QStringLiteral("LogWriteUtils 日志写入失败: unknown error"));
    }
}

QFile &LogWriteUtils::openFile()
{
    // Unbuffered: each record reaches the file with its own write, so nothing waits in memory
    // when the process ends abruptly.
    if (!m_file.isOpen() || m_file.fileName() != logFilePath) {
        m_file.close();
        m_file.setFileName(logFilePath);
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }
    return m_file;
}

QCoro::Task<QFileInfoList> LogWriteUtils::getLogFileList()
{
    try {
        ensureInit();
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
        logFilePath.clear();
        m_file.close();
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
