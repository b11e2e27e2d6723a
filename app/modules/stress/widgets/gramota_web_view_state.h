#pragma once

#include "web_view_tab_state.h"

#include "uncaught_errors.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The rules of the stress page's reference tab (see WebViewTabState): a failed or timed-out load is
// logged and, while the tab is shown, reported with the toast "加载页面失败，请稍后重试". The page
// keeps the tab once made and it follows the query while the results tab is in front; a failure
// then is only logged (the tab's own error view shows it when it comes back).
//
// Making the tab puts a filter in front of the application's handler of uncaught errors: the web
// view's known harmless failures ("arg_request != null" and its kin, in an error that names the
// web engine) are only logged; everything else goes on to the handler that was in place, so the
// entry's error capture still sees it. The filter is put in once and stays after the tab is gone.
class GramotaWebViewState : public WebViewTabState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    static inline const QString tag = QStringLiteral("GramotaWebViewWidget");

    explicit GramotaWebViewState(QObject *parent = nullptr);

    // Wraps the handler in place unless this filter already stands in front of it.
    static void installErrorFilter();
    // Whether `error` is one of the web view's known harmless failures.
    static bool isKnownWebViewError(const QString &error);

    bool shown() const { return m_shown; }
    void setShown(bool shown)
    {
        if (shown == m_shown)
            return;
        m_shown = shown;
        emit shownChanged();
    }

signals:
    void shownChanged();

protected:
    QString logTag() const override { return tag; }
    bool quietFailure() const override { return !m_shown; }

private:
    bool m_shown = true;
};
