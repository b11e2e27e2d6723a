#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class NetworkMonitorService;

// What the floating network button shows: the network monitor's last answer. A tap asks the
// monitor to check again; the button goes away by itself once the answer is "connected".
class NetworkStatusState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool networkAvailable READ networkAvailable NOTIFY networkAvailableChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    explicit NetworkStatusState(QObject *parent = nullptr);

    bool networkAvailable() const;
    bool checking() const;

    Q_INVOKABLE void recheck();

signals:
    void networkAvailableChanged();
    void checkingChanged();

private:
    QPointer<NetworkMonitorService> m_monitor;
};
