#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Opens the page a "velunar://" or "russian://" link names. Registered by the start-up sequence;
// until then routes that carry such links open the not-found page.
class DeepLinkService
{
public:
    virtual ~DeepLinkService() = default;
    // A link arriving as a route change.
    virtual QCoro::Task<void> handleDeepLink(QString link) = 0;
    // The not-found page's fallback for a link the route table did not know.
    virtual QCoro::Task<void> _handleDeepLink(QString link) = 0;

    static bool isDeepLink(const QString &name)
    {
        return name.startsWith(QLatin1String("russian://")) || name.startsWith(QLatin1String("velunar://"));
    }
};
