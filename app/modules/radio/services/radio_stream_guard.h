#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <stdexcept>

// The radio's judgement of a station's address before any player gets it (so that a refused
// station is told at once), and the rules the relay (RadioStreamRelay) judges every later read
// by: http and https addresses only (a player would open a file, a device, a descriptor or any
// other source it knows for the rest), and a playlist only when every source it names, and every
// playlist it names in turn, is one as well. Whether an address is a playlist is told by the
// first bytes it serves once decoded, whatever its name or type says. The check is no guarantee
// on its own (a host may answer a later read otherwise): the players read through the relay.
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
    static constexpr int maxPlaylistReads = 16; // the top address, and playlists it names
    static constexpr auto playlistTimeout = std::chrono::seconds(5);
    // What is read of an address before it is known to be a stream and let go.
    static constexpr qint64 firstBytesWanted = 1024;

    // An http or https address with a host.
    static bool isStreamAddress(const QUrl &url);
    static bool isStreamAddress(const QString &url) { return isStreamAddress(QUrl(url)); }
    // A playlist by its path's ending (.m3u8, .m3u, .pls) or by the content type its host gave.
    static bool isPlaylist(const QUrl &url, const QString &contentType = QString());

    // The user agent of every read of a station (the guard's and the relay's, for every player):
    // one for all, so that a host cannot tell the reads apart by it. The stream probe's.
    static inline const QByteArray userAgent = QByteArrayLiteral(
        "Mozilla/5.0 (Linux; Android 10) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/91.0.4472.120 Mobile Safari/537.36");

    // What a body's first bytes make of it: a playlist the radio knows (M3U, HLS, PLS, a bare list
    // of addresses), anything else of text or markup (`manifest`, refused), or a stream.
    enum class Content { stream, playlist, manifest };
    static Content contentOf(const QByteArray &firstBytes);
    // Printable text (white space and UTF-8 included) throughout.
    static bool isText(const QByteArray &bytes);

    // A source a playlist names, resolved against its base: `playlist` when the playlist's own
    // structure makes it one (the line after #EXT-X-STREAM-INF, the URI of #EXT-X-MEDIA,
    // #EXT-X-I-FRAME-STREAM-INF and #EXT-X-RENDITION-REPORT), `hls` when it comes from an HLS
    // playlist (whose other sources are media segments, keys and maps).
    struct Source
    {
        QUrl url;
        bool playlist = false;
        bool hls = false;
    };
    // Every source an M3U, HLS or PLS playlist names: its entries, and every URI attribute of its
    // tags, quoted or not.
    static QList<Source> playlistSources(const QByteArray &text, const QUrl &base);

    // The answer to a read of an address's first bytes (redirects to http and https followed).
    struct FirstBytes
    {
        int status = 0;
        QString contentType;
        QByteArray bytes;
        // The body was read to its end.
        bool complete = false;
        // Where the redirects led.
        QUrl url;
    };
    // Reads the first bytes of `url`, and the whole body, up to maxPlaylistBytes, of a playlist.
    // Throws Refused when it cannot be read.
    static QCoro::Task<FirstBytes> readFirstBytes(QUrl url);
    // Tests answer the reads themselves; empty restores readFirstBytes.
    using FirstBytesReader = std::function<QCoro::Task<FirstBytes>(QUrl)>;
    static void setFirstBytesReader(FirstBytesReader reader);

    // Refuses (throws Refused) an address that is not a stream address, whose first bytes cannot
    // be read, a playlist that cannot be read whole within its bounds, a manifest of another kind,
    // or a playlist that names anything but stream addresses.
    static QCoro::Task<void> check(QUrl url, QString contentType = QString());

private:
    static QCoro::Task<void> checkSource(QUrl url, QString contentType, bool knownPlaylist, int depth,
                                         std::shared_ptr<int> reads);
};
