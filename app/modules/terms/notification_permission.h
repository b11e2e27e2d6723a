#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

enum class PermissionStatus { denied, granted, permanentlyDenied, restricted };

// The platform's notification permission: its status, and the request for it. Desktop
// notifications on this platform need no permission, so the status is granted unless a test (or
// a platform layer) replaces the two functions.
class NotificationPermission
{
public:
    std::function<QCoro::Task<PermissionStatus>()> status;
    std::function<QCoro::Task<PermissionStatus>()> request;

    NotificationPermission();
    static NotificationPermission &instance();
};
