/*
 * Looks for "bkrs" anywhere in the current address, in any letter case, and logs a match.
 */
#include "qianyix_web_view_state.h"

#include "utils/log_utils.h"

bool QianyiXWebViewState::isBkrsUrl() const
{
    const bool bkrs = url().toLower().contains(QStringLiteral("bkrs"));
    if (bkrs)
        LogUtils::printLog(logTag(), QStringLiteral("检测到 BKRS 链接: ") + url());
    return bkrs;
}
