/*
 * Passes the network monitor's state and signals on to QML, with fixed answers when there is no
 * monitor.
 */
#include "network_status_state.h"

#include "global/services/network_monitor_service.h"

NetworkStatusState::NetworkStatusState(QObject *parent) : QObject(parent), m_monitor(NetworkMonitorService::to())
{
    connect(m_monitor, &NetworkMonitorService::networkAvailableChanged, this,
            &NetworkStatusState::networkAvailableChanged);
    connect(m_monitor, &NetworkMonitorService::checkingChanged, this, &NetworkStatusState::checkingChanged);
}

// Without a monitor nobody has found the network missing.
bool NetworkStatusState::networkAvailable() const { return !m_monitor || m_monitor->networkAvailable(); }

bool NetworkStatusState::checking() const { return m_monitor && m_monitor->checking(); }

void NetworkStatusState::recheck()
{
    // The QPointer turns null when the monitor is destroyed, and a recheck then does nothing.
    if (m_monitor)
        m_monitor->recheck();
}
