/*
 * Receives links and shared texts from the host over a method channel and turns them into page
 * changes. A link passes the WeChat filter, the scheme check and the path normalisation, and then
 * leads to the dictionary or to registration. Navigation runs through single-shot timers that give
 * the router time to settle and look at the current route again before acting. Failures are logged
 * where they occur, and some steps are tried again later.
 */
#include "global/services/deep_link_service.h"

#include "base/api/api.h"
#include "base/controller/while_alive.h"
#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "router.h"

#include <QUrl>
#include <QUrlQuery>

#include <QStringDecoder>

#include <cctype>
#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {
const QString kTag = QStringLiteral("DeepLinkService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

void logStack(const QString &message, const char *method)
{
    LogUtils::printErrorStack(message, QString(), kTag + QStringLiteral(".") + QLatin1String(method));
}

// The text of the failure being handled, whatever was thrown.
QString what() { return zf::errorText(std::current_exception()); }

QString currentRoute() { return zf::Router::instance().currentRoute(); }

QString describe(const QList<QPair<QString, QString>> &parameters)
{
    QStringList parts;
    for (const auto &[name, value] : parameters)
        parts << name + QStringLiteral(": ") + value;
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

// Tells an absent name (no value) from a name with an empty value, a difference the word lookup in
// _handleDeepLink depends on.
std::optional<QString> parameter(const QList<QPair<QString, QString>> &parameters, const QString &name)
{
    for (const auto &[key, value] : parameters)
        if (key == name)
            return value;
    return std::nullopt;
}

// The wait before the first look for a link the application was opened with, as a task.
QCoro::Task<void> initialLinkPause()
{
    co_await zf::delay(std::chrono::milliseconds(300));
}

} // namespace

// Only the host part of the base URL is kept, for recognising callback links.
AppDeepLinkService::AppDeepLinkService(QObject *parent)
    : QObject(parent), backendHost(QUrl(Api::productionBaseUrl).host())
{
}

AppDeepLinkService *AppDeepLinkService::to()
{
    // Registered under the base type, so the lookup uses that type and the cast gives null when
    // another implementation is registered.
    return dynamic_cast<AppDeepLinkService *>(zf::Container::instance().find<DeepLinkService>());
}

void AppDeepLinkService::onInit()
{
    zf::Lifecycle::onInit();
    zf::Clock::instance().singleShot(100ms, this, [this] { _initializeDeepLinkListener(); });
}

void AppDeepLinkService::_initializeDeepLinkListener()
{
    // Lets the set-up run once; a second pass would ask for the initial link again and handle it
    // twice.
    if (m_listening)
        return;
    m_listening = true;
    // Installed before the initial link is requested, so a link that arrives during that pause is
    // already received.
    m_channel.setMethodCallHandler([this](zf::MethodCall call) { return _handleMethodCall(std::move(call)); });
    // Not awaited: it suspends in its opening pause, and the log line below is written meanwhile.
    _handleInitialLink();
    log(QStringLiteral("深度链接服务已初始化"));
}

QCoro::Task<void> AppDeepLinkService::_handleInitialLink()
{
    if (!co_await whileAlive(this, initialLinkPause()))
        co_return;
    const std::optional<zf::MethodResult> answer =
        co_await whileAlive(this, m_channel.invokeMethod(QStringLiteral("getInitialLink")));
    if (!answer)
        co_return;
    const zf::MethodResult &result = *answer;
    if (!result.isSuccess()) {
        const QString error = result.kind == zf::MethodResult::Kind::NotImplemented
            ? QStringLiteral("not implemented")
            : result.errorCode + (result.errorMessage.isEmpty() ? QString() : QStringLiteral(": ") + result.errorMessage);
        log(QStringLiteral("获取初始链接失败，稍后重试: ") + error);
        // The retry runs the whole coroutine again, so the next question goes out about 1.3 s
        // later: 1 s here plus the 300 ms opening pause.
        zf::Clock::instance().singleShot(1s, this, [this] { _handleInitialLink(); });
        co_return;
    }
    // Any result that is not a string, such as a null, is treated as no link.
    const QString link = result.value.typeId() == QMetaType::QString ? result.value.toString() : QString();
    if (!link.isEmpty()) {
        log(QStringLiteral("应用启动时的深度链接: ") + link);
        co_await _handleDeepLink(link);
    }
}

// The host gets a success reply in every case, including unknown methods and failures, which are
// only logged here.
QCoro::Task<zf::MethodResult> AppDeepLinkService::_handleMethodCall(zf::MethodCall call)
{
    try {
        // A call without an argument passes as text and becomes an empty string, which is answered
        // without any action. Another type is rejected by the throw below, which this method's own
        // catch logs.
        const bool isText = !call.arguments.isValid() || call.arguments.typeId() == QMetaType::QString;
        if (call.method == QLatin1String("onDeepLink") || call.method == QLatin1String("onSharedText")) {
            if (!isText)
                throw std::invalid_argument("argument is not a text");
            const QString text = call.arguments.toString();
            if (text.isEmpty())
                co_return zf::MethodResult::success();
            if (call.method == QLatin1String("onDeepLink")) {
                log(QStringLiteral("收到深度链接: ") + text);
                if (_isWeChatCallback(text))
                    log(QStringLiteral("检测到微信回调链接，跳过处理: ") + text);
                else
                    co_await _handleDeepLink(text);
            } else {
                log(QStringLiteral("收到分享文本: ") + text);
                _handleSharedText(text);
            }
        } else {
            log(QStringLiteral("未知方法调用: ") + call.method);
        }
    } catch (...) {
        logStack(QStringLiteral("处理深度链接异常: ") + what(), "_handleMethodCall");
    }
    co_return zf::MethodResult::success();
}

bool AppDeepLinkService::_isWeChatCallback(const QString &link) const
{
    // The emptiness tests matter because QString::contains is true for an empty needle: without
    // them, an unset help host would make every link look like a callback and be dropped.
    return (!backendHost.isEmpty() && link.contains(backendHost + QStringLiteral("/wechat")))
        || (!weChatHelpHost.isEmpty() && link.contains(weChatHelpHost)) || link.startsWith(QLatin1String("weixin://"))
        || link.startsWith(QLatin1String("weixinULAPI://"));
}

void AppDeepLinkService::_handleSharedText(const QString &text)
{
    try {
        // The whole trimmed text becomes the search word; it is not searched for links.
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return;
        log(QStringLiteral("处理分享文本: ") + trimmed);
        _navigateToDictionary(trimmed);
    } catch (...) {
        logStack(QStringLiteral("处理分享文本异常: ") + what(), "_handleSharedText");
    }
}

QCoro::Task<void> AppDeepLinkService::handleDeepLink(QString link) { co_await _handleDeepLink(std::move(link)); }

std::optional<QString> AppDeepLinkService::pendingLinkValue() const
{
    // The last link accepted for handling stays here until clearPendingLink, even after its page
    // has been opened.
    const QString link = pendingLink.value();
    return link.isEmpty() ? std::nullopt : std::optional<QString>(link);
}

void AppDeepLinkService::clearPendingLink()
{
    pendingLink.setValue(QString());
    // Also drops the in-progress mark, so the same link can be handled again.
    m_linkInProgress.reset();
}

// A strict decoder: a broken escape or bytes that are not valid UTF-8 give no value instead of a
// patched text. "%D0%B4%D0%B0" gives "да", while "100%" gives nothing. A plus sign is left as it
// is.
std::optional<QString> AppDeepLinkService::decodeComponent(const QString &text)
{
    QByteArray bytes;
    // Works on bytes because one character may be spread over several escapes; they can be read as
    // UTF-8 only once all are collected.
    const QByteArray source = text.toUtf8();
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] != '%') {
            bytes += source[i];
            continue;
        }
        // Both hex digits must exist before they are read, so "%4" at the end of the text is
        // refused here.
        if (i + 2 >= source.size() || !std::isxdigit(static_cast<unsigned char>(source[i + 1]))
            || !std::isxdigit(static_cast<unsigned char>(source[i + 2])))
            return std::nullopt;
        const int value = source.mid(i + 1, 2).toInt(nullptr, 16);
        bytes += char(value);
        // Moves to the second digit; the loop's own increment then steps past it.
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens when the result becomes a QString, so hasError has to be asked after
    // this line.
    const QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QString AppDeepLinkService::dictionaryRouteWithQuery(const QString &word)
{
    // The listed punctuation stays unescaped. The encoded text is plain ASCII, which makes the
    // Latin-1 conversion lossless.
    return Routes::dictionary + QStringLiteral("?q=") + QString::fromLatin1(QUrl::toPercentEncoding(word, "!'()*"));
}

// Names are unique in the result: a repeated name keeps its first place but takes the last value,
// so "a=1&b=2&a=3" gives a: 3, b: 2.
QList<QPair<QString, QString>> AppDeepLinkService::queryParameters(const QUrl &url)
{
    QList<QPair<QString, QString>> parameters;
    // Split while still encoded, so that an escaped "&" or "=" inside a value is not taken for a
    // separator.
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return parameters;
    for (const QString &item : query.split(u'&', Qt::SkipEmptyParts)) {
        // Only the first "=" separates: "q=a=b" gives the value "a=b", and a bare "q" gives an
        // empty value.
        const qsizetype equals = item.indexOf(u'=');
        const auto part = [](QString raw) {
            // Has to come before the percent decoding, otherwise an escaped plus would turn into a
            // space as well. "a+b%2Bc" becomes "a b+c".
            raw.replace(u'+', u' ');
            return QUrl::fromPercentEncoding(raw.toUtf8());
        };
        const QString name = part(equals < 0 ? item : item.left(equals));
        const QString value = equals < 0 ? QString() : part(item.mid(equals + 1));
        bool replaced = false;
        for (auto &existing : parameters)
            if (existing.first == name) {
                existing.second = value;
                replaced = true;
            }
        if (!replaced)
            parameters.append({name, value});
    }
    return parameters;
}

// Filters, parses and dispatches one link. The callback test is repeated here because the initial
// link and handleDeepLink arrive without passing the one in _handleMethodCall.
QCoro::Task<void> AppDeepLinkService::_handleDeepLink(QString link)
{
    if (_isWeChatCallback(link)) {
        log(QStringLiteral("跳过微信回调链接: ") + link);
        co_return;
    }
    if (m_linkInProgress && *m_linkInProgress == link) {
        log(QStringLiteral("链接正在处理中，跳过: ") + link);
        co_return;
    }
    m_linkInProgress = link;
    pendingLink.setValue(link);
    log(QStringLiteral("处理深度链接: ") + link);
    try {
        // Strict parsing makes a malformed link invalid instead of repairing it; the throw below
        // then takes it to the catch block, where it is logged.
        const QUrl uri(link, QUrl::StrictMode);
        if (!uri.isValid())
            throw std::invalid_argument(uri.errorString().toStdString());
        const QString scheme = uri.scheme().toLower();
        if (scheme != QLatin1String("velunar") && scheme != QLatin1String("russian")) {
            log(QStringLiteral("不支持的scheme: ") + scheme);
            co_return;
        }
        const QString host = uri.host();
        const QString uriPath = uri.path(QUrl::FullyDecoded);
        QString path = uriPath;
        if (!path.isEmpty() && !path.startsWith(u'/'))
            path.prepend(u'/');
        // With a custom scheme, the first segment after the slashes is parsed as the host, so it
        // is put back in front: host "invite" and path "/ABC" become "/invite/ABC". A path that
        // already begins with the host is left alone.
        if (!host.isEmpty() && !path.startsWith(u'/' + host))
            path = u'/' + host + path;
        const auto parameters = queryParameters(uri);
        log(QStringLiteral("解析路径: ") + path + QStringLiteral(" (host: ") + host + QStringLiteral(", original path: ") + uriPath
            + QStringLiteral("), 参数: ") + describe(parameters));

        if (path == QLatin1String("/dictionary") || path == QLatin1String("/query") || path.isEmpty()) {
            QString word;
            // The names are tried in this order and the first one present wins, even when its
            // value is empty: "q=&word=x" opens the dictionary without a word.
            for (const char *name : {"q", "query", "word", "text"}) {
                if (const auto value = parameter(parameters, QLatin1String(name))) {
                    word = *value;
                    break;
                }
            }
            if (!word.isEmpty()) {
                // The value has already been decoded once by queryParameters; this second pass
                // handles words that were encoded twice. "%25D0%25B4" arrives here as "%D0%B4" and
                // becomes "д". A word such as "100%" cannot be decoded and is used unchanged.
                if (const auto decoded = decodeComponent(word))
                    word = *decoded;
                else
                    log(QStringLiteral("URL解码失败，使用原始值: ") + QStringLiteral("Illegal percent encoding in URI"));
                log(QStringLiteral("解析到的查询词: ") + word);
                _navigateToDictionary(word);
            } else {
                _navigateToDictionaryPage();
            }
        } else if (path.startsWith(QLatin1String("/invite/"))) {
            // Skips the 8 characters of "/invite/". Everything after them belongs to the code,
            // further slashes included.
            const QString code = path.mid(8);
            if (code.isEmpty()) {
                log(QStringLiteral("邀请码为空"));
            } else {
                const QString makeUpDate = parameter(parameters, QStringLiteral("makeUpDate")).value_or(QString());
                const QString challengeId = parameter(parameters, QStringLiteral("challengeId")).value_or(QString());
                log(QStringLiteral("解析到的邀请链接: inviteCode=") + code + QStringLiteral(", makeUpDate=") + makeUpDate
                    + QStringLiteral(", challengeId=") + challengeId);
                _navigateToRegisterWithInviteCode(code, challengeId, makeUpDate);
            }
        } else {
            log(QStringLiteral("未知的路径: ") + path);
        }
        m_linkInProgress.reset();
    } catch (...) {
        logStack(QStringLiteral("处理深度链接异常: ") + what(), "_handleDeepLink");
        m_linkInProgress.reset();
    }
}

void AppDeepLinkService::_navigateToRegisterWithInviteCode(const QString &code, const QString &challengeId,
                                                          const QString &makeUpDate)
{
    try {
        log(QStringLiteral("处理邀请链接，邀请码: ") + code + QStringLiteral(", makeUpDate=") + makeUpDate
            + QStringLiteral(", challengeId=") + challengeId);
        // Without a registered AuthService the user counts as logged out, and the invitation goes
        // on to the registration page.
        const auto *auth = zf::Container::instance().tryFind<AuthService>();
        if (auth && auth->isLoggedInValue()) {
            log(QStringLiteral("用户已登录，邀请码仅用于新用户注册"));
            ToastUtils::showInfo(QStringLiteral("邀请码仅适用于新用户注册"));
            return;
        }
        if (currentRoute() == Routes::splash) {
            log(QStringLiteral("当前在 Splash 页面，延迟跳转到注册页面"));
            // The strings are captured by copy because the references passed in may be gone when
            // the timer fires. The wait is fixed, and the route is not checked again after it.
            zf::Clock::instance().singleShot(500ms, this, [this, code, challengeId, makeUpDate] {
                _navigateToRegisterPage(code, challengeId, makeUpDate);
            });
        } else {
            _navigateToRegisterPage(code, challengeId, makeUpDate);
        }
    } catch (...) {
        logStack(QStringLiteral("处理邀请补签链接失败: ") + what(), "_navigateToRegisterWithInviteCode");
    }
}

void AppDeepLinkService::_navigateToRegisterPage(const QString &code, const QString &challengeId, const QString &makeUpDate)
{
    try {
        log(QStringLiteral("跳转到注册页面，邀请码: ") + code + QStringLiteral(", makeUpDate=") + makeUpDate
            + QStringLiteral(", challengeId=") + challengeId);
        QVariantMap arguments{{QStringLiteral("inviteCode"), code}};
        // The two make-up values are added only when present, so the page finds a missing key, not
        // an empty string.
        if (!makeUpDate.isEmpty())
            arguments.insert(QStringLiteral("inviteMakeUpDate"), makeUpDate);
        if (!challengeId.isEmpty())
            arguments.insert(QStringLiteral("inviteMakeUpChallengeId"), challengeId);
        zf::Router::instance().to(Routes::registerPage, arguments);
    } catch (...) {
        logStack(QStringLiteral("跳转注册页面失败: ") + what(), "_navigateToRegisterPage");
    }
}

void AppDeepLinkService::_navigateToDictionaryPage()
{
    try {
        // The route is examined after the wait, not before it. The inner try is needed because the
        // outer one has long been left when the timer runs.
        zf::Clock::instance().singleShot(500ms, this, [this] {
            try {
                const QString route = currentRoute();
                // From any other page the user is sent home first, and the dictionary is opened
                // half a second later.
                if (route != Routes::home && route != Routes::splash)
                    zf::Router::instance().offAll(Routes::home);
                zf::Clock::instance().singleShot(500ms, this, [] { zf::Router::instance().to(Routes::dictionary); });
            } catch (...) {
                log(QStringLiteral("处理跳转失败: ") + what());
                zf::Clock::instance().singleShot(1s, this, [this] { _navigateToDictionaryPage(); });
            }
        });
    } catch (...) {
        logStack(QStringLiteral("跳转词典页面异常: ") + what(), "_navigateToDictionaryPage");
    }
}

void AppDeepLinkService::_navigateToDictionary(const QString &word)
{
    try {
        log(QStringLiteral("跳转到词典查询: ") + word);
        log(QStringLiteral("当前路由: ") + currentRoute());
        const QString route = currentRoute();
        // The router may be standing on the not-found page or on the raw link itself. Such a route
        // is left at once, without the settling wait used below.
        if (route == Routes::notFound || DeepLinkService::isDeepLink(route)) {
            zf::Router::instance().offAll(Routes::home);
            zf::Clock::instance().singleShot(300ms, this, [this, word] { _navigateToDictionaryPageWithQuery(word); });
            return;
        }
        zf::Clock::instance().singleShot(500ms, this, [this, word] {
            try {
                const QString later = currentRoute();
                log(QStringLiteral("延迟后当前路由: ") + later);
                // The terms page is left in place here too. The remaining wait depends on the
                // branch: about 1000 ms in total after a trip home, about 700 ms otherwise.
                if (later != Routes::home && later != Routes::splash && later != Routes::termsAgreement) {
                    zf::Router::instance().offAll(Routes::home);
                    zf::Clock::instance().singleShot(500ms, this, [this, word] { _navigateToDictionaryPageWithQuery(word); });
                } else {
                    zf::Clock::instance().singleShot(200ms, this, [this, word] { _navigateToDictionaryPageWithQuery(word); });
                }
            } catch (...) {
                logStack(QStringLiteral("处理跳转失败: ") + what(), "_navigateToDictionary");
                // Starts over from the first route check, so the retry decides by the route
                // current at that time.
                zf::Clock::instance().singleShot(1s, this, [this, word] { _navigateToDictionary(word); });
            }
        });
    } catch (...) {
        logStack(QStringLiteral("跳转词典异常: ") + what(), "_navigateToDictionary");
    }
}

void AppDeepLinkService::_navigateToDictionaryPageWithQuery(const QString &word)
{
    try {
        log(QStringLiteral("跳转到词典页面，查询: ") + word);
        zf::Router::instance().to(Routes::dictionary, QVariantMap{{QStringLiteral("searchWord"), word}});
        // Shown only once the router call has returned without throwing.
        ToastUtils::showSuccess(QStringLiteral("正在查询: ") + word);
    } catch (...) {
        logStack(QStringLiteral("跳转词典页面失败: ") + what(), "_navigateToDictionaryPageWithQuery");
        try {
            // The second attempt carries the word in the route's query instead of in the
            // arguments. If this fails too, the failure is logged and the word is given up.
            zf::Router::instance().to(dictionaryRouteWithQuery(word));
        } catch (...) {
            log(QStringLiteral("使用URL参数也失败: ") + what());
        }
    }
}
