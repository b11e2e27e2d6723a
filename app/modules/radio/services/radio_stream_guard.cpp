#include "radio_stream_guard.h"

#include "base/http_utils.h"

#include "error_text.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <memory>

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

QList<QUrl> RadioStreamGuard::playlistEntries(const QByteArray &text, const QUrl &base)
{
    static const QRegularExpression uriAttribute(QStringLiteral(R"re(URI\s*=\s*"([^"]*)")re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plsEntry(QStringLiteral(R"(^File\d+\s*=\s*(.*)$)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plsOtherKey(QStringLiteral(R"(^(?:Title\d+|Length\d+|NumberOfEntries|Version)\s*=)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> entries;
    const auto add = [&](const QString &entry) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            entries << base.resolved(QUrl(trimmed));
    };
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'['))
            continue;
        if (line.startsWith(u'#')) {
            for (auto it = uriAttribute.globalMatch(line); it.hasNext();)
                add(it.next().captured(1));
            continue;
        }
        if (const auto pls = plsEntry.match(line); pls.hasMatch()) {
            add(pls.captured(1));
            continue;
        }
        // A PLS file's other keys name no source.
        if (plsOtherKey.match(line).hasMatch())
            continue;
        add(line);
    }
    return entries;
}

QCoro::Task<void> RadioStreamGuard::check(QUrl url, QString contentType)
{
    if (!isStreamAddress(url))
        throw Refused(("不是http或https地址: " + url.toString(QUrl::RemoveUserInfo)).toStdString());
    if (!isPlaylist(url, contentType))
        co_return;
    co_await checkPlaylist(std::move(url), 1, std::make_shared<int>(0));
}

QCoro::Task<void> RadioStreamGuard::checkPlaylist(QUrl url, int depth, std::shared_ptr<int> reads)
{
    if (depth > maxPlaylistDepth || ++*reads > maxPlaylistReads)
        throw Refused("播放列表嵌套过深");
    RequestOptions options;
    options.baseUrl = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                          .toString(QUrl::FullyEncoded);
    QVariantMap query;
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        query.insert(name, value);
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    HttpResponse<QByteArray> response;
    try {
        response = co_await httpUtils().getBytes(path, options, query, playlistTimeout, maxPlaylistBytes);
    } catch (...) {
        throw Refused(("播放列表无法读取: " + zf::errorText(std::current_exception())).toStdString());
    }
    // A playlist the radio cannot read is not left for the player to read on its own.
    if (response.statusCode != 200 || !response.data)
        throw Refused(QStringLiteral("播放列表无法读取: HTTP %1").arg(response.statusCode.value_or(0)).toStdString());
    for (const QUrl &entry : playlistEntries(*response.data, url)) {
        if (!isStreamAddress(entry))
            throw Refused(("播放列表含有不是http或https的地址: " + entry.toString(QUrl::RemoveUserInfo)).toStdString());
        if (isPlaylist(entry))
            co_await checkPlaylist(entry, depth + 1, reads);
    }
}
