/*
 * Overrides two life-cycle hooks to log them; onInit also runs the base hook first.
 */
#include "data_service.h"

#include "utils/log_utils.h"

void DataService::onInit()
{
    zf::Lifecycle::onInit();
    LogUtils::printLog(QStringLiteral("DataService"), QStringLiteral("onInit"));
}

void DataService::onReady() { LogUtils::printLog(QStringLiteral("DataService"), QStringLiteral("onReady")); }
