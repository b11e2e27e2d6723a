import QtQuick
import QtWebEngine
import Zorkamo.Widgets

// The embedded view of a web tab (see WebTabFrame). It is a file of its own, loaded by its
// address, so that the web engine's QML module (and the engine's libraries) load when the first
// view is made, not with every page that holds a web tab.
WebEngineView {
    id: webView

    required property WebViewTabState tabState

    objectName: "webView"
    visible: tabState.hasView
    settings.javascriptCanOpenWindows: false
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.pluginsEnabled: false
    // A page that cannot load gets the tab's own error view (WebTabFrame), not the engine's.
    settings.errorPageEnabled: false
    onNavigationRequested: request => {
        if (!webView.tabState.isAllowedAddress(request.url))
            request.reject()
    }
    onLoadProgressChanged: tabState.loadProgressed(webView.loadProgress)
    onLoadingChanged: info => {
        if (info.status === WebEngineView.LoadSucceededStatus)
            tabState.loadSucceeded()
        else if (info.status === WebEngineView.LoadFailedStatus)
            tabState.loadFailed(info.errorString.length > 0 ? info.errorString : ("error " + info.errorCode))
    }
    Component.onCompleted: tabState.attachView(webView)

    Connections {
        target: webView.tabState
        function onStopRequested() { webView.stop() }
    }
}
