#include "api.h"

#include "container.h"

#include <QUrl>

Api &Api::settings() { return zf::Container::instance().service<Api>(); }

bool Api::applyEnvironment()
{
    QString address = qEnvironmentVariable(backendUrlVariable).trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    defaultBaseUrl = address;
    baseUrl = address;
    return true;
}
