#include "not_found_page_state.h"

#include "base/controller/while_alive.h"
#include "global/services/deep_link_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "router.h"
#include "error_text.h"

void NotFoundPageState::setRouteName(const QString &name)
{
    if (m_routeName == name)
        return;
    m_routeName = name;
    emit routeNameChanged();
}

void NotFoundPageState::setForwarding(bool forwarding)
{
    if (m_forwarding == forwarding)
        return;
    m_forwarding = forwarding;
    emit forwardingChanged();
}

void NotFoundPageState::scheduleDeepLinkCheck()
{
    QPointer<NotFoundPageState> self(this);
    zf::Clock::instance().microtask([self] {
        if (self)
            self->_checkAndHandleDeepLink();
    });
}

QCoro::Task<void> NotFoundPageState::_checkAndHandleDeepLink()
{
    const QString name = m_routeName;
    if (!DeepLinkService::isDeepLink(name))
        co_return;
    LogUtils::printLog(QStringLiteral("NotFoundPage"), QStringLiteral("备用方案：在404页面检测到深度链接: ") + name);
    auto *service = zf::Container::instance().tryFind<DeepLinkService>();
    if (!service)
        co_return;
    setForwarding(true);
    QString failure;
    try {
        if (!co_await whileAlive(this, service->handleDeepLink(name)))
            co_return;
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    if (!failure.isEmpty()) {
        LogUtils::printLog(QStringLiteral("NotFoundPage"), QStringLiteral("处理深度链接失败: ") + failure);
        setForwarding(false);
        co_return;
    }
    // The service may open its page a moment after it has taken the link (the dictionary without
    // a word leaves after half a second): the spinner stays until then, so the not-found message
    // does not flash before the page the link names. A link that opens no page within that time
    // brings the not-found view back, so the user is never left on a spinner without a way out.
    zf::Clock::instance().singleShot(handOverGrace, this, [this] { setForwarding(false); });
}

void NotFoundPageState::goBack()
{
    auto &router = zf::Router::instance();
    if (router.canGoBack())
        router.back();
    else
        router.offAll(QStringLiteral("/home"));
}

void NotFoundPageState::goHome() { zf::Router::instance().offAll(QStringLiteral("/home")); }
