#include "http_utils.h"
#include "http_cancel_token.h"
#include "content_decoder.h"

#include "clock.h"
#include "container.h"
#include "router.h"
#include "translations.h"
#include "config/app_routes.h"
#include "base/api/json_input.h"
#include "utils/date_time_utils.h"
#include "base/log_mask.h"
#include "base/network_utils.h"
#include "base/request_support.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <utility>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <coroutine>
#include <limits>
#include <memory>

DataObserveManager &DataObserveManager::_instance()
{
    return zf::Container::instance().service<DataObserveManager>([] { return new DataObserveManager; });
}

int DataObserveManager::addObserver(Observer observer)
{
    m_observers.emplace_back(++m_nextKey, std::move(observer));
    return m_nextKey;
}

void DataObserveManager::removeObserver(int key)
{
    std::erase_if(m_observers, [key](const auto &entry) { return entry.first == key; });
}

void DataObserveManager::notifyAllApiObservers(const QString &baseUrl)
{
    // A copy: an observer may add or remove observers.
    const auto observers = m_observers;
    for (const auto &[key, observer] : observers)
        observer(baseUrl);
}

HttpUtils &HttpUtils::_instance()
{
    return zf::Container::instance().service<HttpUtils>([] { return new HttpUtils; });
}

HttpUtils &httpUtils() { return HttpUtils::_instance(); }

HttpUtils::HttpUtils()
{
    _initConfig();
    _setupInterceptors();
}

HttpUtils::~HttpUtils()
{
    m_headSweep.cancel();
    // The manager may have gone first (the container is emptied in any order).
    if (auto *observers = zf::Container::instance().tryFind<DataObserveManager>())
        observers->removeObserver(m_baseUrlObserver);
}

void HttpUtils::_initConfig()
{
    Api &api = Api::settings();
    api.baseUrl = api.defaultBaseUrl;
    m_baseUrl = api.baseUrl;
    // Redirects are followed by _send, hop by hop; certificates are verified as usual.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void HttpUtils::_setupInterceptors()
{
    m_baseUrlObserver = DataObserveManager::_instance().addObserver([this](const QString &baseUrl) { m_baseUrl = baseUrl; });
    // Until the start-up sequence connects the session, requests carry no identity and a
    // session-over reply only opens the sign-in page.
    openLogin = [] { zf::Router::instance().offAll(Routes::login); };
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

namespace {

bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// The configured backend address, parsed once per change of its text, with what isOwnService
// compares against.
struct Backend
{
    QUrl url;
    QString host;   // lower case
    bool plainLoopback = false; // http to this machine: the stand-in
    int port = 80;
};

const Backend &backend()
{
    thread_local QString text;
    thread_local Backend parsed;
    const QString &current = Api::settings().baseUrl;
    if (current != text || current.isNull() != text.isNull()) {
        text = current;
        parsed.url = QUrl(current);
        parsed.host = parsed.url.host().toLower();
        parsed.port = parsed.url.port(80);
        parsed.plainLoopback = parsed.url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
            && !parsed.host.isEmpty() && isLoopbackHost(parsed.host);
    }
    return parsed;
}

const QUrl &backendUrl() { return backend().url; }

} // namespace

bool HttpUtils::isOwnService(const QUrl &url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return false;
    const Backend &own = backend();
    const QString scheme = url.scheme();
    const bool sameHost = host.compare(own.host, Qt::CaseInsensitive) == 0;
    if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        if (sameHost)
            return true;
        const QString &domain = Api::settings().ownServiceDomain;
        if (domain.isEmpty())
            return false;
        if (host.compare(domain, Qt::CaseInsensitive) == 0)
            return true;
        return host.size() > domain.size() && host.at(host.size() - domain.size() - 1) == u'.'
            && host.endsWith(domain, Qt::CaseInsensitive);
    }
    // Plain http only to a backend on this machine (the stand-in), on its own port.
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && own.plainLoopback && sameHost
        && url.port(80) == own.port;
}

namespace {

// A slow exchange is logged as an error.
LogLevel levelFor(std::optional<qint64> elapsedMs)
{
    return elapsedMs && *elapsedMs > HttpUtils::slowRequestMs ? LogLevel::error : LogLevel::debug;
}

} // namespace

std::pair<QString, LogLevel> HttpUtils::timing(std::optional<qint64> elapsedMs)
{
    if (!elapsedMs)
        return {QString(), LogLevel::debug};
    const qint64 ms = *elapsedMs;
    const QString text = QStringLiteral("接口耗时: ") + QString::number(double(ms) / 1000.0, 'f', 2) + QStringLiteral("秒 (")
        + QString::number(ms) + QStringLiteral("ms)");
    return {text, levelFor(elapsedMs)};
}

QUrl HttpUtils::_chooseUrl(const QString &path, const RequestOptions &options, const QVariantMap &query)
{
    const QString &baseUrl = Api::settings().baseUrl;
    if (options.baseUrl && !options.baseUrl->isEmpty() && *options.baseUrl != baseUrl)
        m_baseUrl = *options.baseUrl;
    else
        m_baseUrl = baseUrl;
    QUrl url(m_baseUrl + path);
    if (!query.isEmpty()) {
        // Each name and value goes out fully encoded: a "+" the value holds stays a plus (a
        // server reads a bare "+" as a blank) and a "%" stays a percent sign, not the start of
        // an escape.
        QUrlQuery items;
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            items.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(it.key())),
                               QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
        url.setQuery(items);
    }
    return url;
}

QMap<QString, QString> HttpUtils::_privateHeaders(QMap<QString, QString> callerHeaders, const RequestOptions &options)
{
    if (options.onlyWriteLogging)
        callerHeaders.insert(onlyWriteLoggingHeader, QStringLiteral("true"));
    return callerHeaders;
}

HeaderList HttpUtils::_requestHook(const QUrl &url, QMap<QString, QString> callerHeaders, bool mayIdentify,
                                   std::optional<RequestOptions> *recorded)
{
    // The private header never leaves the process.
    const auto isPrivate = [](const QString &name) { return name.compare(onlyWriteLoggingHeader, Qt::CaseInsensitive) == 0; };
    const auto keys = callerHeaders.keys();
    if (std::any_of(keys.cbegin(), keys.cend(), isPrivate)) {
        for (const QString &key : keys) {
            if (!isPrivate(key))
                continue;
            if (recorded)
                *recorded = RequestOptions{.baseUrl = std::nullopt,
                                           .onlyWriteLogging = callerHeaders.value(key) != QLatin1String("false")};
            callerHeaders.remove(key);
        }
    }
    HeaderList headers;
    headers.reserve(callerHeaders.size() + 20);
    for (auto it = callerHeaders.cbegin(); it != callerHeaders.cend(); ++it)
        headers.append({it.key(), it.value()});
    // Another party's host learns nothing of the app, its user or where it runs: it gets what the
    // caller gives and no more.
    if (!isOwnService(url))
        return headers;
    // The table's names are distinct: only a caller's header of the same name can be replaced.
    const qsizetype callerCount = headers.size();
    auto set = [&headers, callerCount](const QString &name, const QString &value) {
        if (callerCount > 0)
            headers.removeIf([&](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
        headers.append({name, value});
    };

    const bool own = mayIdentify && isOwnService(url);
    static const QMap<QString, QString> none;
    const QMap<QString, QString> &device = own ? DeviceInfoUtils::instance().deviceInfoHeaders() : none;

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
    if (!locale) {
        set(QStringLiteral("language"), QString());
    } else {
        thread_local QLocale::Language language = QLocale::AnyLanguage;
        thread_local QString languageCode;
        if (locale->language() != language || languageCode.isNull()) {
            languageCode = QLocale::languageToCode(locale->language());
            language = locale->language();
        }
        set(QStringLiteral("language"), languageCode);
    }
    set(QStringLiteral("platform-system"), QStringLiteral("windows"));
    if (own) {
        set(QStringLiteral("device-name"), device.value(QStringLiteral("deviceName"), QStringLiteral("Unknown")));
        set(QStringLiteral("device-model"), device.value(QStringLiteral("deviceModel"), QStringLiteral("Unknown")));
        const auto version = device.constFind(QStringLiteral("systemVersion"));
        set(QStringLiteral("platform-system-version"), version != device.cend() ? *version : QSysInfo::productVersion());
    }
    const PackageInfo &package = Api::settings().package;
    set(QStringLiteral("package-name"), package.packageName);
    set(QStringLiteral("version-name"), package.versionName);
    set(QStringLiteral("build-number"), package.buildNumber);
    set(QStringLiteral("apkModeIsRelease"), QStringLiteral("true"));
    set(QStringLiteral("installer-store"), package.installerStore.isEmpty() ? QStringLiteral("unknown") : package.installerStore);
    const qint64 nowMs = DateTimeUtils::nowMs();
    const QString timestamp = QString::number(nowMs);
    set(QStringLiteral("request-timestamp"), timestamp);
    // The signature proves the build to our own services; other hosts never see it.
    if (own) {
        const QString signature = AppUtils::buildSignatureHash(timestamp);
        if (!signature.isEmpty())
            set(QStringLiteral("build-signature-hash"), signature);
    }
    // The offset changes twice a year at most: its text is made again only then.
    thread_local int zoneOffset = std::numeric_limits<int>::min();
    thread_local QString zoneText;
    const int offset = DateTimeUtils::localOffsetSeconds(nowMs);
    if (offset != zoneOffset) {
        zoneText = timeZoneText(offset);
        zoneOffset = offset;
    }
    set(QStringLiteral("timezone"), zoneText);
    return headers;
}

namespace {

// Headers a caller may give that prove who is asking: dropped when a redirect leads to another
// host, never logged.
bool isCredentialHeader(const QString &name)
{
    return name.compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("proxy-authorization"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("cookie"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("userid"), Qt::CaseInsensitive) == 0;
}

void appendMapText(QString &out, const QList<QPair<QString, QString>> &entries)
{
    out += u'{';
    bool first = true;
    for (const auto &[name, value] : entries) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += name;
        out += QLatin1String(": ");
        out += LogMask::isRequestSecretName(name) || isCredentialHeader(name) ? QStringLiteral("***") : value;
    }
    out += u'}';
}

} // namespace

QString HttpUtils::_logRequestParameters(const QUrl &url, const QByteArray &method, const QString &contentType,
                                         const QByteArray &body)
{
    if (method == "POST" && contentType == defaultContentType) {
        const std::optional<Json> json = JsonInput::parse(std::string_view(body.constData(), body.size()));
        if (body.isEmpty())
            return QStringLiteral("[null]");
        return u'[' + (json ? LogMask::maskedRequestText(*json) : LogMask::maskedText(QString::fromUtf8(body))) + u']';
    }
    QString text = QStringLiteral("query: ");
    appendMapText(text, QUrlQuery(url).queryItems(QUrl::FullyDecoded));
    return text;
}

void HttpUtils::_responseHook(const QUrl &url, const QByteArray &method, const HeaderList &sent,
                              const QByteArray &requestBody, const QString &contentType, const Exchange &exchange,
                              std::optional<qint64> elapsedMs)
{
    const LogLevel level = levelFor(elapsedMs);
    const auto serverVersion = exchange.headers.constFind(QStringLiteral("x-server-version"));
    // The line is long and made for every exchange: below error level the writer's thread makes it,
    // from copies of what it shows (shared, so copying them costs no more than a count).
    // Another party's reply (a whole station directory, say) is not ours to keep: the log gives its
    // size.
    const bool own = isOwnService(url);
    auto makeText = [url, method, sent, requestBody, contentType, statusCode = exchange.statusCode,
                     serverVersion = serverVersion != exchange.headers.cend() ? *serverVersion : QStringLiteral("null"),
                     bodyText = exchange.bodyText, json = exchange.json, bodyFailure = exchange.bodyFailure, elapsedMs,
                     cap = limits.loggedBodyChars, own, bodyBytes = exchange.body.size()] {
        const QString timingText = timing(elapsedMs).first;
        // Masked first, then cut: a cut never reveals what the mask hides.
        const QString parameters = LogMask::capped(_logRequestParameters(url, method, contentType, requestBody), cap);
        const QString responseText = !bodyFailure.isEmpty() ? u'[' + bodyFailure + u']'
            : bodyText.isEmpty()                            ? QStringLiteral("null")
            : !own                                          ? QStringLiteral("[%1 bytes]").arg(bodyBytes)
            : json                                          ? LogMask::capped(LogMask::maskedText(*json, bodyText), cap)
                                                            : LogMask::capped(LogMask::maskedText(bodyText), cap);
        QString text;
        text.reserve(1024 + parameters.size() + responseText.size());
        text += QStringLiteral("响应拦截 接口url: ");
        text += LogMask::maskedUrl(url);
        text += QLatin1String(",statusCode:");
        text += statusCode ? QString::number(*statusCode) : QStringLiteral("null");
        text += QStringLiteral(" ， 请求参数:");
        text += parameters;
        text += QStringLiteral(" , 请求头信息 ");
        appendMapText(text, sent);
        text += QLatin1String(" ,x-server-version: ");
        text += serverVersion;
        text += u' ';
        if (!timingText.isEmpty()) {
            text += QStringLiteral(", 接口耗时：");
            text += timingText;
        }
        text += QStringLiteral(" ,响应json数据: \n");
        text += responseText;
        return text;
    };
    LogUtils::printFileOnlyLater(QStringLiteral("addResponseModifier"), std::move(makeText), QStringLiteral("NetResponse"),
                                 level);
}

namespace {

// What a hop's watch learned: whether the request went out, and whether its head came in time.
struct ReplyWatch
{
    bool goingOut = false; // the connection stood and the request began to be written
    bool requestSent = false;
    bool headArrived = false;
    bool headTimedOut = false;
};

HttpUtils::Exchange readHead(QNetworkReply *reply, const ReplyWatch &state, bool limitExpired)
{
    HttpUtils::Exchange exchange;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        exchange.statusCode = status.toInt();
        exchange.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    } else if (state.headTimedOut || limitExpired) {
        exchange.statusMessage = QStringLiteral("TimeoutException: ") + reply->url().toString();
    } else {
        exchange.statusMessage = reply->errorString();
    }
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        const QString key = QString::fromLatin1(name).toLower();
        const auto it = exchange.headers.find(key);
        if (it == exchange.headers.end())
            exchange.headers.insert(key, QString::fromUtf8(value));
        else
            *it += u',' + QString::fromUtf8(value);
    }
    const auto error = reply->error();
    exchange.notSent = !exchange.statusCode
        && (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError
            || (state.headTimedOut && !state.requestSent));
    return exchange;
}

// A header name as sent. The names are nearly always the same few, so their bytes are made once
// and shared; the memory is bounded for callers that send names of their own.
QByteArray wireName(const QString &name)
{
    thread_local QHash<QString, QByteArray> names;
    auto it = names.constFind(name);
    if (it == names.cend()) {
        if (names.size() >= 256)
            names.clear();
        it = names.insert(name, name.toUtf8());
    }
    return *it;
}

// An empty value is sent as an empty header (a null value would drop the header).
void applyHeaders(QNetworkRequest &request, const HeaderList &headers)
{
    for (const auto &[name, value] : headers)
        request.setRawHeader(wireName(name), value.isEmpty() ? QByteArray("") : value.toUtf8());
}

QHttpMultiPart *multipartFor(const FormData &form)
{
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The file parts lead and the text fields that describe them follow ("file", then
    // "fileDetail"), the order the file store reads them in.
    for (const auto &file : form.files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, file.fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
        part.setBody(file.bytes);
        multipart->append(part);
    }
    for (const auto &[name, value] : form.fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    return multipart;
}

// Resumes the awaiting coroutine from the reply's finished signal itself. QCoro's awaiter resumes
// through a zero-time timer instead, which costs every exchange a further turn of the loop.
struct ReplyFinished
{
    QNetworkReply *reply;
    bool await_ready() const noexcept { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QObject::connect(reply, &QNetworkReply::finished, reply, [handle] { handle.resume(); }, Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

struct DeleteLater
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

constexpr int maxRedirects = 10;

// Scheme, host and port: what a redirect must keep for the caller's credentials to go along.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort) == b.port(defaultPort);
}

// What a hop's body guard saw: a Content-Length or a body past the bound, or a Content-Length that
// is no length.
struct BodyGuard
{
    bool tooLarge = false;
    std::optional<qint64> declared; // the Content-Length that passed the bound
    qint64 held = 0;                // what the reply held when it was stopped
    QString badLength;              // why the Content-Length was not taken
};

// Why a reply's Content-Length cannot be held to, or empty when it can (or there is none). Qt
// reads a length it cannot parse (too large, negative, repeated) as no length at all and takes
// whatever comes until the connection closes: a body cut short would pass as complete. A repeated
// header is not taken even with equal values, since its values are no longer checked against the
// body.
QString badContentLength(const QNetworkReply *reply)
{
    static const QByteArray name = QByteArrayLiteral("Content-Length");
    if (!reply->hasRawHeader(name))
        return QString();
    const QByteArray value = reply->rawHeader(name).trimmed();
    bool ok = !value.isEmpty() && std::all_of(value.cbegin(), value.cend(), [](char c) { return c >= '0' && c <= '9'; });
    if (ok)
        value.toLongLong(&ok);
    if (ok)
        return QString();
    return QStringLiteral("Reply body incomplete: Content-Length \"%1\" is not one length")
        .arg(LogMask::capped(QString::fromLatin1(value), 40));
}

QString tooLargeText(qint64 bound, const BodyGuard &guard)
{
    if (guard.declared)
        return QStringLiteral("Reply too large: Content-Length %1 bytes, over the bound of %2 bytes").arg(*guard.declared).arg(bound);
    return QStringLiteral("Reply too large: %1 bytes received, over the bound of %2 bytes").arg(guard.held).arg(bound);
}

// Stops a reply whose Content-Length or unread body passes `bound`. The read buffer is limited a
// little above the bound, so the reply cannot hold much more than that before it is stopped.
std::shared_ptr<BodyGuard> guardBody(QNetworkReply *reply, qint64 bound)
{
    auto guard = std::make_shared<BodyGuard>();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, guard] {
        if (guard->badLength.isEmpty() && !guard->tooLarge) {
            guard->badLength = badContentLength(reply);
            if (!guard->badLength.isEmpty())
                reply->abort();
        }
    });
    if (bound == std::numeric_limits<qint64>::max())
        return guard;
    reply->setReadBufferSize(bound + std::max<qint64>(1024 * 1024, bound / 4));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, bound, guard] {
        if (!guard->badLength.isEmpty())
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!guard->tooLarge && length.isValid() && length.toLongLong() > bound) {
            guard->tooLarge = true;
            guard->declared = length.toLongLong();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, bound, guard] {
        if (!guard->tooLarge && reply->bytesAvailable() > bound) {
            guard->tooLarge = true;
            guard->held = reply->bytesAvailable();
            reply->abort();
        }
    });
    return guard;
}

// A reply whose head says success (or a redirect) but that ended with a failure lost part of its
// body: the connection closed before the Content-Length was reached, or the compressed stream was
// broken or stopped. For 4xx and 5xx Qt names the status itself as the error.
bool bodyBroken(QNetworkReply *reply, const std::optional<int> &status)
{
    return status && *status >= 200 && *status <= 399 && reply->error() != QNetworkReply::NoError;
}

QByteArray contentEncoding(const QNetworkReply *reply)
{
    return reply->rawHeader(QByteArrayLiteral("Content-Encoding"));
}

QString decodedTooLargeText(qint64 bound)
{
    return QStringLiteral("Reply too large: over the bound of %1 bytes once decoded").arg(bound);
}

// The whole body of a finished reply, decoded. A decoding failure counts for a success or a
// redirect only, as a body cut short does; another status keeps what could be decoded.
ContentDecoder::Whole decodedBody(QNetworkReply *reply, const std::optional<int> &status, qint64 bound)
{
    ContentDecoder::Whole whole = ContentDecoder::decodeWhole(contentEncoding(reply), reply->readAll(), bound);
    if (whole.tooLarge)
        whole.failure = decodedTooLargeText(bound);
    else if (!(status && *status >= 200 && *status <= 399))
        whole.failure.clear();
    return whole;
}

// Where a redirect may lead: http or https only, and never from https down to http.
bool redirectAllowed(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || to.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return !(from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"));
}

} // namespace

struct HttpUtils::AwaitedHead
{
    qint64 dueMs = 0;
    QPointer<QNetworkReply> reply;
    ReplyWatch state;
    bool done = false;
};

std::shared_ptr<HttpUtils::AwaitedHead> HttpUtils::_awaitHead(QNetworkReply *reply)
{
    auto head = std::make_shared<AwaitedHead>();
    const qint64 now = DateTimeUtils::nowMs();
    constexpr qint64 timeoutMs = std::chrono::milliseconds(timeout).count();
    // The time-out bounds getting a connection and, apart from that, sending the request until its
    // head comes: once the request begins to go out (its first body bytes are written, or the
    // whole of a request without a body), the head has the whole time-out again.
    head->dueMs = now + timeoutMs;
    head->reply = reply;
    const auto goingOut = [head] {
        if (head->state.goingOut)
            return;
        head->state.goingOut = true;
        head->dueMs = DateTimeUtils::nowMs() + timeoutMs;
    };
    // Whether the head came is read by the sweep from the reply itself; only the moment the
    // request went out is not kept by the reply.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [head, goingOut] {
        head->state.requestSent = true;
        goingOut();
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [goingOut](qint64 sent, qint64) {
        if (sent > 0)
            goingOut();
    });
    m_awaitedHeads.push_back(head);
    // The sweep's timer runs on the clock it was started on. Once the process clock has been
    // replaced (tests install their own), or the sweep has not run for two of its periods, the
    // timer is no longer to be relied on and is started afresh.
    zf::Clock &clock = zf::Clock::instance();
    if (!m_headSweep.isActive() || &clock != m_headSweepClock || std::abs(now - m_lastSweepMs) > 2000) {
        m_headSweep.cancel();
        m_headSweep = clock.periodic(std::chrono::seconds(1), nullptr, [this] { _sweepHeads(); });
        m_headSweepClock = &clock;
        m_lastSweepMs = now;
    }
    return head;
}

int HttpUtils::headsGoingOut() const
{
    return int(std::count_if(m_awaitedHeads.begin(), m_awaitedHeads.end(), [](const std::shared_ptr<AwaitedHead> &head) {
        return !head->done && head->reply && head->state.goingOut;
    }));
}

void HttpUtils::_forgetHead(const std::shared_ptr<AwaitedHead> &head)
{
    head->done = true;
    // Only the heads in flight are listed, so the list is short; its order does not matter.
    const auto it = std::find(m_awaitedHeads.begin(), m_awaitedHeads.end(), head);
    if (it != m_awaitedHeads.end()) {
        *it = std::move(m_awaitedHeads.back());
        m_awaitedHeads.pop_back();
    }
}

void HttpUtils::_sweepHeads()
{
    const qint64 now = DateTimeUtils::nowMs();
    m_lastSweepMs = now;
    std::vector<QPointer<QNetworkReply>> late;
    std::erase_if(m_awaitedHeads, [now, &late](const std::shared_ptr<AwaitedHead> &head) {
        if (head->done || !head->reply)
            return true;
        if (head->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            head->state.headArrived = true;
            return true;
        }
        if (now < head->dueMs)
            return false;
        head->state.headTimedOut = true;
        late.push_back(head->reply);
        return true;
    });
    if (m_awaitedHeads.empty())
        m_headSweep.cancel();
    // Aborting finishes the reply at once, and its request carries on from there (and may change
    // the list): only once the list is settled.
    for (const QPointer<QNetworkReply> &reply : late)
        if (reply)
            reply->abort();
}

struct HttpUtils::Hop
{
    QUrl url;
    QByteArray method;
    HeaderList sent;
    QByteArray body;
    QString contentType;
    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    Exchange exchange;
    qint64 startedAtMs = 0;
    bool limitExpired = false;
    // What the request hook took from the private header, kept with the request until its reply.
    std::optional<RequestOptions> recordedOptions;
};

QCoro::Task<std::shared_ptr<HttpUtils::Hop>> HttpUtils::_send(Outgoing out, std::optional<std::chrono::milliseconds> limit,
                                                             std::function<void(QNetworkReply *)> prepare)
{
    // The limit covers every hop: it aborts whichever reply is in flight.
    struct Limit
    {
        bool expired = false;
        QPointer<QNetworkReply> current;
        zf::TimerHandle timer;
    };
    std::shared_ptr<Limit> bound;
    if (limit) {
        bound = std::make_shared<Limit>();
        bound->timer = zf::Clock::instance().singleShot(*limit, [bound] {
            bound->expired = true;
            if (bound->current)
                bound->current->abort();
        });
    }

    // Once a hop has gone outside our services, no later hop carries who the user is: a host of
    // another party must not be able to make a signed-in request by redirecting back to us.
    bool leftOwnServices = false;
    for (int hop = 0;; ++hop) {
        auto result = std::make_shared<Hop>();
        result->url = out.url;
        result->method = out.method;
        result->body = out.body;
        result->startedAtMs = DateTimeUtils::nowMs();
        if (!isOwnService(out.url))
            leftOwnServices = true;
        HeaderList headers = _requestHook(out.url, out.callerHeaders, !leftOwnServices, &result->recordedOptions);

        QNetworkRequest request(out.url);
        // Set here, the manager need not copy the request to add its own policy.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        applyHeaders(request, headers);
        // Named here, the network layer leaves the body encoded and the client decodes it: only
        // the decoder knows a compressed stream that stops before its end.
        request.setRawHeader(QByteArrayLiteral("Accept-Encoding"),
                             out.identityEncoding ? QByteArrayLiteral("identity") : ContentDecoder::acceptedEncodings());
        QString contentType = out.contentType;
        QHttpMultiPart *multipart = nullptr;
        if (out.form) {
            multipart = multipartFor(*out.form);
            contentType = QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(multipart->boundary());
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        result->contentType = contentType;
        headers.append({QStringLiteral("content-type"), contentType});
        result->sent = std::move(headers);

        if (out.method == "GET") {
            result->reply.reset(m_network.get(request));
        } else if (out.method == "DELETE") {
            result->reply.reset(m_network.deleteResource(request));
        } else if (multipart) {
            result->reply.reset(m_network.post(request, multipart));
            multipart->setParent(result->reply.get());
        } else {
            result->reply.reset(m_network.post(request, out.body));
        }
        QNetworkReply *reply = result->reply.get();
        if (bound)
            bound->current = reply;
        if (out.uploadProgress)
            QObject::connect(reply, &QNetworkReply::uploadProgress, reply, out.uploadProgress);
        if (prepare)
            prepare(reply);
        // After `prepare`, so that a download's own reader has taken what it reads.
        const std::shared_ptr<BodyGuard> guard = guardBody(reply, out.maxBodyBytes);
        const std::shared_ptr<AwaitedHead> head = _awaitHead(reply);
        if (bound && bound->expired)
            reply->abort();
        {
            const std::shared_ptr<QList<QUrl>> awaited = m_repliesAwaited;
            awaited->append(request.url());
            const auto answered = qScopeGuard([awaited, url = request.url()] { awaited->removeOne(url); });
            co_await ReplyFinished{reply};
        }
        // The sweep's timer runs on while requests follow each other and stops itself once
        // nothing is awaited, so back-to-back requests share one timer.
        _forgetHead(head);
        result->limitExpired = bound && bound->expired;
        result->exchange = readHead(reply, head->state, result->limitExpired);
        if (!guard->badLength.isEmpty()) {
            result->exchange.bodyFailure = guard->badLength;
        } else if (guard->tooLarge) {
            result->exchange.bodyFailure = tooLargeText(out.maxBodyBytes, *guard);
            result->exchange.refused = true;
        } else if (!result->limitExpired && bodyBroken(reply, result->exchange.statusCode)) {
            result->exchange.bodyFailure = QStringLiteral("Reply body incomplete: ") + reply->errorString();
        }
        if (!result->exchange.bodyFailure.isEmpty()) {
            if (bound)
                bound->timer.cancel();
            co_return result;
        }

        const std::optional<int> status = result->exchange.statusCode;
        const bool redirect = status && (*status == 301 || *status == 302 || *status == 303 || *status == 307 || *status == 308);
        const QUrl next = redirect ? out.url.resolved(QUrl(result->exchange.headers.value(QStringLiteral("location"))))
                                   : QUrl();
        if (!redirect || hop >= maxRedirects || result->limitExpired || !redirectAllowed(out.url, next)) {
            if (bound)
                bound->timer.cancel();
            co_return result;
        }
        _responseHook(out.url, out.method, result->sent, out.body, contentType, result->exchange,
                      DateTimeUtils::nowMs() - result->startedAtMs);
        // 303, and 301/302 after a post, continue as a GET without a body, as browsers do.
        if (*status == 303 || ((*status == 301 || *status == 302) && out.method != "GET")) {
            out.method = QByteArrayLiteral("GET");
            out.body.clear();
            out.form.reset();
        }
        // As browsers and curl do: the caller's credentials are for the host it named.
        if (!sameOrigin(out.url, next))
            out.callerHeaders.removeIf(
                [](QMap<QString, QString>::iterator entry) { return isCredentialHeader(entry.key()); });
        out.url = next;
    }
}

QCoro::Task<HttpUtils::Exchange> HttpUtils::_exchange(Call call)
{
    Outgoing out;
    out.method = call.method;
    out.url = _chooseUrl(call.path, call.options, call.query);
    out.callerHeaders = _privateHeaders(call.headers, call.options);
    out.contentType = call.contentType.isEmpty() ? defaultContentType : call.contentType;
    out.uploadProgress = call.uploadProgress;
    out.maxBodyBytes = call.maxReplyBytes.value_or(limits.replyBytes);
    if (call.body.form) {
        out.form = call.body.form;
    } else if (call.body.map) {
        if (out.contentType.startsWith(QStringLiteral("application/x-www-form-urlencoded"))) {
            QUrlQuery form;
            for (auto it = call.body.map->begin(); it != call.body.map->end(); ++it)
                form.addQueryItem(QString::fromStdString(it.key()),
                                  it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                  : QString::fromStdString(it->dump()));
            out.body = form.toString(QUrl::FullyEncoded).toUtf8();
        } else {
            out.body = QByteArray::fromStdString(call.body.map->dump(-1, ' ', false, Json::error_handler_t::replace));
        }
    }

    const qint64 bound = out.maxBodyBytes;
    const std::shared_ptr<Hop> hop = co_await _send(std::move(out), std::nullopt, {});
    Exchange exchange = std::move(hop->exchange);
    if (exchange.bodyFailure.isEmpty()) {
        ContentDecoder::Whole decoded = decodedBody(hop->reply.get(), exchange.statusCode, bound);
        exchange.body = std::move(decoded.bytes);
        exchange.bodyFailure = decoded.failure;
        exchange.refused = decoded.refused;
    }
    if (!exchange.bodyFailure.isEmpty()) {
        // A body cut short, broken or too large is a failure of the network, not a reply.
        exchange.statusCode.reset();
        exchange.body.clear();
        exchange.statusMessage = exchange.bodyFailure;
        _logBodyFailure(hop->url, exchange.bodyFailure);
        _responseHook(hop->url, hop->method, hop->sent, hop->body, hop->contentType, exchange,
                      DateTimeUtils::nowMs() - hop->startedAtMs);
        co_return exchange;
    }
    exchange.bodyText = QString::fromUtf8(exchange.body);
    exchange.isJson = exchange.headers.value(QStringLiteral("content-type")).contains(QStringLiteral("application/json"));
    if (exchange.isJson) {
        if (auto json = JsonInput::parse(std::string_view(exchange.body.constData(), exchange.body.size())))
            exchange.json = std::make_shared<const Json>(std::move(*json));
    }
    _responseHook(hop->url, hop->method, hop->sent, hop->body, hop->contentType, exchange,
                  DateTimeUtils::nowMs() - hop->startedAtMs);
    co_return exchange;
}

void HttpUtils::_logBodyFailure(const QUrl &url, const QString &failure)
{
    LogUtils::printLog(QStringLiteral("HttpUtils"), LogMask::maskedUrl(url) + QStringLiteral(": ") + failure,
                       QStringLiteral("body"), LogLevel::error);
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
    // A reply refused for its size would come back as large.
    if (exchange.refused)
        co_return false;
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
    // Refused credentials, and a resource that is not there: asking again brings the same.
    if (status && (*status == 401 || *status == 403 || *status == 404))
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


QString HttpUtils::probeHost()
{
    const QString &configured = Api::settings().connectivityProbeHost;
    return configured.isEmpty() ? backendUrl().host() : configured;
}

QCoro::Task<bool> HttpUtils::_checkNetworkConnectivity()
{
    const QHostInfo info = co_await NetworkUtils::lookupHost(probeHost());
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
                                                          std::chrono::milliseconds limit, std::optional<qint64> maxBytes)
{
    co_return co_await _transfer(std::move(path), std::move(options), std::move(query), std::nullopt, limit, QString(), {},
                                 maxBytes.value_or(limits.byteReplyBytes));
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::postBytes(Json body, RequestOptions options)
{
    co_return co_await _transfer(QStringLiteral("/tts/generate-stream"), std::move(options), {}, std::move(body),
                                 std::chrono::seconds(30), QString(), {}, limits.byteReplyBytes);
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::downloadToFile(QString path, QString destination,
                                                                std::function<void(qint64, qint64)> progress,
                                                                RequestOptions options, QVariantMap query,
                                                                std::optional<std::chrono::milliseconds> timeoutOverride,
                                                                std::optional<qint64> maxBytes,
                                                                std::shared_ptr<HttpCancelToken> cancel)
{
    co_return co_await _transfer(std::move(path), std::move(options), std::move(query), std::nullopt, timeoutOverride,
                                 std::move(destination), std::move(progress), maxBytes.value_or(limits.downloadBytes),
                                 std::move(cancel));
}

void HttpCancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

QCoro::Task<HttpResponse<QByteArray>> HttpUtils::_transfer(QString path, RequestOptions options, QVariantMap query,
                                                           std::optional<Json> body,
                                                           std::optional<std::chrono::milliseconds> limit,
                                                           QString destination,
                                                           std::function<void(qint64, qint64)> progress, qint64 maxBytes,
                                                           std::shared_ptr<HttpCancelToken> cancel)
{
    if (cancel && cancel->isCancelled())
        throw HttpCancelledError("download cancelled");
    Outgoing out;
    out.url = _chooseUrl(path, options, query);
    out.method = body ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET");
    out.contentType = body ? QStringLiteral("application/json") : defaultContentType;
    if (body)
        out.body = QByteArray::fromStdString(body->dump(-1, ' ', false, Json::error_handler_t::replace));
    out.maxBodyBytes = maxBytes;
    out.callerHeaders = _privateHeaders({}, options);
    out.identityEncoding = options.identityEncoding;

    // A download goes to a temporary file beside the destination and replaces it only when the
    // whole body arrived: a failed or abandoned transfer leaves the destination untouched.
    struct Sink
    {
        std::unique_ptr<QSaveFile> file;
        std::unique_ptr<ContentDecoder> decoder;
        qint64 received = 0; // decoded, as the file takes it
        qint64 taken = 0;    // off the connection, as Content-Length counts
        bool failed = false;
        bool tooLarge = false;
    };
    auto sink = std::make_shared<Sink>();
    std::function<void(QNetworkReply *)> prepare;
    if (!destination.isEmpty()) {
        prepare = [sink, destination, progress, maxBytes, cancel](QNetworkReply *raw) {
            if (cancel)
                cancel->attach(raw);
            QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, sink, destination, progress, maxBytes, cancel] {
                if (sink->failed || (cancel && cancel->isCancelled()))
                    return;
                // Another status writes no file: its body is not kept either.
                if (raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
                    raw->skip(raw->bytesAvailable());
                    return;
                }
                if (!sink->file) {
                    sink->file = std::make_unique<QSaveFile>(destination);
                    if (!sink->file->open(QIODevice::WriteOnly)) {
                        sink->failed = true;
                        raw->abort();
                        return;
                    }
                    sink->decoder = std::make_unique<ContentDecoder>(contentEncoding(raw));
                }
                const QByteArray chunk = raw->readAll();
                sink->taken += chunk.size();
                // The bound holds for what arrives as well as for what it decodes to, as it does
                // for the calls that read into memory: a compressed body of empty blocks decodes
                // to nothing however long it runs.
                if (sink->taken > maxBytes) {
                    sink->tooLarge = true;
                    sink->failed = true;
                    raw->abort();
                    return;
                }
                // Decoded a block at a time, so a small compressed chunk never stands for much more
                // than the bound in memory.
                const auto result = sink->decoder->feed(chunk, [&](QByteArrayView block) {
                    if (sink->received + block.size() > maxBytes) {
                        sink->tooLarge = true;
                        sink->received += block.size();
                        return false;
                    }
                    if (sink->file->write(block.constData(), block.size()) != block.size())
                        return false;
                    sink->received += block.size();
                    return true;
                });
                if (result != ContentDecoder::Result::ok) {
                    sink->failed = true;
                    raw->abort();
                    return;
                }
                if (progress) {
                    const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
                    progress(sink->taken, length.isValid() ? length.toLongLong() : -1);
                }
            });
        };
    }
    const std::shared_ptr<Hop> hop = co_await _send(std::move(out), limit, std::move(prepare));
    QNetworkReply *raw = hop->reply.get();
    Exchange &exchange = hop->exchange;
    const bool whole = exchange.statusCode == 200 && exchange.bodyFailure.isEmpty() && !hop->limitExpired
        && raw->error() == QNetworkReply::NoError && !(cancel && cancel->isCancelled());
    ContentDecoder::Whole bytes;
    if (destination.isEmpty()) {
        if (whole) {
            bytes = ContentDecoder::decodeWhole(contentEncoding(raw), raw->readAll(), maxBytes);
            exchange.bodyFailure = bytes.tooLarge ? decodedTooLargeText(maxBytes) : bytes.failure;
            exchange.refused = bytes.refused;
        }
    } else {
        // What the last readyRead left, then whether the compressed stream ended.
        if (whole && !sink->failed && raw->bytesAvailable() > 0)
            emit raw->readyRead();
        if (whole && !sink->failed && sink->decoder && !sink->decoder->finish())
            exchange.bodyFailure = sink->decoder->failure();
    }
    // The file's own stops: over the bound, undecodable, or not writable.
    if (sink->tooLarge)
        exchange.bodyFailure = tooLargeText(maxBytes, BodyGuard{.tooLarge = true, .declared = std::nullopt,
                                                                .held = std::max(sink->received, sink->taken)});
    else if (sink->failed && sink->decoder && !sink->decoder->failure().isEmpty())
        exchange.bodyFailure = sink->decoder->failure();
    else if (sink->failed)
        exchange.bodyFailure = QStringLiteral("cannot write ") + destination;
    if (cancel && cancel->isCancelled()) {
        // Nothing of an abandoned transfer is kept: the unfinished save file is discarded.
        if (sink->file)
            sink->file->cancelWriting();
        sink->file.reset();
        exchange.bodyFailure = QStringLiteral("cancelled");
    }
    _responseHook(hop->url, hop->method, hop->sent, hop->body, hop->contentType, exchange,
                  DateTimeUtils::nowMs() - hop->startedAtMs);
    if (cancel && cancel->isCancelled())
        throw HttpCancelledError("download cancelled");
    if (hop->limitExpired)
        throw HttpTimeoutError(exchange.statusMessage.toStdString());

    HttpResponse<QByteArray> response;
    response.statusCode = exchange.statusCode;
    response.statusMessage = exchange.statusMessage;
    response.headers = exchange.headers;
    if (exchange.statusCode != 200)
        co_return response;

    if (!exchange.bodyFailure.isEmpty()) {
        _logBodyFailure(hop->url, exchange.bodyFailure);
        throw HttpTransferError(exchange.bodyFailure.toStdString());
    }
    if (raw->error() != QNetworkReply::NoError || sink->failed)
        throw HttpTransferError(("transfer failed: " + raw->errorString()).toStdString());
    if (destination.isEmpty()) {
        response.data = std::move(bytes.bytes);
        co_return response;
    }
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
