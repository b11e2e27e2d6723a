import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WebPage

// A web address under its title: the page in an embedded web view (the web tabs' frame, with their
// error view for a page that cannot load), under a loading view with the load's progress until it
// has loaded; the app bar's action opens the address in the system browser.
AppPage {
    id: root

    required property WebViewPageState controller
    required property RouteContext route

    title: root.controller.title
    appBar.objectName: "webTitle"
    actions: [
        UnifiedAppBarButton {
            objectName: "openInBrowser"
            icon: "open_in_new"
            iconFamily: "Material Icons"
            tooltip: "在浏览器中打开"
            onPressed: root.controller.openInExternalBrowser()
        }
    ]

    WebTabFrame {
        anchors.fill: parent
        tabState: root.controller
        // The veil below shows the progress in its place.
        progressLineVisible: false
    }

    Rectangle {
        objectName: "loadingVeil"
        anchors.fill: parent
        // Where no web view can be made the frame says why; nothing would ever load under a veil.
        visible: root.controller.isLoading && root.controller.engineAvailable
        color: Tokens.dark ? Tokens.alpha("black", 0.7) : Tokens.alpha("white", 0.9)
        // The half-loaded page under it takes no input meanwhile.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        Column {
            anchors.centerIn: parent
            spacing: Tokens.spacingMedium

            LoadingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 2
            }
            Text {
                objectName: "progressText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.controller.progress + "%"
                color: Tokens.primary
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.fontFamily
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 4
                radius: height / 2
                color: Tokens.alpha(Tokens.secondaryText, 0.3)
                Rectangle {
                    objectName: "progressFill"
                    width: parent.width * root.controller.progress / 100
                    height: parent.height
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Tokens.primary }
                        GradientStop { position: 1; color: Tokens.secondary }
                    }
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "正在加载资源..."
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }
}
