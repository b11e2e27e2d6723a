#include "radio_stream_guard.h"
#include "plain_http_probe.h"

#include "base/content_decoder.h"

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
    // Text in UTF-16 is read as text by the player's type finding as well: refused outright when
    // it opens with markup or a comment.
    if (firstBytes.startsWith("\xFF\xFE<\0") || firstBytes.startsWith("\xFF\xFE#\0") || firstBytes.startsWith("\xFE\xFF\0<")
        || firstBytes.startsWith("\xFE\xFF\0#"))
        return Content::manifest;
    const QByteArray text = leadingText(firstBytes);
    const QByteArray lower = text.left(512).toLower();
    // M3U and HLS, PLS, and a bare list of addresses.
    if (lower.startsWith("#extm3u") || lower.startsWith("#extinf") || lower.startsWith("#ext-x-")
        || lower.startsWith("[playlist]"))
        return Content::playlist;
    static const QRegularExpression address(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9+.-]*://\S+\s*(\r?\n|$))"));
    if (address.match(QString::fromLatin1(text.left(2048))).hasMatch())
        return Content::playlist;
    // The subtitles of an HLS rendition: text the player only shows.
    if (lower.startsWith("webvtt"))
        return Content::stream;
    // Any other markup (DASH, Smooth Streaming, SMIL, ASX, XSPF, wherever their root comes), any
    // other text led by a comment (a URI list), SDP (which opens network sources of any kind), and
    // any other text at all: none of them is audio, and the player would follow some on its own.
    if (lower.startsWith('<') || lower.startsWith('#') || lower.startsWith("v=0") || isText(text.left(512)))
        return Content::manifest;
    return Content::stream;
}

bool RadioStreamGuard::isText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    // Printable ASCII, white space and whole UTF-8 sequences (one cut off at the end included).
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto c = uchar(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        const int follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (follow < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4)
            return false;
        for (int k = 1; k <= follow; ++k) {
            if (i + k >= bytes.size())
                return true;
            if ((uchar(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += follow + 1;
    }
    return true;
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
    // The read follows redirects as the relay does, to http and https only and never from https
    // down to http, and takes the body in any coding the client undoes: what is judged is what
    // the body decodes to.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> network(new QNetworkAccessManager);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), ContentDecoder::acceptedEncodings());
    request.setRawHeader(QByteArrayLiteral("User-Agent"), userAgent);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(network->get(request));
    struct State
    {
        QByteArray bytes;
        std::unique_ptr<ContentDecoder> decoder;
        bool enough = false;   // a stream: the rest is not wanted
        bool tooLarge = false; // a playlist past its bound
        bool timedOut = false;
        bool undecodable = false;
    };
    auto state = std::make_shared<State>();
    QNetworkReply *raw = reply.get();
    // Decodes what arrived; false once nothing more is wanted.
    const auto take = [raw, state](const QByteArray &input) {
        if (!state->decoder)
            state->decoder = std::make_unique<ContentDecoder>(raw->rawHeader(QByteArrayLiteral("Content-Encoding")));
        const ContentDecoder::Result result = state->decoder->feed(input, [state](QByteArrayView decoded) {
            state->bytes += decoded.first(std::min<qsizetype>(decoded.size(), maxPlaylistBytes + 1 - state->bytes.size()));
            return state->bytes.size() <= maxPlaylistBytes;
        });
        if (result == ContentDecoder::Result::failed) {
            state->undecodable = true;
            return false;
        }
        if (state->bytes.size() > maxPlaylistBytes) {
            state->tooLarge = true;
            return false;
        }
        if (state->bytes.size() >= firstBytesWanted && contentOf(state->bytes) == Content::stream) {
            state->enough = true;
            return false;
        }
        return true;
    };
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, state, take] {
        if (state->enough || state->tooLarge || state->undecodable)
            return;
        if (!take(raw->read(64 * 1024)))
            raw->abort();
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
    bool whole = !state->enough && !state->tooLarge && !state->timedOut && !state->undecodable;
    while (whole && raw->bytesAvailable() > 0)
        whole = take(raw->read(64 * 1024));
    if (whole && state->decoder && !state->decoder->finish())
        state->undecodable = true;
    if (state->undecodable)
        throw Refused(("内容编码无法解码: " + shown(url)).toStdString());
    answer.complete = whole && !state->undecodable && raw->error() == QNetworkReply::NoError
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
