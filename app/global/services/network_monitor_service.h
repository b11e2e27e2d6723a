#pragma once

#include "container.h"
#include "reactive.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

// Answers on request whether the network and the backend can be reached, by name look-ups only,
// and keeps the last answer as an observable flag (true until a check says otherwise).
class NetworkMonitorService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    Q_PROPERTY(bool networkAvailable READ networkAvailable NOTIFY networkAvailableChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    // The outcome of one name look-up: the addresses, or the failure's text.
    struct Lookup
    {
        QList<QHostAddress> addresses;
        QString error;
    };
    using Resolver = std::function<QCoro::Task<Lookup>(QString host)>;

    static constexpr std::chrono::seconds lookupTimeout{3};
    // A large public web site that is always up.
    static inline const QString defaultInternetHost = QStringLiteral("www.baidu.com");

    // The process-wide instance, registered in the service container.
    static NetworkMonitorService *to();

    zf::ObservableBool isNetworkAvailable{true};
    zf::ObservableBool isChecking{false};
    bool networkAvailable() const { return isNetworkAvailable.value(); }
    bool checking() const { return isChecking.value(); }

    // Runs a check now, updates `isNetworkAvailable` when the result differs and answers it.
    QCoro::Task<bool> checkNetworkManually();
    // The floating network button's tap.
    Q_INVOKABLE void recheck() { checkNetworkManually(); }

    void onClose() override;

    // Replaces the name look-up (tests); an empty one restores the system resolver.
    void setResolver(Resolver resolver);
    QString internetHost = defaultInternetHost;

signals:
    void networkAvailableChanged();
    void checkingChanged();

private:
    NetworkMonitorService();

    QCoro::Task<bool> _isNetworkAvailable();
    QCoro::Task<bool> _checkInternetConnection();
    QCoro::Task<bool> _checkServerReachability();
    void _stopNetworkMonitoring();

    Resolver m_resolver;
    zf::Workers m_workers;
};
