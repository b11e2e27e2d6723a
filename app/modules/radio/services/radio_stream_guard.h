#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>

// What the radio hands to a stream player: http and https addresses only (a player would open a
// file, a device, a descriptor or any other source it knows for the rest), and a playlist only
// when every entry it names, and every playlist it names in turn, is one as well.
class RadioStreamGuard
{
public:
    // The text of a refused address, shown in the log.
    class Refused : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr qint64 maxPlaylistBytes = 256 * 1024;
    static constexpr int maxPlaylistDepth = 3;
    static constexpr int maxPlaylistReads = 8;
    static constexpr auto playlistTimeout = std::chrono::seconds(5);

    // An http or https address with a host.
    static bool isStreamAddress(const QUrl &url);
    static bool isStreamAddress(const QString &url) { return isStreamAddress(QUrl(url)); }
    // A playlist by its path's ending (.m3u8, .m3u, .pls) or by the content type its host gave.
    static bool isPlaylist(const QUrl &url, const QString &contentType = QString());
    // Every address an M3U, HLS or PLS playlist names (entries, and the URI attributes of HLS
    // tags), resolved against `base`.
    static QList<QUrl> playlistEntries(const QByteArray &text, const QUrl &base);

    // Refuses (throws Refused) an address that is not a stream address, a playlist that cannot be
    // read whole within its bounds, or one that names anything but stream addresses.
    static QCoro::Task<void> check(QUrl url, QString contentType = QString());

private:
    static QCoro::Task<void> checkPlaylist(QUrl url, int depth, std::shared_ptr<int> reads);
};
