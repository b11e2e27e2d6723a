#pragma once

#include "container.h"
#include "router.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one in-app page for a web address under a title, pushed directly (no route name). This
// build embeds no web view: the page shows its loading view at 0 % and its app bar opens the
// address in the system browser, the dependable way to the content.
class WebViewPage : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WebViewPageState)
    QML_UNCREATABLE("pushed with WebViewPage::open")
    Q_PROPERTY(QString linkUrl READ linkUrl CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool flag READ flag CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(int progress READ progress NOTIFY loadingChanged)

public:
    WebViewPage(QString linkUrl, QString title, bool flag, QObject *parent = nullptr);

    QString linkUrl() const { return m_linkUrl; }
    QString title() const { return m_title; }
    bool flag() const { return m_flag; }
    bool isLoading() const { return m_isLoading; }
    int progress() const { return m_progress; }

    // The app bar's action: the address in the system browser, with a toast saying how it went.
    Q_INVOKABLE void openInExternalBrowser();

    // Pushes the page for `linkUrl`.
    static void open(const QString &linkUrl, const QString &title, bool flag = true);
    // The page for `linkUrl`, for a push of the caller's own (such as one that slides).
    static zf::PageRequest request(const QString &linkUrl, const QString &title, bool flag = true);

signals:
    void loadingChanged();

private:
    QString m_linkUrl;
    QString m_title;
    bool m_flag;
    bool m_isLoading = true;
    int m_progress = 0;
};
