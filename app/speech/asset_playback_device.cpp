/*
 * Plays bundled recordings by mapping the path to a resource, checking that it exists, and handing
 * it to the inherited playSource.
 */
#include "asset_playback_device.h"

#include "utils/asset_utils.h"

#include <QFile>
#include <QUrl>

QString AssetPlaybackDevice::resourcePath(const QString &assetPath) { return AssetUtils::bundledAssetPath(assetPath); }

QCoro::Task<bool> AssetPlaybackDevice::play(QString path)
{
    const QString resource = resourcePath(path);
    if (resource.isEmpty() || !QFile::exists(resource))
        co_return false;
    // QFile accepts ":/lib/assets/a.mp3", but a QUrl needs "qrc:/lib/assets/a.mp3", hence the
    // prefix.
    auto starting = playSource(QUrl(QStringLiteral("qrc") + resource));
    co_return co_await std::move(starting);
}
