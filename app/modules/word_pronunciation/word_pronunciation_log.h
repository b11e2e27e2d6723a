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

// Removes a temporary recording; a file that stays is logged with the reason.
inline void deleteFile(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        logLine(QStringLiteral("删除临时文件失败: ") + file.errorString() + QStringLiteral(" (") + path + u')', LogLevel::warn);
}

} // namespace word_pronunciation_log
