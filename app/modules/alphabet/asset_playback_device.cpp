/*
 * Plays a recording from the bundled resources, answering false for a refused path or a missing
 * file.
 */
#include "asset_playback_device.h"

#include <QDir>
#include <QFile>
#include <QUrl>

QString AssetPlaybackDevice::resourcePath(const QString &assetPath)
{
    // Cleaned before the checks, so inner dots are resolved first: "audio/../../x" becomes "../x"
    // and is refused.
    const QString clean = QDir::cleanPath(assetPath);
    if (clean.isEmpty() || clean.startsWith(u'/') || clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return {};
    return QStringLiteral(":/lib/assets/") + clean;
}

QCoro::Task<bool> AssetPlaybackDevice::play(QString path)
{
    const QString resource = resourcePath(path);
    if (resource.isEmpty() || !QFile::exists(resource))
        co_return false;
    auto starting = playSource(QUrl(QStringLiteral("qrc") + resource));
    co_return co_await std::move(starting);
}
