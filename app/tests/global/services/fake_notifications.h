/*
 * Replacements for the permission and local-notification layers that register themselves as the
 * global instance while they live and log the calls made to them. A test sets the public fields to
 * choose the answers, runs the service and then reads the counters and lists.
 */
#pragma once

#include "notifications.h"

#include <QList>
#include <QStringList>

#include <stdexcept>

// Records what the services ask of the notification layers; installed for the test's lifetime.
class FakePermission final : public zf::NotificationPermission
{
public:
    // One object at a time: a second would take the first one's place, and the destructor of
    // either sets the instance to null.
    FakePermission() { zf::NotificationPermission::setInstance(this); }
    ~FakePermission() override { zf::NotificationPermission::setInstance(nullptr); }

    QCoro::Task<zf::PermissionStatus> status() override
    {
        ++statusCalls;
        co_return current;
    }
    QCoro::Task<zf::PermissionStatus> request() override
    {
        ++requestCalls;
        // The answer becomes the current status, so a later status() agrees with it. Since current
        // starts as granted, a test of the asking path has to change it first.
        current = answer;
        co_return answer;
    }

    zf::PermissionStatus current = zf::PermissionStatus::granted;
    zf::PermissionStatus answer = zf::PermissionStatus::granted; // what a request gives
    int statusCalls = 0;
    int requestCalls = 0;
};

class FakeNotifications final : public zf::LocalNotifications
{
public:
    struct Shown
    {
        int id;
        QString title;
        QString body;
    };
    struct Daily
    {
        int id;
        QString title;
        TextSource body;
        QTime at;
    };

    FakeNotifications() { zf::LocalNotifications::setInstance(this); }
    ~FakeNotifications() override { zf::LocalNotifications::setInstance(nullptr); }

    QCoro::Task<void> initialize() override
    {
        // Counted before the throw, so failed attempts are included.
        ++initializeCalls;
        if (failInitialize)
            throw std::runtime_error("no notification server");
        co_return;
    }
    QCoro::Task<void> show(int id, QString title, QString body) override
    {
        shown.append({id, title, body});
        co_return;
    }
    QCoro::Task<void> showDaily(int id, QString title, TextSource body, QTime at) override
    {
        daily.append({id, title, std::move(body), at});
        co_return;
    }
    QCoro::Task<void> cancel(int id) override
    {
        cancelled.append(id);
        co_return;
    }

    bool failInitialize = false;
    int initializeCalls = 0;
    QList<Shown> shown;
    QList<Daily> daily;
    QList<int> cancelled;
};
