/*
 * Supplies the default status and request functions, which both answer granted without prompting,
 * and reaches the shared object through the container.
 */
#include "notification_permission.h"

#include "container.h"

namespace {
QCoro::Task<PermissionStatus> granted() { co_return PermissionStatus::granted; }
} // namespace

NotificationPermission::NotificationPermission() : status(granted), request(granted) {}

NotificationPermission &NotificationPermission::instance()
{
    return zf::Container::instance().service<NotificationPermission>();
}
