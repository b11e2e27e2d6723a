#pragma once

#include "container.h"

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class HttpUtils;

// Brings the server's application configuration and the signed-in user's record from the
// backend, at most once every 300 seconds unless a refresh is forced, and hands both to the user
// manager.
class AppConfigService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto path = "/api/app/config";
    static constexpr std::chrono::seconds minimumInterval{300};

    // The shared client unless another is given (tests).
    explicit AppConfigService(HttpUtils *client = nullptr, QObject *parent = nullptr);

    static AppConfigService *to();

    // Never fails towards the caller.
    QCoro::Task<void> requestAppConfig(bool forceRefresh = false);

    bool inFlight() const { return m_inFlight; }

private:
    HttpUtils *m_client;
    bool m_inFlight = false;
    std::optional<QDateTime> m_lastRequestTime;
};
