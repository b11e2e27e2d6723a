#pragma once

#include "clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The rules of a tab that shows an outside web page in an embedded web view: when an address is
// loaded, the loading flag and progress, the loading time-out, and which failures the user hears of.
//
// Every load goes through the attached web view (the view's "url" property is set); nothing is
// loaded before a view is attached, and a load asked for runs after the current frame, unless the
// tab was removed meanwhile. Only http and https addresses reach the view: anything else (an
// address without a scheme included) fails like a failed load. A failed or timed-out load is
// logged as an error with its stack record under logTag(); the toast "加载页面失败，请稍后重试" follows while the tab is shown, unless
// quietFailure() says otherwise.
class WebViewTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each kind of web tab makes its own")
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int progress READ progress NOTIFY loadingChanged)
    // The last load failed (or timed out): the tab shows its own error view in place of the page
    // until the next load starts.
    Q_PROPERTY(bool failed READ failed NOTIFY loadingChanged)
    Q_PROPERTY(bool hasView READ hasView NOTIFY viewChanged)
    Q_PROPERTY(bool engineAvailable READ engineAvailable CONSTANT)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    Q_PROPERTY(QString failureText READ failureText CONSTANT)

public:
    static constexpr auto loadingTimeout = std::chrono::seconds(15);
    static inline const QString failureToast = QStringLiteral("加载页面失败，请稍后重试");
    // Shown in place of the page when the web engine cannot start in this process.
    static inline const QString unavailableMessage = QStringLiteral("以 root 身份运行时无法显示网页");

    explicit WebViewTabState(QObject *parent = nullptr);
    ~WebViewTabState() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool loading() const { return m_loading; }
    int progress() const { return m_progress; }
    bool failed() const { return m_failed; }
    bool hasView() const { return m_view != nullptr; }

    // The embedded web view is made: every later load goes through it; the first address loads.
    Q_INVOKABLE void attachView(QObject *view);
    // The tab is removed: nothing more loads, no failure is reported, the time-out stops.
    Q_INVOKABLE void dispose();
    // The current address once more, from the start (the error view's "重试").
    Q_INVOKABLE void reload();

    // What the web view reports of the current load.
    Q_INVOKABLE void loadProgressed(int progress);
    Q_INVOKABLE void loadSucceeded();
    Q_INVOKABLE void loadFailed(const QString &error);
    // Whether a web view can be made in this process. The web engine's sandbox refuses to run
    // for the root account and takes the whole process down with it, unless the sandbox was
    // turned off for the process (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox among
    // QTWEBENGINE_CHROMIUM_FLAGS), and only in a process prepared for it before its application
    // object was made; without that, a tab shows unavailableMessage instead of a view.
    bool engineAvailable() const;
    QString unavailableText() const { return unavailableMessage; }
    QString failureText() const { return failureToast; }
    static bool engineCanRun(bool runsAsRoot, bool sandboxDisabled, const QByteArray &chromiumFlags);
    // Whether the view may follow a navigation to `url` (http and https only).
    Q_INVOKABLE static bool isAllowedAddress(const QUrl &url);

    bool isLoadingTimeoutActive() const { return m_timeout.isActive(); }
    // Loads handed to the view so far.
    int loadCount() const { return m_loadCount; }

signals:
    void urlChanged();
    void loadingChanged();
    void viewChanged();
    // An address went to the view.
    void loadRequested(const QUrl &url);
    // The view should stop the load under way (it timed out).
    void stopRequested();

protected:
    // The tag of the tab's log lines.
    virtual QString logTag() const = 0;
    // A failure of the current address that is only logged.
    virtual bool quietFailure() const { return false; }

private:
    void _loadUrl();
    void _runLoad(const QString &address);
    void _reportFailure(const QString &error);
    void _startLoadingTimeout();
    void _cancelLoadingTimeout();
    void setLoading(bool loading, int progress, bool failed = false);

    QString m_url;
    QPointer<QObject> m_view;
    bool m_loading = true;
    int m_progress = 0;
    bool m_failed = false;
    bool m_disposed = false;
    zf::TimerHandle m_timeout;
    zf::TimerHandle m_pendingLoad;
    int m_loadCount = 0;
};
