/*
 * Hands out the settings object kept in the service container and overwrites its addresses from
 * environment variables. Every variable passes through one filter that turns an unset or unusable
 * value into the empty text, and an empty text leaves the current setting as it is. Only the
 * backend variable decides the returned answer.
 */
#include "api.h"

#include "environment_address.h"

#include "container.h"

#include <QUrl>

Api &Api::settings() { return zf::Container::instance().service<Api>(); }

QString addressFromEnvironment(const char *variable)
{
    QString address = qEnvironmentVariable(variable).trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    // A text without a scheme, such as "localhost:8080", is dropped here: it has no host part.
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QString();
    return address;
}

bool Api::applyEnvironment()
{
    if (const QString analysis = addressFromEnvironment(languageAnalysisUrlVariable); !analysis.isEmpty())
        languageAnalysisBaseUrl = analysis;
    if (const QString stress = addressFromEnvironment(stressUrlVariable); !stress.isEmpty())
        stressBaseUrl = stress;
    if (const QString reference = addressFromEnvironment(referenceSiteUrlVariable); !reference.isEmpty())
        gramotaBaseUrl = reference;
    if (const QString web = addressFromEnvironment(webDictionaryUrlVariable); !web.isEmpty()) {
        qianyixSearchBaseUrl = web;
        qianyixHomeUrl = web;
        bkrsBaseUrl = web;
    }
    if (const QString directory = addressFromEnvironment(radioDirectoryUrlVariable); !directory.isEmpty()) {
        radioDirectoryMirrors.clear();
        for (int i = 1; i <= 6; ++i)
            radioDirectoryMirrors << directory + QStringLiteral("/m") + QString::number(i);
    }
    if (const QString probe = addressFromEnvironment(radioProbeUrlVariable); !probe.isEmpty())
        radioProbeBaseUrl = probe;
    const QString address = addressFromEnvironment(backendUrlVariable);
    if (address.isEmpty())
        return false;
    defaultBaseUrl = address;
    baseUrl = address;
    return true;
}
