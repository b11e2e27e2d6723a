#include "dialect_map_page_state.h"

#include "base/controller/while_alive.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "method_channel.h"
#include "router.h"

#include <QUrl>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("DialectMap");

QString &urlOverride()
{
    static QString url;
    return url;
}

QVariantMap urlArgument(const QString &url) { return {{QStringLiteral("url"), url}}; }

// A launcher call that did not answer (an error, or a method the host does not serve) is a
// failure of the attempt; an answer of either value is not.
void requireAnswer(const zf::MethodResult &result, const QString &method)
{
    if (result.isSuccess())
        return;
    throw std::runtime_error(
        (result.kind == zf::MethodResult::Kind::Error ? result.errorCode + QStringLiteral(": ") + result.errorMessage
                                                      : method + QStringLiteral(" is not implemented"))
            .toStdString());
}

// The pause of the process clock as a task, to await through whileAlive.
QCoro::Task<void> closingPause(std::chrono::milliseconds pause) { co_await zf::delay(pause); }

} // namespace

DialectMapPageState::DialectMapPageState(QObject *parent)
    : QObject(parent), m_url(urlOverride().isEmpty() ? defaultWebVersionUrl() : urlOverride())
{
}

QString DialectMapPageState::defaultWebVersionUrl() { return QStringLiteral(ZORKAMO_DIALECT_MAP_URL); }

void DialectMapPageState::setWebVersionUrl(const QString &url) { urlOverride() = url; }

void DialectMapPageState::setRoute(zf::RouteContext *route)
{
    if (m_route == route)
        return;
    m_route = route;
    emit routeChanged();
}

QCoro::Task<bool> DialectMapPageState::canLaunch() const
{
    // The launcher opens web pages only.
    const QUrl url(m_url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        co_return false;
    const zf::MethodChannel channel(QString::fromLatin1(launcherChannel));
    auto asking = channel.invokeMethod(QStringLiteral("canLaunch"), urlArgument(m_url));
    const zf::MethodResult result = co_await std::move(asking);
    requireAnswer(result, QStringLiteral("canLaunch"));
    co_return result.value.toBool();
}

void DialectMapPageState::openOnceBuilt()
{
    QPointer<DialectMapPageState> self(this);
    zf::Clock::instance().microtask([self] {
        if (self)
            self->openWebVersion();
    });
}

void DialectMapPageState::openWebVersion() { _openWebVersion(); }

QCoro::Task<void> DialectMapPageState::_openWebVersion()
{
    const QString url = m_url;
    try {
        const auto launchable = co_await whileAlive(this, canLaunch());
        if (!launchable)
            co_return;
        if (!*launchable) {
            ToastUtils::showError(QStringLiteral("无法打开网页，请手动访问: ") + url);
            co_return;
        }
        const zf::MethodChannel channel(QString::fromLatin1(launcherChannel));
        // Whatever the launcher answers, the browser has been asked; a failure to ask is shown
        // also once the page is gone.
        // Hand guard: that await stays plain for the failure's toast; the page is touched only
        // after the pause below has seen it still there.
        auto launching = channel.invokeMethod(QStringLiteral("launch"), urlArgument(url));
        requireAnswer(co_await std::move(launching), QStringLiteral("launch"));
        if (!co_await whileAlive(this, closingPause(closeDelay)))
            co_return;
        // Close this page, and only while it is still the one on top: the user may have left it
        // in the meantime.
        zf::Router &router = zf::Router::instance();
        if (m_route && router.current() == m_route && router.canGoBack())
            router.back();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("打开网页版本失败: ") + zf::errorText(std::current_exception()), QString(),
                           LogLevel::error);
        ToastUtils::showError(QStringLiteral("打开网页失败，请手动访问: ") + url);
    }
}
