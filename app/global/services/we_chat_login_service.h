#pragma once

#include "container.h"
#include "reactive.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <memory>

// The WeChat SDK as the sign-in pages would use it where the platform offers WeChat sign-in.
// This desktop build offers none: the wrapper answers nothing and reports no installed client.
class WeChatSdk : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool isInstalled() const { return false; }

signals:
    // An authorisation response of the SDK (never emitted here).
    void response(const QVariant &response);
};

// The container service around the WeChat SDK. Start-up registers it lazily, built again on
// demand after a removal; on this platform nothing looks it up, so it is never constructed.
class WeChatLoginService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    explicit WeChatLoginService(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    // The last authorisation response; null until one comes.
    zf::Observable<QVariant> authResponse;
    zf::ObservableBool isLoading{false};
    bool isWaitingForResponse = false;

private:
    std::unique_ptr<WeChatSdk> m_sdk;
    QMetaObject::Connection m_responses;
};
