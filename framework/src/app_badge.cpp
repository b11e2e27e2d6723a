/*
 * Falls back to one function-static desktop badge until setInstance supplies another layer, whose
 * pointer is only borrowed and must outlive its use.
 */
#include "app_badge.h"

namespace zf {

namespace {
AppBadge *g_badge = nullptr;
}

AppBadge &AppBadge::instance()
{
    static DesktopAppBadge desktop;
    return g_badge ? *g_badge : desktop;
}

void AppBadge::setInstance(AppBadge *layer) { g_badge = layer; }

QCoro::Task<bool> DesktopAppBadge::isSupported()
{
    ++supportCalls;
    co_return false;
}

QCoro::Task<void> DesktopAppBadge::setCount(int value)
{
    ++setCalls;
    count = value;
    co_return;
}

} // namespace zf
