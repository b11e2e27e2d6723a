#pragma once

#include <QString>

// Addresses of the backend and of our own services.
class Api
{
public:
    Api() = delete;

    // The backend's production address (scheme, host, optional port; no trailing slash).
    static inline const QString defaultBaseUrl = QStringLiteral("https://api.zorkamo.com");
    // Every service of ours is reached under this domain.
    static inline const QString ownServiceDomain = QStringLiteral("zorkamo.com");
    // A well-known public host whose name look-up tells whether the network is up.
    static inline const QString connectivityProbeHost = QStringLiteral("www.baidu.com");

    // The backend address in effect; the developer page may replace it at run time.
    static inline QString baseUrl = defaultBaseUrl;
};
