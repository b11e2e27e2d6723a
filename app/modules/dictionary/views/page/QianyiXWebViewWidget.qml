import QtQuick
import QtWebEngine
import Zorkamo.Widgets
import Zorkamo.Dictionary

// One outside web dictionary inside a source tab: the page at `url`, reloaded when the address
// changes, with a thin progress line while it loads. Only http and https pages are shown; the
// page gets no channel into the application and cannot open windows.
Item {
    id: root

    required property string url
    readonly property bool loading: webState.loading
    readonly property int progress: webState.progress

    clip: true

    QianyiXWebViewState {
        id: webState
        url: root.url
    }

    // The view is made only where the web engine can start (see WebViewTabState).
    Loader {
        id: viewLoader
        anchors.fill: parent
        active: webState.engineAvailable
        // The view reaches the tab's state by its id, as an inline component of this file may.
        // qmllint disable unqualified
        sourceComponent: Component {
            WebEngineView {
                id: webView
                objectName: "webView"
                visible: webState.hasView
                settings.javascriptCanOpenWindows: false
                settings.localContentCanAccessFileUrls: false
                settings.localContentCanAccessRemoteUrls: false
                settings.pluginsEnabled: false
                onNavigationRequested: request => {
                    if (!webState.isAllowedAddress(request.url))
                        request.reject()
                }
                onLoadProgressChanged: webState.loadProgressed(webView.loadProgress)
                onLoadingChanged: info => {
                    if (info.status === WebEngineView.LoadSucceededStatus)
                        webState.loadSucceeded()
                    else if (info.status === WebEngineView.LoadFailedStatus)
                        webState.loadFailed(info.errorString.length > 0 ? info.errorString : ("error " + info.errorCode))
                }
                Component.onCompleted: webState.attachView(webView)

                Connections {
                    target: webState
                    function onStopRequested() { webView.stop() }
                }
            }
        }
        // qmllint enable unqualified
    }

    Text {
        objectName: "webUnavailable"
        visible: !webState.engineAvailable
        anchors.centerIn: parent
        width: parent.width - 2 * Tokens.spacingLarge
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: webState.unavailableText
        color: Tokens.secondaryText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
    }

    Rectangle {
        objectName: "webProgress"
        visible: webState.loading && webState.engineAvailable
        anchors.top: parent.top
        height: 3
        width: parent.width * Math.max(0.05, webState.progress / 100)
        color: Tokens.primary
    }

    Component.onDestruction: webState.dispose()
}
