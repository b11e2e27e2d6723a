#pragma once

#include "utils/log_utils.h"

#include <QFile>
#include <QString>

#include <exception>

// The log lines of the pronunciation tab, under one tag whichever of its parts writes them.
namespace word_pronunciation_log {

inline const QString tag = QStringLiteral("WordPronunciationController");

inline void logLine(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(tag, message, QString(), level);
}

inline void logFailure(const QString &failure, const QString &operation)
{
    LogUtils::printErrorStack(failure, QString(), operation);
    LogUtils::printLog(tag, operation + QStringLiteral(" 失败: ") + failure, operation, LogLevel::error);
}

// Removes a temporary recording; a file that stays is logged.
inline void deleteFile(const QString &path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        logLine(QStringLiteral("删除临时文件失败: ") + path, LogLevel::warn);
}

} // namespace word_pronunciation_log
