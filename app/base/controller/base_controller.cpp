#include "base_controller.h"

#include "current_error.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

QString loginTypeName(LoginType type)
{
    switch (type) {
    case LoginType::email:
        return QStringLiteral("email");
    }
    return QString();
}

QString loginTypeText(LoginType type) { return QStringLiteral("LoginType.") + loginTypeName(type); }

namespace {

// Runs `release` on every item, logging a failure and going on with the next.
template<typename List, typename Release>
void releaseEach(List items, const QString &tag, const QString &failureMessage, Release release)
{
    for (auto &item : items) {
        try {
            release(item);
        } catch (...) {
            LogUtils::printLog(tag, failureMessage + zf::errorText(std::current_exception()));
        }
    }
}

QString lifecycleTag(const QObject *controller, const char *step)
{
    return QString::fromLatin1(controller->metaObject()->className()) + QLatin1Char(' ') + QLatin1String(step);
}

} // namespace

BaseController::BaseController(QObject *parent) : BaseController(QStringLiteral("BaseController"), parent) {}

BaseController::BaseController(const QString &releaseTag, QObject *parent)
    : QObject(parent), httpUtils(::httpUtils()), m_releaseTag(releaseTag)
{
}

BaseController::~BaseController()
{
    // A controller destroyed without being closed still stops everything it started.
    _disposeResources();
}

void BaseController::showLoading(const std::optional<QString> &message)
{
    m_isLoading = true;
    if (message)
        m_loadingMessage = *message;
}

void BaseController::setLoading(bool loading)
{
    if (loading)
        showLoading();
    else
        hideLoading();
}

QString BaseController::logTag() const
{
    return QString::fromLatin1(metaObject()->className());
}

void BaseController::reportFailure(const QPointer<BaseController> &self, const QString &tag, const QString &failure,
                                   bool toast)
{
    const QString message = failure + currentErrorText();
    LogUtils::printLog(tag, message);
    if (self && toast)
        ToastUtils::showError(message);
}

void BaseController::hideLoading()
{
    m_isLoading = false;
    m_loadingMessage = QString();
}

void BaseController::onInit()
{
    zf::Lifecycle::onInit();
    LogUtils::printLog(lifecycleTag(this, "onInit:"), QStringLiteral("Controller initialized"));
}

void BaseController::onReady()
{
    LogUtils::printLog(lifecycleTag(this, "onReady:"), QStringLiteral("Controller is ready"));
}

void BaseController::onClose()
{
    _disposeResources();
    LogUtils::printLog(lifecycleTag(this, "onClose:"), QStringLiteral("Controller disposed"));
}

void BaseController::_disposeResources()
{
    // Each list is taken out before it is walked, so a callback that registers something while
    // this runs does not change the list being released.
    auto takenSubscriptions = std::move(subscriptions);
    subscriptions.clear();
    releaseEach(std::move(takenSubscriptions), m_releaseTag, QStringLiteral("取消订阅失败: "),
                [](QMetaObject::Connection &connection) { QObject::disconnect(connection); });

    auto takenTimers = std::move(timers);
    timers.clear();
    releaseEach(std::move(takenTimers), m_releaseTag, QStringLiteral("取消定时器失败: "),
                [](zf::TimerHandle &timer) { timer.cancel(); });

    // Workers disposed earlier are left alone by disposeAll; each one stopped here is logged (to
    // the file only: a page's workers go in one burst, which the console filter would thin out).
    try {
        workers.disposeAll([this] {
            LogUtils::printLog(m_releaseTag, QStringLiteral("Worker disposed"), QString(), LogLevel::debug, true);
        });
    } catch (...) {
        LogUtils::printLog(m_releaseTag, QStringLiteral("取消Worker失败: ") + zf::errorText(std::current_exception()));
    }
}

OptimizedBaseController::OptimizedBaseController(QObject *parent)
    : BaseController(QStringLiteral("OptimizedBaseController"), parent)
{
}

void OptimizedBaseController::showLoading(const QString &message)
{
    BaseController::showLoading(message);
    m_hasError = false;
}

void OptimizedBaseController::clearError()
{
    m_hasError = false;
    m_errorMessage = QString();
}
