#include "http_utils.h"

#include "clock.h"
#include "router.h"
#include "translations.h"
#include "utils/request_support.h"
#include "global/global.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QSaveFile>
#include <QSysInfo>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

#include <coroutine>
#include <memory>

DataObserveManager &DataObserveManager::_instance()
{
    static DataObserveManager instance;
    return instance;
}

void DataObserveManager::notifyAllApiObservers(const QString &baseUrl)
{
    for (const auto &observer : m_observers)
        observer(baseUrl);
}

HttpUtils &HttpUtils::_instance()
{
    static HttpUtils instance;
    return instance;
}

HttpUtils &httpUtils() { return HttpUtils::_instance(); }

HttpUtils::HttpUtils()
{
    _initConfig();
    _setupInterceptors();
}

void HttpUtils::_initConfig()
{
    Api::baseUrl = Api::defaultBaseUrl;
    m_baseUrl = Api::baseUrl;
    // Redirects never downgrade from https to http; certificates are verified as usual.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void HttpUtils::_setupInterceptors()
{
    DataObserveManager::_instance().addObserver([this](const QString &baseUrl) { m_baseUrl = baseUrl; });
    useSessionServices();
}

void HttpUtils::useSessionServices()
{
    identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
    identity.uuid = [] { return UserManager::_instance().getUuid(); };
    identity.userId = [] { return UserManager::_instance().userInfo.value().userId; };
    signOut = [] {
        if (auto *auth = zf::Container::instance().tryFind<AuthService>())
            auth->signOut();
    };
    openLogin = [] { zf::Router::instance().offAll(QStringLiteral("/login")); };
}

QString HttpUtils::timeZoneText(int offsetSeconds)
{
    // The sign follows the whole offset, so a zone half an hour behind UTC reads -00:30.
    const int totalMinutes = offsetSeconds / 60;
    const int absMinutes = std::abs(totalMinutes);
    return QStringLiteral("%1%2:%3")
        .arg(totalMinutes < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(absMinutes / 60, 2, 10, QLatin1Char('0'))
        .arg(absMinutes % 60, 2, 10, QLatin1Char('0'));
}

bool HttpUtils::isOwnService(const QUrl &url)
{
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return false;
    if (host == QUrl(Api::baseUrl).host().toLower())
        return true;
    const QString domain = Api::ownServiceDomain.toLower();
    return host == domain || host.endsWith(u'.' + domain);
}

bool HttpUtils::isSensitiveName(const QString &name)
{
    const QString lower = name.toLower();
    return lower.contains(QStringLiteral("token")) || lower.contains(QStringLiteral("secret"))
        || lower.contains(QStringLiteral("password"));
}

void HttpUtils::maskJson(Json &json)
{
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (isSensitiveName(QString::fromStdString(it.key())))
                it.value() = "***";
            else
                maskJson(it.value());
        }
    } else if (json.is_array()) {
        for (auto &element : json)
            maskJson(element);
    }
}

QString HttpUtils::maskedText(const QString &jsonText)
{
    Json json = Json::parse(jsonText.toStdString(), nullptr, false);
    if (json.is_discarded())
        return jsonText;
    maskJson(json);
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::pair<QString, LogLevel> HttpUtils::timing(std::optional<qint64> elapsedMs)
{
    if (!elapsedMs)
        return {QString(), LogLevel::debug};
    const qint64 ms = *elapsedMs;
    const QString text = QStringLiteral("接口耗时: ") + QString::number(double(ms) / 1000.0, 'f', 2) + QStringLiteral("秒 (")
        + QString::number(ms) + QStringLiteral("ms)");
    return {text, ms <= slowRequestMs ? LogLevel::debug : LogLevel::error};
}

QUrl HttpUtils::_chooseUrl(const QString &path, const RequestOptions &options, const QVariantMap &query)
{
    if (options.baseUrl && !options.baseUrl->isEmpty() && *options.baseUrl != Api::baseUrl)
        m_baseUrl = *options.baseUrl;
    else
        m_baseUrl = Api::baseUrl;
    QUrl url(m_baseUrl + path);
    if (!query.isEmpty()) {
        QUrlQuery items;
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            items.addQueryItem(it.key(), it.value().toString());
        url.setQuery(items);
    }
    return url;
}

QCoro::Task<HeaderList> HttpUtils::_requestHook(const QUrl &url, const QMap<QString, QString> &callerHeaders)
{
    HeaderList headers;
    for (auto it = callerHeaders.cbegin(); it != callerHeaders.cend(); ++it)
        headers.append({it.key(), it.value()});
    auto set = [&headers](const QString &name, const QString &value) {
        headers.removeIf([&](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
        headers.append({name, value});
    };

    const bool own = isOwnService(url);
    QMap<QString, QString> device;
    if (own)
        device = co_await DeviceInfoUtils::instance().getDeviceInfoHeaders();

    if (own)
        set(QStringLiteral("session-token"), identity.sessionToken ? identity.sessionToken() : QString());
    set(QStringLiteral("app-id"), QStringLiteral("1"));
    if (own)
        set(QStringLiteral("uuid"), identity.uuid ? identity.uuid() : QString());
    if (own && identity.userId) {
        const std::optional<QString> userId = identity.userId();
        if (userId && !userId->isEmpty())
            set(QStringLiteral("userid"), *userId);
    }
    set(QStringLiteral("latitude"), QStringLiteral("0.0"));
    set(QStringLiteral("longitude"), QStringLiteral("0.0"));
    const auto &locale = zf::Translations::instance().locale();
    set(QStringLiteral("language"), locale ? QLocale::languageToCode(locale->language()) : QString());
    set(QStringLiteral("platform-system"), QStringLiteral("windows"));
    if (own) {
        set(QStringLiteral("device-name"), device.value(QStringLiteral("deviceName"), QStringLiteral("Unknown")));
        set(QStringLiteral("device-model"), device.value(QStringLiteral("deviceModel"), QStringLiteral("Unknown")));
        const auto version = device.constFind(QStringLiteral("systemVersion"));
        set(QStringLiteral("platform-system-version"), version != device.cend() ? *version : QSysInfo::productVersion());
    }
    set(QStringLiteral("package-name"), Global::packageName);
    set(QStringLiteral("version-name"), Global::versionName);
    set(QStringLiteral("build-number"), Global::buildNumber);
    set(QStringLiteral("apkModeIsRelease"), QStringLiteral("true"));
    set(QStringLiteral("installer-store"), Global::installerStore.isEmpty() ? QStringLiteral("unknown") : Global::installerStore);
    const QDateTime now = zf::Clock::instance().now();
    const QString timestamp = QString::number(now.toMSecsSinceEpoch());
    set(QStringLiteral("request-timestamp"), timestamp);
    // The signature proves the build to our own services; other hosts never see it.
    if (own) {
        const QString signature = AppUtils::buildSignatureHash(timestamp);
        if (!signature.isEmpty())
            set(QStringLiteral("build-signature-hash"), signature);
    }
    set(QStringLiteral("timezone"), timeZoneText(now.offsetFromUtc()));
    co_return headers;
}

namespace {

QString mapText(const QList<QPair<QString, QString>> &entries)
{
    QStringList parts;
    for (const auto &[name, value] : entries)
        parts << name + QStringLiteral(": ") + (HttpUtils::isSensitiveName(name) ? QStringLiteral("***") : value);
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

} // namespace

QString HttpUtils::_logRequestParameters(const QUrl &url, const QByteArray &method, const QString &contentType,
                                         const QByteArray &body)
{
    if (method == "POST" && contentType == defaultContentType) {
        Json json = Json::parse(body.toStdString(), nullptr, false);
        if (json.is_discarded())
            json = Json();
        maskJson(json);
        return u'[' + QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace)) + u']';
    }
    QList<QPair<QString, QString>> items;
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        items.append({name, value});
    return QStringLiteral("query: ") + mapText(items);
}

void HttpUtils::_responseHook(const QUrl &url, const QByteArray &method, const HeaderList &sent,
                              const QByteArray &requestBody, const QString &contentType, const Exchange &exchange,
                              std::optional<qint64> elapsedMs)
{
    const auto [timingText, level] = timing(elapsedMs);
    const QString parameters = _logRequestParameters(url, method, contentType, requestBody);
    const QString responseText = exchange.bodyText.isEmpty() ? QStringLiteral("null") : maskedText(exchange.bodyText);
    const QString serverVersion = exchange.headers.value(QStringLiteral("x-server-version"), QStringLiteral("null"));
    QString text = QStringLiteral("响应拦截 接口url: ") + url.toString() + QStringLiteral(",statusCode:")
        + (exchange.statusCode ? QString::number(*exchange.statusCode) : QStringLiteral("null"))
        + QStringLiteral(" ， 请求参数:") + parameters + QStringLiteral(" , 请求头信息 ") + mapText(sent)
        + QStringLiteral(" ,x-server-version: ") + serverVersion + u' ';
    if (!timingText.isEmpty())
        text += QStringLiteral(", 接口耗时：") + timingText;
    text += QStringLiteral(" ,响应json数据: \n") + responseText;
    LogUtils::printLog(QStringLiteral("addResponseModifier"), text, QStringLiteral("NetResponse"), level, true);
}

namespace {

// Cuts the exchange short when the response head has not arrived within the client's time-out,
// and tells whether the request had been sent by then.
struct ReplyWatch
{
    bool requestSent = false;
    bool headArrived = false;
    bool headTimedOut = false;
    bool limitExpired = false;
    zf::TimerHandle headTimer;
    zf::TimerHandle limitTimer;
};

std::shared_ptr<ReplyWatch> watch(QNetworkReply *reply, std::optional<std::chrono::milliseconds> limit)
{
    auto state = std::make_shared<ReplyWatch>();
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [state] { state->requestSent = true; });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [state] {
        state->headArrived = true;
        state->headTimer.cancel();
    });
    state->headTimer = zf::Clock::instance().singleShot(HttpUtils::timeout, reply, [state, reply] {
        if (!state->headArrived) {
            state->headTimedOut = true;
            reply->abort();
        }
    });
    if (limit) {
        state->limitTimer = zf::Clock::instance().singleShot(*limit, reply, [state, reply] {
            state->limitExpired = true;
            reply->abort();
        });
    }
    return state;
}

HttpUtils::Exchange readHead(QNetworkReply *reply, const ReplyWatch &state)
{
    HttpUtils::Exchange exchange;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        exchange.statusCode = status.toInt();
        exchange.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    } else if (state.headTimedOut || state.limitExpired) {
        exchange.statusMessage = QStringLiteral("TimeoutException: ") + reply->url().toString();
    } else {
        exchange.statusMessage = reply->errorString();
    }
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        const QString key = QString::fromLatin1(name).toLower();
        const QString text = QString::fromUtf8(value);
        exchange.headers.insert(key, exchange.headers.contains(key) ? exchange.headers[key] + u',' + text : text);
    }
    const auto error = reply->error();
    exchange.notSent = !exchange.statusCode
        && (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError
            || (state.headTimedOut && !state.requestSent));
    return exchange;
}

// An empty value is sent as an empty header (a null value would drop the header).
void applyHeaders(QNetworkRequest &request, const HeaderList &headers)
{
    for (const auto &[name, value] : headers)
        request.setRawHeader(name.toUtf8(), value.isEmpty() ? QByteArray("") : value.toUtf8());
}

struct DeleteLater
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

QCoro::Task<HttpUtils::Exchange> HttpUtils::_exchange(Call call)
{
    const QUrl url = _chooseUrl(call.path, call.options, call.query);
    const QDateTime startedAt = zf::Clock::instance().now();
    const HeaderList headers = co_await _requestHook(url, call.headers);

    QNetworkRequest request(url);
    applyHeaders(request, headers);
    QString contentType = call.contentType.isEmpty() ? defaultContentType : call.contentType;

    QByteArray body;
    QHttpMultiPart *multipart = nullptr;
    if (call.body.form) {
        multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &[name, value] : call.body.form->fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            multipart->append(part);
        }
        for (const auto &file : call.body.form->files) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, file.fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
            part.setBody(file.bytes);
            multipart->append(part);
        }
        contentType = QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(multipart->boundary());
    } else if (call.body.map) {
        if (contentType.startsWith(QStringLiteral("application/x-www-form-urlencoded"))) {
            QUrlQuery form;
            for (auto it = call.body.map->begin(); it != call.body.map->end(); ++it)
                form.addQueryItem(QString::fromStdString(it.key()),
                                  it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                  : QString::fromStdString(it->dump()));
            body = form.toString(QUrl::FullyEncoded).toUtf8();
        } else {
            body = QByteArray::fromStdString(call.body.map->dump(-1, ' ', false, Json::error_handler_t::replace));
        }
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    HeaderList sent = headers;
    sent.append({QStringLiteral("content-type"), contentType});

    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (call.method == "GET") {
        reply.reset(m_network.get(request));
    } else if (multipart) {
        reply.reset(m_network.post(request, multipart));
        multipart->setParent(reply.get());
    } else {
        reply.reset(m_network.post(request, body));
    }
    if (call.uploadProgress)
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(), call.uploadProgress);
    const auto state = watch(reply.get(), std::nullopt);
    co_await reply.get();
    state->headTimer.cancel();

    Exchange exchange = readHead(reply.get(), *state);
    exchange.body = reply->readAll();
    exchange.bodyText = QString::fromUtf8(exchange.body);
    exchange.isJson = exchange.headers.value(QStringLiteral("content-type")).contains(QStringLiteral("application/json"));
    _responseHook(url, call.method, sent, body, contentType, exchange, startedAt.msecsTo(zf::Clock::instance().now()));
    co_return exchange;
}

void HttpUtils::_handleSessionOver()
{
    // Neither step is awaited; the caller still receives the response.
    if (signOut)
        signOut();
    if (openLogin)
        openLogin();
}

QCoro::Task<bool> HttpUtils::_shouldRetry(const Exchange &exchange, const QString &path, int retryCount, bool idempotent)
{
    const std::optional<int> status = exchange.statusCode;
    // A post is repeated only when the server surely did not process it.
    if (!idempotent && !exchange.notSent && !(status && (*status == 502 || *status == 503 || *status == 504)))
        co_return false;
    const QString tag = QStringLiteral("HttpUtils");
    if (retryCount >= 2) {
        LogUtils::printLog(tag, QStringLiteral("达到最大重试次数 %1，停止重试: %2").arg(retryCount).arg(path),
                           QStringLiteral("retry"));
        co_return false;
    }
    if (status && (*status == 401 || *status == 403))
        co_return false;
    const QString statusMessage = exchange.statusMessage;
    const QString pathCopy = path;
    if (!co_await _checkNetworkConnectivity()) {
        LogUtils::printLog(tag, QStringLiteral("网络不可用，停止重试: ") + pathCopy, QStringLiteral("retry"));
        co_return false;
    }
    const int delaySeconds = (retryCount + 1) * 2;
    LogUtils::printLog(tag,
                       QStringLiteral("第 %1 次重试，延迟 %2 秒: %3，状态码: %4，错误: %5")
                           .arg(retryCount + 1)
                           .arg(delaySeconds)
                           .arg(pathCopy, status ? QString::number(*status) : QStringLiteral("null"), statusMessage),
                       QStringLiteral("retry"));
    co_await zf::delay(std::chrono::seconds(delaySeconds));
    co_return true;
}

namespace {

struct LookupAwaiter
{
    QString host;
    std::shared_ptr<QHostInfo> result = std::make_shared<QHostInfo>();
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        // Resumes from a fresh turn of the loop, not from inside the look-up's callback.
        QHostInfo::lookupHost(host, QCoreApplication::instance(), [result = result, handle](const QHostInfo &info) {
            *result = info;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }
    QHostInfo await_resume() const { return *result; }
};

} // namespace

QCoro::Task<bool> HttpUtils::_checkNetworkConnectivity()
{
    LookupAwaiter lookup{probeHost};
    const QHostInfo info = co_await lookup;
    if (info.error() != QHostInfo::NoError) {
        LogUtils::printLog(QStringLiteral("HttpUtils"), QStringLiteral("网络连接检测失败: ") + info.errorString(),
                           QStringLiteral("probe"));
        co_return false;
    }
    for (const QHostAddress &address : info.addresses())
        if (!address.isNull())
            co_return true;
    co_return false;
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::getBytes(QString path, RequestOptions options, QVariantMap query,
                                                          std::chrono::milliseconds limit)
{
    co_return co_await _transfer(std::move(path), std::move(options), std::move(query), std::nullopt, limit, QString(), {});
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::postBytes(Json body, RequestOptions options)
{
    co_return co_await _transfer(QStringLiteral("/tts/generate-stream"), std::move(options), {}, std::move(body),
                                 std::chrono::seconds(30), QString(), {});
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::downloadToFile(QString path, QString destination,
                                                                std::function<void(qint64, qint64)> progress,
                                                                RequestOptions options, QVariantMap query,
                                                                std::optional<std::chrono::milliseconds> timeoutOverride)
{
    co_return co_await _transfer(std::move(path), std::move(options), std::move(query), std::nullopt, timeoutOverride,
                                 std::move(destination), std::move(progress));
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::_transfer(QString path, RequestOptions options, QVariantMap query,
                                                           std::optional<Json> body,
                                                           std::optional<std::chrono::milliseconds> limit,
                                                           QString destination,
                                                           std::function<void(qint64, qint64)> progress)
{
    const QUrl url = _chooseUrl(path, options, query);
    const QDateTime startedAt = zf::Clock::instance().now();
    const HeaderList headers = co_await _requestHook(url, {});
    QNetworkRequest request(url);
    applyHeaders(request, headers);
    const QString contentType = body ? QStringLiteral("application/json") : defaultContentType;
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    HeaderList sent = headers;
    sent.append({QStringLiteral("content-type"), contentType});
    const QByteArray bodyBytes = body ? QByteArray::fromStdString(body->dump(-1, ' ', false, Json::error_handler_t::replace))
                                      : QByteArray();

    std::unique_ptr<QNetworkReply, DeleteLater> reply(body ? m_network.post(request, bodyBytes) : m_network.get(request));
    const auto state = watch(reply.get(), limit);

    // A download goes to a temporary file beside the destination and replaces it only when the
    // whole body arrived: a failed or abandoned transfer leaves the destination untouched.
    struct Sink
    {
        std::unique_ptr<QSaveFile> file;
        qint64 received = 0;
        bool failed = false;
    };
    auto sink = std::make_shared<Sink>();
    QNetworkReply *raw = reply.get();
    if (!destination.isEmpty()) {
        QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, sink, destination, progress] {
            if (raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 || sink->failed)
                return;
            if (!sink->file) {
                sink->file = std::make_unique<QSaveFile>(destination);
                if (!sink->file->open(QIODevice::WriteOnly)) {
                    sink->failed = true;
                    raw->abort();
                    return;
                }
            }
            const QByteArray chunk = raw->readAll();
            if (sink->file->write(chunk) != chunk.size()) {
                sink->failed = true;
                raw->abort();
                return;
            }
            sink->received += chunk.size();
            if (progress) {
                const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
                progress(sink->received, length.isValid() ? length.toLongLong() : -1);
            }
        });
    }
    co_await raw;
    state->headTimer.cancel();
    state->limitTimer.cancel();

    const Exchange exchange = readHead(raw, *state);
    _responseHook(url, body ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"), sent, bodyBytes, contentType, exchange,
                  startedAt.msecsTo(zf::Clock::instance().now()));
    if (state->limitExpired)
        throw HttpTimeoutError(exchange.statusMessage.toStdString());

    HttpResponse<QByteArray> response;
    response.statusCode = exchange.statusCode;
    response.statusMessage = exchange.statusMessage;
    response.headers = exchange.headers;
    if (exchange.statusCode != 200)
        co_return response;

    if (raw->error() != QNetworkReply::NoError || sink->failed)
        throw HttpTransferError(("transfer failed: " + raw->errorString()).toStdString());
    if (destination.isEmpty()) {
        response.data = raw->readAll();
        co_return response;
    }
    if (raw->bytesAvailable() > 0)
        emit raw->readyRead();
    if (sink->failed)
        throw HttpTransferError(("cannot write " + destination).toStdString());
    if (!sink->file) {
        // An empty body still produces the (empty) file.
        sink->file = std::make_unique<QSaveFile>(destination);
        if (!sink->file->open(QIODevice::WriteOnly))
            throw HttpTransferError(("cannot write " + destination).toStdString());
    }
    if (!sink->file->commit())
        throw HttpTransferError(("cannot write " + destination).toStdString());
    co_return response;
}
