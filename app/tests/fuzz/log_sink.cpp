// The decoders log what they cannot read. The fuzz targets have no log file: these take the
// place of the logger and only touch the text, so that building it is still exercised.
#include "utils/log_utils.h"

namespace {
volatile qsizetype g_logged = 0;
} // namespace

void LogUtils::printLog(const QString &tag, const QString &message, const QString &secTag, LogLevel, bool)
{
    g_logged = g_logged + tag.size() + message.size() + secTag.size();
}

void LogUtils::printErrorStack(const QString &error, const QString &stackTrace, const QString &secTag)
{
    g_logged = g_logged + error.size() + stackTrace.size() + secTag.size();
}
