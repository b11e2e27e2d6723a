#include "channel_plugin.h"
#include "plugins.h"

#include <QCoreApplication>
#include <QUrl>

namespace host {

QString initialDeepLink(const QStringList &arguments)
{
    // The program's own name first, then its arguments: the first one that is a link of ours.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl url(arguments.at(i), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("velunar") || scheme == QLatin1String("russian")))
            return arguments.at(i);
    }
    return QString();
}

namespace {

// The link the program was started with, from its command line; the desktop pushes no links
// while it runs.
QCoro::Task<zf::MethodResult> deepLink(zf::MethodCall call)
{
    if (call.method == QLatin1String("getInitialLink")) {
        const QString link = initialDeepLink(QCoreApplication::arguments());
        co_return zf::MethodResult::success(link.isEmpty() ? QVariant() : QVariant(link));
    }
    co_return zf::MethodResult::notImplemented();
}

} // namespace

void registerDeepLinkPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kDeepLinkChannel, deepLink); }

} // namespace host
