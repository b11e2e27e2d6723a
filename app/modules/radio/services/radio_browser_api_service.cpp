#include "radio_browser_api_service.h"

#include "base/api/json_input.h"

#include "modules/radio/data/radio_directory_tables.h"
#include "modules/radio/services/radio_stream_guard.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "global/services/within_time.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QRegularExpression>

#include <exception>
#include <stdexcept>

namespace {

constexpr char kTimeoutMessage[] = "API请求超时，将尝试下一个服务器";

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(RadioBrowserApiService::tag, message, QString(), level);
}

// A member's text: its string value, the text of another scalar, empty when missing or null.
QString member(const Json &record, const char *key)
{
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Whether a failure is the host or the connection failing (not a time-out). The network's texts
// are Qt's, in Chinese once its catalogue is loaded ("连接被拒绝", "主机 … 没有找到").
bool isConnectionFailure(const QString &text)
{
    static const QStringList marks{QStringLiteral("host"),   QStringLiteral("refused"), QStringLiteral("socket"),
                                   QStringLiteral("connection"), QStringLiteral("network"), QStringLiteral("主机"),
                                   QStringLiteral("拒绝"),   QStringLiteral("套接字"),  QStringLiteral("连接"),
                                   QStringLiteral("网络")};
    for (const QString &mark : marks)
        if (text.contains(mark, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

RadioBrowserApiService::RadioBrowserApiService(HttpUtils &http) : _http(http)
{
    const QStringList mirrors = servers();
    _currentServer = mirrors.isEmpty() ? QString() : mirrors.first();
}

RadioBrowserApiService::RadioBrowserApiService() : RadioBrowserApiService(HttpUtils::_instance()) {}

QStringList RadioBrowserApiService::servers() { return Api::settings().radioDirectoryMirrors; }

void RadioBrowserApiService::onInit()
{
    const QStringList mirrors = servers();
    _currentServer = mirrors.isEmpty() ? QString() : mirrors.first();
    _triedServerIndices.clear();
    log(QStringLiteral("使用API服务器: ") + _currentServer);
}

QList<RadioStation> RadioBrowserApiService::getPlayableStationWhitelist() const { return RadioDirectoryTables::whitelist(); }

QCoro::Task<std::pair<std::optional<int>, QString>> RadioBrowserApiService::request(QString server)
{
    GetArgs<Json> args;
    args.headers = {{QStringLiteral("User-Agent"), userAgent}, {QStringLiteral("Accept"), QStringLiteral("application/json")}};
    // The client asks a failing mirror again (after 2 s, then 4 s) inside the search's bound;
    // only then does the rotation move on.
    args.options.baseUrl = server;
    auto call = [](HttpUtils *http, GetArgs<Json> a) -> QCoro::Task<std::pair<std::optional<int>, QString>> {
        const HttpResponse<Json> response = co_await http->get<Json>(searchPath, std::move(a));
        if (!response.statusCode)
            throw std::runtime_error(response.statusMessage.toStdString());
        co_return std::pair<std::optional<int>, QString>{response.statusCode, response.bodyText};
    };
    co_return co_await withinTime(call(&_http, std::move(args)), searchTimeout, kTimeoutMessage);
}

RadioBrowserApiService::Reading RadioBrowserApiService::readStations(const QString &bodyText, bool rotation)
{
    const QByteArray text = bodyText.isEmpty() ? QByteArrayLiteral("[]") : bodyText.toUtf8();
    const std::optional<Json> parsed = JsonInput::parse(std::string_view(text.constData(), size_t(text.size())));
    if (!parsed || !parsed->is_array())
        throw std::runtime_error(!parsed ? "响应不是有效的JSON" : "响应不是电台数组");
    const Json &body = *parsed;
    Reading reading;
    for (const Json &element : body) {
        if (!element.is_object()) {
            const QString error = QStringLiteral("记录不是对象");
            log(rotation ? QStringLiteral("解析电台失败: ") + error
                         : QStringLiteral("解析电台失败: ") + error + QStringLiteral(", 数据: ") + QString::fromStdString(element.dump()));
            continue;
        }
        const RadioPlayabilityVerdict verdict = _isPlayableStation(element);
        if (!verdict.reason.isEmpty())
            log(verdict.reason);
        if (!verdict.playable) {
            ++reading.filtered;
            continue;
        }
        const bool needsId = member(element, "stationuuid").isEmpty() && member(element, "changeuuid").isEmpty();
        const std::optional<RadioStation> station = _parseStationFromJson(element, needsId ? freshId() : QString());
        if (station && !station->streamUrl.isEmpty()) {
            reading.stations.append(*station);
            if (reading.stations.size() >= maxStations)
                break;
        }
    }
    return reading;
}

QString RadioBrowserApiService::freshId()
{
    // The time in milliseconds, made unique by a serial when two records share a millisecond.
    const qint64 now = zf::Clock::instance().nowMs();
    if (now == _lastFreshMs)
        return QStringLiteral("rb_") + QString::number(now) + u'_' + QString::number(++_freshSerial);
    _lastFreshMs = now;
    _freshSerial = 0;
    return QStringLiteral("rb_") + QString::number(now);
}

QCoro::Task<QList<RadioStation>> RadioBrowserApiService::searchRussianStations()
{
    const QStringList mirrors = servers();
    if (_triedServerIndices.size() >= 6)
        _triedServerIndices.clear();
    if (const qsizetype index = mirrors.indexOf(_currentServer); index >= 0)
        _triedServerIndices.insert(int(index));
    const QString server = _currentServer;
    log(QStringLiteral("搜索俄语电台: ") + server + searchPath);
    try {
        const auto [status, body] = co_await request(server);
        if (status != 200) {
            log(QStringLiteral("API请求失败: ") + QString::number(status.value_or(0)));
            co_return co_await _retryWithNextServer();
        }
        const Reading reading = readStations(body, false);
        log(QStringLiteral("成功获取 %1 个可播放俄语电台（过滤掉 %2 个不可播放电台）").arg(reading.stations.size()).arg(reading.filtered));
        _triedServerIndices.clear();
        co_return reading.stations;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        if (error == QString::fromUtf8(kTimeoutMessage))
            log(QStringLiteral("API服务器 ") + server + QStringLiteral(" 请求超时，尝试下一个服务器"));
        else if (isConnectionFailure(error))
            log(QStringLiteral("服务器连接失败: ") + error + QStringLiteral("，尝试下一个服务器"));
        else {
            // Not a mirror being down: the line under the service's tag, and the error with its stack.
            log(QStringLiteral("搜索俄语电台失败: ") + error);
            LogUtils::printErrorStack(QStringLiteral("搜索俄语电台失败: ") + error, QString(), tag);
        }
    }
    co_return co_await _retryWithNextServer();
}

QCoro::Task<QList<RadioStation>> RadioBrowserApiService::_retryWithNextServer()
{
    const QStringList mirrors = servers();
    for (int index = 0; index < mirrors.size(); ++index) {
        if (_triedServerIndices.contains(index))
            continue;
        const QString server = mirrors.at(index);
        _currentServer = server;
        _triedServerIndices.insert(index);
        log(QStringLiteral("切换到服务器: %1 (尝试 %2/%3)").arg(server).arg(_triedServerIndices.size()).arg(mirrors.size()));
        try {
            const auto [status, body] = co_await request(server);
            if (status == 200) {
                const Reading reading = readStations(body, true);
                log(QStringLiteral("成功获取 %1 个可播放俄语电台（从服务器: %2，过滤掉 %3 个）")
                        .arg(reading.stations.size())
                        .arg(server)
                        .arg(reading.filtered));
                _triedServerIndices.clear();
                co_return reading.stations;
            }
            log(QStringLiteral("服务器 %1 返回错误: %2，继续尝试下一个").arg(server).arg(status.value_or(0)));
        } catch (...) {
            const QString error = zf::errorText(std::current_exception());
            if (error == QString::fromUtf8(kTimeoutMessage))
                log(QStringLiteral("服务器 ") + server + QStringLiteral(" 请求超时，继续尝试下一个"));
            else
                log(QStringLiteral("服务器 ") + server + QStringLiteral(" 连接失败: ") + error + QStringLiteral("，继续尝试下一个"));
        }
    }
    log(QStringLiteral("所有API服务器都不可用，返回空列表"));
    _triedServerIndices.clear();
    co_return QList<RadioStation>{};
}

QCoro::Task<void> RadioBrowserApiService::recordStationClick(QString stationUuid)
{
    GetArgs<Json> args;
    args.headers = {{QStringLiteral("User-Agent"), userAgent}};
    args.options.baseUrl = _currentServer;
    auto call = [](HttpUtils *http, QString path, GetArgs<Json> a) -> QCoro::Task<bool> {
        co_await http->get<Json>(std::move(path), std::move(a));
        co_return true;
    };
    try {
        // The uuid comes from the directory's records: one path segment, whatever it holds.
        const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(stationUuid));
        co_await withinTime(call(&_http, QStringLiteral("/json/url/") + segment, std::move(args)), clickTimeout,
                            "点击上报超时");
    } catch (...) {
        log(QStringLiteral("记录电台点击失败: ") + zf::errorText(std::current_exception()));
    }
}

RadioPlayabilityVerdict RadioBrowserApiService::_isPlayableStation(const Json &record)
{
    namespace T = RadioDirectoryTables;
    const QString name = member(record, "name");
    const QString resolved = member(record, "url_resolved");
    const QString url = (resolved.isEmpty() ? member(record, "url") : resolved).toLower();
    if (url.isEmpty())
        return {false, QString(), 1};
    // A player is given http and https addresses only.
    if (!RadioStreamGuard::isStreamAddress(url))
        return {false, QStringLiteral("过滤不可播放的地址: ") + name + QStringLiteral(" (URL: ") + url + u')', 1};
    if (member(record, "countrycode").toUpper() == QLatin1String("RU"))
        return {false, QStringLiteral("过滤俄罗斯本土电台: ") + name + QStringLiteral(" (countrycode=RU)"), 2};
    for (const QString &fragment : T::blockedHosts())
        if (url.contains(fragment))
            return {false, QStringLiteral("过滤不可播放域名: ") + name + QStringLiteral(" (包含: ") + fragment + u')', 3};
    static const QRegularExpression numericHost(QStringLiteral("^https?://\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}"));
    if (numericHost.match(url).hasMatch())
        return {false, QStringLiteral("过滤IP地址流: ") + name + QStringLiteral(" (URL: ") + url + u')', 4};
    static const QRegularExpression port(QStringLiteral(":(8000|8080|8443|9000|9001)"));
    if (port.match(url).hasMatch()) {
        bool tolerated = false;
        for (const QString &fragment : T::toleratedPortHosts())
            tolerated = tolerated || url.contains(fragment);
        if (!tolerated)
            return {false, QStringLiteral("过滤非标准端口流: ") + name + QStringLiteral(" (URL: ") + url + u')', 5};
    }
    for (const QString &fragment : T::trustedCdns())
        if (url.contains(fragment))
            return {true, QString(), 6};
    for (const QString &fragment : T::blockedCdns())
        if (url.contains(fragment))
            return {false, QStringLiteral("过滤不可播放的CDN: ") + name + QStringLiteral(" (域名: ") + fragment + u')', 7};
    for (const QString &fragment : T::signedCdns()) {
        if (!url.contains(fragment) || !url.contains(u'?'))
            continue;
        for (const QString &mark : T::tokenMarks())
            if (url.contains(mark))
                return {false,
                        QStringLiteral("过滤需要token的URL: ") + name + QStringLiteral(" (域名: ") + fragment
                            + QStringLiteral("，包含token参数)"),
                        8};
    }
    if (!url.contains(QLatin1String(".ru")))
        return {true, QString(), 9};
    for (const QString &fragment : T::allowedRussianHosts())
        if (url.contains(fragment))
            return {true, QString(), 10};
    return {false, QStringLiteral("过滤可疑俄罗斯域名: ") + name + QStringLiteral(" (包含.ru)"), 11};
}

std::optional<RadioStation> RadioBrowserApiService::_parseStationFromJson(const Json &record, const QString &fallbackId)
{
    try {
        auto text = [&record](const char *key) -> std::optional<QString> {
            const auto it = record.find(key);
            if (it == record.end() || it->is_null())
                return std::nullopt;
            if (!it->is_string())
                throw std::runtime_error(std::string("字段类型错误: ") + key);
            return QString::fromStdString(it->get<std::string>());
        };
        const std::optional<QString> resolved = text("url_resolved");
        const std::optional<QString> url = text("url");
        const QString stream = resolved && !resolved->isEmpty() ? *resolved : url.value_or(QString());
        if (stream.isEmpty())
            return std::nullopt;
        const std::optional<QString> tags = text("tags");
        const std::optional<QString> genre = text("genre");
        const QString t = tags.value_or(QString()).toLower();
        const QString g = genre.value_or(QString()).toLower();
        const auto either = [&](const char *word) { return t.contains(QLatin1String(word)) || g.contains(QLatin1String(word)); };
        RadioCategory category = RadioCategory::other;
        if (either("news"))
            category = RadioCategory::news;
        else if (either("music") || g.contains(QLatin1String("pop")) || g.contains(QLatin1String("rock")))
            category = RadioCategory::music;
        else if (either("talk"))
            category = RadioCategory::talk;
        else if (either("culture") || g.contains(QLatin1String("classical")))
            category = RadioCategory::culture;
        else if (either("sport"))
            category = RadioCategory::sports;
        const std::optional<QString> uuid = text("stationuuid");
        const std::optional<QString> change = text("changeuuid");
        QString id;
        if (uuid && !uuid->isEmpty())
            id = QStringLiteral("rb_") + *uuid;
        else if (change && !change->isEmpty())
            id = QStringLiteral("rb_") + *change;
        else
            id = fallbackId.isEmpty() ? QStringLiteral("rb_") + QString::number(zf::Clock::instance().nowMs()) : fallbackId;
        const std::optional<QString> name = text("name");
        const QString description = tags ? *tags : genre.value_or(QString());
        return RadioStation{id, name.value_or(QStringLiteral("未知电台")), stream, description, text("favicon"), category, false};
    } catch (...) {
        // Whatever a record does to the reading, it only loses that record.
        log(QStringLiteral("解析电台JSON失败: ") + zf::errorText(std::current_exception()));
        return std::nullopt;
    }
}
