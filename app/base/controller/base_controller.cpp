#include "base_controller.h"

#include "utils/log_utils.h"

#include <exception>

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

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Runs `release` on every item, logging a failure and going on with the next.
template<typename List, typename Release>
void releaseEach(List items, const QString &tag, const QString &failureMessage, Release release)
{
    for (auto &item : items) {
        try {
            release(item);
        } catch (...) {
            LogUtils::printLog(tag, failureMessage + failureText(std::current_exception()));
        }
    }
}

QString lifecycleTag(const QObject *controller, const char *step)
{
    return QString::fromLatin1(controller->metaObject()->className()) + QLatin1Char(' ') + QLatin1String(step);
}

} // namespace

void releaseControllerResources(const QString &tag, std::vector<QMetaObject::Connection> &subscriptions,
                                std::vector<zf::TimerHandle> &timers, zf::Workers &workers)
{
    // Each list is taken out before it is walked, so a callback that registers something while
    // this runs does not change the list being released.
    auto takenSubscriptions = std::move(subscriptions);
    subscriptions.clear();
    releaseEach(std::move(takenSubscriptions), tag, QStringLiteral("取消订阅失败: "),
                [](QMetaObject::Connection &connection) { QObject::disconnect(connection); });

    auto takenTimers = std::move(timers);
    timers.clear();
    releaseEach(std::move(takenTimers), tag, QStringLiteral("取消定时器失败: "),
                [](zf::TimerHandle &timer) { timer.cancel(); });

    // Workers disposed earlier are left alone by disposeAll.
    try {
        workers.disposeAll();
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("取消Worker失败: ") + failureText(std::current_exception()));
    }
}

BaseController::BaseController(QObject *parent) : QObject(parent), httpUtils(::httpUtils()) {}

BaseController::~BaseController()
{
    // A controller destroyed without being closed still stops everything it started.
    releaseControllerResources(QStringLiteral("BaseController"), subscriptions, timers, workers);
}

void BaseController::showLoading(const std::optional<QString> &message)
{
    m_isLoading = true;
    if (message)
        m_loadingMessage = *message;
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
    releaseControllerResources(QStringLiteral("BaseController"), subscriptions, timers, workers);
}

OptimizedBaseController::OptimizedBaseController(QObject *parent) : QObject(parent), httpUtils(::httpUtils()) {}

OptimizedBaseController::~OptimizedBaseController()
{
    releaseControllerResources(QStringLiteral("OptimizedBaseController"), subscriptions, timers, workers);
}

void OptimizedBaseController::showLoading(const QString &message)
{
    m_isLoading = true;
    m_hasError = false;
    m_loadingMessage = message;
}

void OptimizedBaseController::hideLoading()
{
    m_isLoading = false;
    m_loadingMessage = QString();
}

void OptimizedBaseController::clearError()
{
    m_hasError = false;
    m_errorMessage = QString();
}

void OptimizedBaseController::onInit()
{
    zf::Lifecycle::onInit();
    LogUtils::printLog(lifecycleTag(this, "onInit:"), QStringLiteral("Controller initialized"));
}

void OptimizedBaseController::onReady()
{
    LogUtils::printLog(lifecycleTag(this, "onReady:"), QStringLiteral("Controller is ready"));
}

void OptimizedBaseController::onClose()
{
    _disposeResources();
    LogUtils::printLog(lifecycleTag(this, "onClose:"), QStringLiteral("Controller disposed"));
}

void OptimizedBaseController::_disposeResources()
{
    releaseControllerResources(QStringLiteral("OptimizedBaseController"), subscriptions, timers, workers);
}
