#pragma once

#include "widgets/web_view_tab_state.h"

#include "container.h"
#include "router.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one in-app page for a web address under a title, pushed directly (no route name): the page
// in an embedded web view, under a loading view with the load's progress until it has loaded, the
// web tabs' error view when it cannot load, and an app bar action that opens the address in the
// system browser, the way to the content also where no web view can be made.
class WebViewPage : public WebViewTabState, public zf::Lifecycle
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WebViewPageState)
    QML_UNCREATABLE("pushed with WebViewPage::open")
    Q_PROPERTY(QString linkUrl READ linkUrl CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool flag READ flag CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)

public:
    WebViewPage(QString linkUrl, QString title, bool flag, QObject *parent = nullptr);

    QString linkUrl() const { return m_linkUrl; }
    QString title() const { return m_title; }
    bool flag() const { return m_flag; }
    bool isLoading() const { return loading(); }

    // The app bar's action: the address in the system browser, with a toast saying how it went.
    Q_INVOKABLE void openInExternalBrowser();

    // Pushes the page for `linkUrl`.
    static void open(const QString &linkUrl, const QString &title, bool flag = true);
    // The page for `linkUrl`, for a push of the caller's own (such as one that slides).
    static zf::PageRequest request(const QString &linkUrl, const QString &title, bool flag = true);

protected:
    QString logTag() const override { return QStringLiteral("WebViewPage"); }

private:
    QString m_linkUrl;
    QString m_title;
    bool m_flag;
};
