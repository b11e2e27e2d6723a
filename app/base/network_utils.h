#pragma once

#include <QHostInfo>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>

class NetworkUtils
{
public:
    static QString getNetworkErrorMessage(const QString &errorText);
    static QString getNetworkErrorMessage(const std::exception &error);

    // Whether the network is there, by one name look-up (no connection is made): true when the
    // look-up gives at least one address and the first one is a real address; false when it gives
    // none or fails, as it does on a machine without network. The host is the configured probe
    // host (Api::connectivityProbeHost) when set, else the backend's own host, wherever it runs:
    // no host of another party learns that the app is running.
    static QCoro::Task<bool> isNetworkAvailable();
    // The same look-up, for callers that name the backend.
    static QCoro::Task<bool> isBackendHostAvailable();
    static QString backendProbeHost();

    // One look-up of `host` by the system's resolver; resumes on a fresh turn of the event loop.
    static QCoro::Task<QHostInfo> lookupHost(QString host);
    // The look-ups started and not yet resumed (on the main thread). Whoever takes the services
    // down while the loop runs on (a test between cases) lets them land first: a look-up resumes
    // its caller from the application object, which outlives every service the caller goes on to
    // use.
    static int pendingLookups();
};
