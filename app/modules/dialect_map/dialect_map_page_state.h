#pragma once

#include "router.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>

// The work of the dialect map's holding page: the map lives in the web version, so the page asks
// the host's URL launcher to open that address in the browser and closes itself half a second
// later; when the browser cannot be reached it stays and shows the address in an error toast.
class DialectMapPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString webVersionUrl READ webVersionUrl CONSTANT)
    // The page's own route: only that route is closed after the browser was asked.
    Q_PROPERTY(zf::RouteContext *route READ route WRITE setRoute NOTIFY routeChanged)

public:
    static constexpr auto closeDelay = std::chrono::milliseconds(500);
    static constexpr const char *launcherChannel = "zorkamo/url_launcher";

    explicit DialectMapPageState(QObject *parent = nullptr);

    // The build's address of the web version.
    static QString defaultWebVersionUrl();
    // Another address for the states made from now on (tests); empty restores the build's.
    static void setWebVersionUrl(const QString &url);

    QString webVersionUrl() const { return m_url; }
    zf::RouteContext *route() const { return m_route; }
    void setRoute(zf::RouteContext *route);

    // One attempt as soon as the page's building is done.
    Q_INVOKABLE void openOnceBuilt();
    // One attempt; the page and its button start it without waiting.
    Q_INVOKABLE void openWebVersion();
    QCoro::Task<void> _openWebVersion();

signals:
    void routeChanged();

private:
    QCoro::Task<bool> canLaunch() const;

    QString m_url;
    QPointer<zf::RouteContext> m_route;
};
