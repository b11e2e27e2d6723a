#pragma once

#include <qcoro/qcorotask.h>

namespace zf {

// The number on the application's launcher or task-bar icon. Failures are raised as
// std::runtime_error.
class AppBadge
{
public:
    virtual ~AppBadge() = default;
    virtual QCoro::Task<bool> isSupported() = 0;
    // 0 removes the badge.
    virtual QCoro::Task<void> setCount(int count) = 0;

    static AppBadge &instance();
    // Replaces the process layer (tests); nullptr restores the desktop layer.
    static void setInstance(AppBadge *layer);
};

// The desktop has no launcher badge the application can rely on: it answers not supported and
// keeps the last count it was given, with how often it was asked.
class DesktopAppBadge final : public AppBadge
{
public:
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<void> setCount(int count) override;

    int count = 0;
    int supportCalls = 0;
    int setCalls = 0;
};

} // namespace zf
