#include "radio_stream_guard.h"
#include "plain_http_probe.h"

#include "clock.h"
#include "error_text.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace {

RadioStreamGuard::FirstBytesReader &firstBytesReader()
{
    static RadioStreamGuard::FirstBytesReader reader;
    return reader;
}

QString shown(const QUrl &url) { return url.toString(QUrl::RemoveUserInfo); }

// The text after a byte order mark and leading blanks.
QByteArray leadingText(const QByteArray &bytes)
{
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return text.mid(i);
}

// Tags whose URI is a playlist of its own: the player reads it as one whatever it is called.
bool namesPlaylist(const QString &tag)
{
    return tag == QLatin1String("#EXT-X-MEDIA") || tag == QLatin1String("#EXT-X-I-FRAME-STREAM-INF")
        || tag == QLatin1String("#EXT-X-RENDITION-REPORT");
}

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

bool RadioStreamGuard::isStreamAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool RadioStreamGuard::isPlaylist(const QUrl &url, const QString &contentType)
{
    const QString path = url.path().toLower();
    if (path.endsWith(QLatin1String(".m3u8")) || path.endsWith(QLatin1String(".m3u")) || path.endsWith(QLatin1String(".pls")))
        return true;
    const QString type = contentType.toLower();
    return type.contains(QLatin1String("mpegurl")) || type.contains(QLatin1String("scpls"));
}

RadioStreamGuard::Content RadioStreamGuard::contentOf(const QByteArray &firstBytes)
{
    const QByteArray text = leadingText(firstBytes);
    const QByteArray lower = text.left(512).toLower();
    // M3U and HLS, PLS, and a bare list of addresses.
    if (lower.startsWith("#extm3u") || lower.startsWith("#extinf") || lower.startsWith("#ext-x-")
        || lower.startsWith("[playlist]"))
        return Content::playlist;
    static const QRegularExpression address(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9+.-]*://\S+\s*(\r?\n|$))"));
    if (address.match(QString::fromLatin1(text.left(2048))).hasMatch())
        return Content::playlist;
    // Manifests the player follows on its own that the radio does not read: DASH, SMIL, ASX,
    // XSPF and SDP (which opens network sources of any kind).
    if (lower.startsWith("v=0") || (lower.startsWith("<")
                                    && (lower.contains("<mpd") || lower.contains("<smil") || lower.contains("<asx")
                                        || lower.contains("<playlist"))))
        return Content::manifest;
    return Content::stream;
}

QList<RadioStreamGuard::Source> RadioStreamGuard::playlistSources(const QByteArray &text, const QUrl &base)
{
    // Every URI attribute, quoted or not, whatever tag carries it.
    static const QRegularExpression uriAttribute(QStringLiteral(R"re((?:^|[:,])\s*URI\s*=\s*(?:"([^"]*)"|([^,\s]*)))re"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plsEntry(QStringLiteral(R"(^File\d+\s*=\s*(.*)$)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plsOtherKey(QStringLiteral(R"(^(?:Title\d+|Length\d+|NumberOfEntries|Version)\s*=)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const bool hls = text.contains("#EXT-X-");
    QList<Source> sources;
    const auto add = [&](const QString &entry, bool playlist) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            sources << Source{base.resolved(QUrl(trimmed)), playlist, hls};
    };
    bool variantNext = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'['))
            continue;
        if (line.startsWith(u'#')) {
            const QString tag = line.section(u':', 0, 0).toUpper();
            if (tag == QLatin1String("#EXT-X-STREAM-INF"))
                variantNext = true;
            const qsizetype colon = line.indexOf(u':');
            if (colon >= 0 && tag.startsWith(QLatin1String("#EXT")))
                for (auto it = uriAttribute.globalMatch(line, colon); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    add(m.captured(1) + m.captured(2), namesPlaylist(tag));
                }
            continue;
        }
        if (const auto pls = plsEntry.match(line); pls.hasMatch()) {
            add(pls.captured(1), false);
            continue;
        }
        // A PLS file's other keys name no source.
        if (plsOtherKey.match(line).hasMatch())
            continue;
        add(line, variantNext);
        variantNext = false;
    }
    return sources;
}

void RadioStreamGuard::setFirstBytesReader(FirstBytesReader reader) { firstBytesReader() = std::move(reader); }

QCoro::Task<RadioStreamGuard::FirstBytes> RadioStreamGuard::readFirstBytes(QUrl url)
{
    // The read follows redirects as the player would, to http and https only and never from https
    // down to http, and asks for the body as it is, so that its bytes are the player's.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> network(new QNetworkAccessManager);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    std::unique_ptr<QNetworkReply, DeleteLater> reply(network->get(request));
    struct State
    {
        QByteArray bytes;
        bool enough = false;   // a stream: the rest is not wanted
        bool tooLarge = false; // a playlist past its bound
        bool timedOut = false;
    };
    auto state = std::make_shared<State>();
    QNetworkReply *raw = reply.get();
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, state] {
        if (state->enough || state->tooLarge)
            return;
        state->bytes += raw->read(maxPlaylistBytes + 1 - state->bytes.size());
        if (state->bytes.size() > maxPlaylistBytes) {
            state->tooLarge = true;
            raw->abort();
        } else if (state->bytes.size() >= firstBytesWanted && contentOf(state->bytes) == Content::stream) {
            state->enough = true;
            raw->abort();
        }
    });
    zf::TimerHandle limit = zf::Clock::instance().singleShot(playlistTimeout, [guarded = QPointer<QNetworkReply>(raw), state] {
        state->timedOut = true;
        if (guarded)
            guarded->abort();
    });
    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    limit.cancel();
    FirstBytes answer;
    answer.status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = raw->header(QNetworkRequest::ContentTypeHeader).toString();
    answer.url = raw->url();
    if (!state->enough && !state->tooLarge && !state->timedOut)
        state->bytes += raw->readAll().left(maxPlaylistBytes + 1 - state->bytes.size());
    answer.complete = !state->enough && !state->tooLarge && !state->timedOut && raw->error() == QNetworkReply::NoError
        && state->bytes.size() <= maxPlaylistBytes;
    answer.bytes = std::move(state->bytes);
    if (state->timedOut && answer.bytes.isEmpty())
        throw Refused(("读取超时: " + shown(url)).toStdString());
    // Shoutcast answers "ICY 200 OK", which the network layer does not take for HTTP (the player
    // does): its first bytes are read over a connection of the radio's own probe, and only a
    // stream is taken from it.
    if (!answer.status && answer.bytes.isEmpty() && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        && raw->error() != QNetworkReply::NoError) {
        PlainHttpProbe::Options options;
        options.bodyBytes = firstBytesWanted;
        options.icy = true;
        PlainHttpProbe::Answer icy;
        try {
            icy = co_await PlainHttpProbe::request(url, options);
        } catch (...) {
            throw Refused(("无法读取: " + raw->errorString()).toStdString());
        }
        if (contentOf(icy.body) != Content::stream)
            throw Refused(("ICY应答不是音频流: " + shown(url)).toStdString());
        co_return FirstBytes{icy.status, icy.headers.value(QStringLiteral("content-type")), icy.body, false, url};
    }
    if (!state->enough && answer.bytes.isEmpty() && raw->error() != QNetworkReply::NoError)
        throw Refused(("无法读取: " + raw->errorString()).toStdString());
    co_return answer;
}

QCoro::Task<void> RadioStreamGuard::check(QUrl url, QString contentType)
{
    if (!isStreamAddress(url))
        throw Refused(("不是http或https地址: " + shown(url)).toStdString());
    co_await checkSource(std::move(url), std::move(contentType), false, 1, std::make_shared<int>(0));
}

QCoro::Task<void> RadioStreamGuard::checkSource(QUrl url, QString contentType, bool knownPlaylist, int depth,
                                                std::shared_ptr<int> reads)
{
    if (depth > maxPlaylistDepth || ++*reads > maxPlaylistReads)
        throw Refused("播放列表嵌套过深");
    FirstBytes first;
    try {
        first = co_await (firstBytesReader() ? firstBytesReader()(url) : readFirstBytes(url));
    } catch (const Refused &) {
        throw;
    } catch (...) {
        throw Refused(("无法读取: " + zf::errorText(std::current_exception())).toStdString());
    }
    const Content content = contentOf(first.bytes);
    if (content == Content::manifest)
        throw Refused(("不支持的播放列表格式: " + shown(url)).toStdString());
    const QString type = first.contentType.isEmpty() ? contentType : first.contentType;
    if (!knownPlaylist && content == Content::stream && !isPlaylist(url, type))
        co_return;
    // A playlist the radio cannot read whole is not left for the player to read on its own.
    if (first.status != 200 || !first.complete || content != Content::playlist)
        throw Refused(QStringLiteral("播放列表无法读取: HTTP %1").arg(first.status).toStdString());
    const QUrl base = first.url.isValid() && !first.url.isEmpty() ? first.url : url;
    for (const Source &source : playlistSources(first.bytes, base)) {
        if (!isStreamAddress(source.url))
            throw Refused(("播放列表含有不是http或https的地址: " + shown(source.url)).toStdString());
        // An HLS playlist's variants and renditions are playlists by its structure; its other
        // sources are media. The entries of other playlists are read when they say they are ones.
        if (source.playlist)
            co_await checkSource(source.url, QString(), true, depth + 1, reads);
        else if (!source.hls && isPlaylist(source.url))
            co_await checkSource(source.url, QString(), false, depth + 1, reads);
    }
}
