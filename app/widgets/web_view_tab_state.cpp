#include "web_view_tab_state.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <QByteArrayList>
#include <QCoreApplication>

#include <unistd.h>

WebViewTabState::WebViewTabState(QObject *parent) : QObject(parent) {}

bool WebViewTabState::engineAvailable() const
{
    // The engine also needs the shared OpenGL contexts asked for before the application object was
    // made (zf::prepareForWebEngine); a process that did not, such as a test program without web
    // pages of its own, would take the engine down with its first view.
    static const bool canRun = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)
                               && engineCanRun(::geteuid() == 0, qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"),
                                               qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    return canRun;
}

bool WebViewTabState::engineCanRun(bool runsAsRoot, bool sandboxDisabled, const QByteArray &chromiumFlags)
{
    // The engine takes the variable's presence, whatever its value, as turning the sandbox off.
    if (!runsAsRoot || sandboxDisabled)
        return true;
    return chromiumFlags.split(' ').contains(QByteArrayLiteral("--no-sandbox"));
}

WebViewTabState::~WebViewTabState() { dispose(); }

void WebViewTabState::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    if (!m_view || m_disposed)
        return;
    _cancelLoadingTimeout();
    setLoading(true, 0);
    _loadUrl();
}

void WebViewTabState::attachView(QObject *view)
{
    if (m_disposed || !view || m_view == view)
        return;
    m_view = view;
    emit viewChanged();
    _loadUrl();
}

void WebViewTabState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_pendingLoad.cancel();
    _cancelLoadingTimeout();
}

void WebViewTabState::reload()
{
    if (m_disposed || !m_view)
        return;
    _cancelLoadingTimeout();
    setLoading(true, 0);
    _loadUrl();
}

bool WebViewTabState::isAllowedAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void WebViewTabState::_loadUrl()
{
    // After the current frame, with the address then in effect.
    m_pendingLoad.cancel();
    m_pendingLoad = zf::Clock::instance().singleShot(std::chrono::milliseconds(0), this, [this] {
        if (m_disposed || !m_view)
            return;
        _runLoad(m_url);
    });
}

void WebViewTabState::_runLoad(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!isAllowedAddress(url)) {
        const QString reason = url.isValid() ? QStringLiteral("不支持的地址: ") + address : url.errorString();
        _reportFailure(reason.isEmpty() ? QStringLiteral("无效的地址: ") + address : reason);
        return;
    }
    ++m_loadCount;
    setLoading(true, m_progress);
    _startLoadingTimeout();
    m_view->setProperty("url", url);
    emit loadRequested(url);
}

void WebViewTabState::loadProgressed(int progress)
{
    if (m_disposed)
        return;
    // Only the end of the load (success, failure or time-out) lowers the loading flag.
    setLoading(m_loading, qBound(0, progress, 100));
}

void WebViewTabState::loadSucceeded()
{
    if (m_disposed)
        return;
    _cancelLoadingTimeout();
    setLoading(false, 100);
}

void WebViewTabState::loadFailed(const QString &error)
{
    if (m_disposed)
        return;
    _cancelLoadingTimeout();
    _reportFailure(error);
}

void WebViewTabState::_reportFailure(const QString &error)
{
    setLoading(false, m_progress, true);
    // At error level with its stack record, quiet failures included. The address follows the
    // error: the log drops a record repeating the one before it under the same tag, so without it
    // a second address failing the same way would leave no line.
    LogUtils::printErrorStack(QStringLiteral("加载 URL 失败: ") + error + QStringLiteral(" (") + m_url + u')', QString(),
                              logTag());
    if (m_disposed || quietFailure())
        return;
    ToastUtils::showError(failureToast);
}

void WebViewTabState::_startLoadingTimeout()
{
    _cancelLoadingTimeout();
    m_timeout = zf::Clock::instance().singleShot(loadingTimeout, this, [this] {
        if (m_disposed)
            return;
        emit stopRequested();
        _reportFailure(QStringLiteral("加载超时"));
    });
}

void WebViewTabState::_cancelLoadingTimeout() { m_timeout.cancel(); }

void WebViewTabState::setLoading(bool loading, int progress, bool failed)
{
    if (loading == m_loading && progress == m_progress && failed == m_failed)
        return;
    m_loading = loading;
    m_progress = progress;
    m_failed = failed;
    emit loadingChanged();
}
