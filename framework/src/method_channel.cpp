#include "method_channel.h"

#include "clock.h"
#include "error_text.h"

#include <QHash>

#include <memory>

namespace zf {

namespace {

struct Served
{
    quint64 id = 0;
    std::shared_ptr<MethodHandler> handler;
};

struct Ends
{
    Served application;
    Served platform;
};

// All channels of the process, by name. UI thread only.
QHash<QString, Ends> &hub()
{
    static QHash<QString, Ends> channels;
    return channels;
}

quint64 nextHandlerId()
{
    static quint64 id = 0;
    return ++id;
}

Served &endOf(const QString &name, MethodChannel::Side side)
{
    auto &ends = hub()[name];
    return side == MethodChannel::Side::Application ? ends.application : ends.platform;
}

MethodChannel::Side other(MethodChannel::Side side)
{
    return side == MethodChannel::Side::Application ? MethodChannel::Side::Platform : MethodChannel::Side::Application;
}

QCoro::Task<MethodResult> deliver(QString name, MethodChannel::Side target, MethodCall call)
{
    co_await nextMicrotask();
    // Look the handler up after the hand-over: it may have changed in between.
    std::shared_ptr<MethodHandler> handler = endOf(name, target).handler;
    if (!handler || !*handler)
        co_return MethodResult::error(QString::fromLatin1(MethodResult::missingPluginCode),
                                      QStringLiteral("No handler for method %1 on channel %2").arg(call.method, name));
    try {
        co_return co_await (*handler)(std::move(call));
    } catch (...) {
        // Whatever the handler throws comes back as an error answer, never as a throw at the caller.
        co_return MethodResult::error(QStringLiteral("HANDLER_FAILED"), errorText(std::current_exception()));
    }
}

} // namespace

MethodChannel::MethodChannel(QString name, Side side) : m_name(std::move(name)), m_side(side) {}

MethodChannel::~MethodChannel()
{
    if (m_handlerId != 0)
        setMethodCallHandler({});
}

QCoro::Task<MethodResult> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    return deliver(m_name, other(m_side), MethodCall{std::move(method), std::move(arguments)});
}

void MethodChannel::setMethodCallHandler(MethodHandler handler)
{
    Served &served = endOf(m_name, m_side);
    if (!handler) {
        // Only clear what this channel object set; another object may serve the end by now.
        if (served.id == m_handlerId)
            served = {};
        m_handlerId = 0;
        return;
    }
    m_handlerId = nextHandlerId();
    served = Served{m_handlerId, std::make_shared<MethodHandler>(std::move(handler))};
}

bool MethodChannel::otherSideServes() const
{
    const Served &served = endOf(m_name, other(m_side));
    return served.handler && *served.handler;
}

} // namespace zf
