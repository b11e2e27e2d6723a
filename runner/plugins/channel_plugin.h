#pragma once

#include "engine.h"
#include "method_channel.h"

#include <QObject>

namespace host {

// A plugin object that serves one channel for as long as the engine lives.
class ChannelPlugin : public QObject
{
public:
    ChannelPlugin(zf::PluginRegistrar *registrar, const char *channelName, zf::MethodHandler handler)
        : QObject(registrar->owner()), m_channel(QString::fromLatin1(channelName), zf::MethodChannel::Side::Platform)
    {
        setObjectName(registrar->pluginName());
        m_channel.setMethodCallHandler(std::move(handler));
    }

    static QCoro::Task<zf::MethodResult> notImplemented(zf::MethodCall) { co_return zf::MethodResult::notImplemented(); }

private:
    zf::MethodChannel m_channel;
};

} // namespace host
