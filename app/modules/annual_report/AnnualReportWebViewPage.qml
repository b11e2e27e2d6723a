import QtQuick
import QtWebEngine
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.AnnualReport

// The annual report full screen on a dark ground: the report's web page, a back button at the top
// left, and while the page loads a veil with the progress in per cent over a gradient track.
Rectangle {
    id: root

    required property AnnualReportWebViewPageState controller
    required property RouteContext route

    color: Tokens.dark ? Tokens.pageBackground : "black"
    focus: true
    Keys.onEscapePressed: root.controller.goBack()

    // The view is made only where the web engine can start.
    Loader {
        anchors.fill: parent
        active: root.controller.engineAvailable
        // qmllint disable unqualified
        sourceComponent: Component {
            WebEngineView {
                id: webView
                objectName: "reportView"
                settings.javascriptCanOpenWindows: false
                settings.localContentCanAccessFileUrls: false
                settings.localContentCanAccessRemoteUrls: false
                settings.pluginsEnabled: false
                onNavigationRequested: request => {
                    if (!root.controller.isAllowedAddress(request.url))
                        request.reject()
                }
                onLoadProgressChanged: root.controller.loadProgressed(webView.loadProgress)
                onLoadingChanged: info => {
                    if (info.status === WebEngineView.LoadSucceededStatus)
                        root.controller.loadSucceeded()
                    else if (info.status === WebEngineView.LoadFailedStatus)
                        root.controller.loadFailed(info.errorString.length > 0 ? info.errorString : ("error " + info.errorCode))
                }
                Component.onCompleted: root.controller.attachView(webView)
            }
        }
        // qmllint enable unqualified
    }

    Text {
        objectName: "reportUnavailable"
        visible: !root.controller.engineAvailable
        anchors.centerIn: parent
        width: parent.width - 2 * Tokens.spacingHuge
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.controller.unavailableText
        color: "white"
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
    }

    // Back: 44 x 44, 16 from the left and 8 below the top; under the veil while the page loads,
    // and reached through it (the veil takes no taps).
    Rectangle {
        objectName: "reportBack"
        x: Tokens.spacingLarge
        y: Tokens.spacingSmall
        width: 44
        height: 44
        radius: Tokens.radiusMedium
        color: Tokens.alpha("black", 0.35)
        AppIcon {
            anchors.centerIn: parent
            name: "arrow_back"
            size: Tokens.iconSizeLarge
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.goBack()
        }
    }

    Rectangle {
        objectName: "reportVeil"
        anchors.fill: parent
        // Without a web engine nothing ever loads: the reason shows instead.
        visible: root.controller.loading && root.controller.engineAvailable
        color: Tokens.dark ? Tokens.alpha("black", 0.7) : Tokens.alpha("white", 0.9)

        Column {
            anchors.centerIn: parent
            spacing: Tokens.spacingLarge
            LoadingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 2
            }
            Text {
                objectName: "reportProgress"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.controller.progress + "%"
                textFormat: Text.PlainText
                color: Tokens.primary
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "reportTrack"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 4
                radius: Tokens.radiusTiny
                color: Tokens.alpha(Tokens.primary, 0.15)
                Rectangle {
                    objectName: "reportBar"
                    width: parent.width * root.controller.progress / 100
                    height: parent.height
                    radius: parent.radius
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Tokens.primary }
                        GradientStop { position: 1; color: Tokens.secondary }
                    }
                }
            }
        }
    }
}
