#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>

// The not-found page's state: the not-found view, or the forwarding view while a deep link that
// arrived as an unknown route is passed to the deep-link service.
class NotFoundPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString routeName READ routeName WRITE setRouteName NOTIFY routeNameChanged)
    Q_PROPERTY(bool forwarding READ forwarding NOTIFY forwardingChanged)
public:
    // How long the forwarding view waits, after the deep-link service has taken the link, for the
    // page it opens.
    static constexpr std::chrono::milliseconds handOverGrace{1500};

    using QObject::QObject;

    QString routeName() const { return m_routeName; }
    void setRouteName(const QString &name);
    bool forwarding() const { return m_forwarding; }

    // Runs the deep-link check once, after the page's first frame.
    Q_INVOKABLE void scheduleDeepLinkCheck();
    QCoro::Task<void> _checkAndHandleDeepLink();

    // Back arrow and "返回上一页": one page back, or home when this is the only page.
    Q_INVOKABLE void goBack();
    // "返回首页": the home route with nothing below it.
    Q_INVOKABLE void goHome();

signals:
    void routeNameChanged();
    void forwardingChanged();

private:
    void setForwarding(bool forwarding);
    QString m_routeName;
    bool m_forwarding = false;
};
