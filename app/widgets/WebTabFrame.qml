import QtQuick
import Zorkamo.Widgets

// What a tab showing an outside web page draws around its view: the view itself where the web
// engine can start (see WebViewTabState), the reason in its place where it cannot, and a thin
// progress line while a page loads.
Item {
    id: root

    required property WebViewTabState tabState

    clip: true

    Loader {
        id: viewLoader
        anchors.fill: parent
        // By address, not by type: the web engine loads with the first view, not with this file.
        Component.onCompleted: {
            if (root.tabState.engineAvailable)
                setSource(Qt.resolvedUrl("WebTabView.qml"), { tabState: root.tabState })
        }
    }

    Text {
        objectName: "webUnavailable"
        visible: !root.tabState.engineAvailable
        anchors.centerIn: parent
        width: parent.width - 2 * Tokens.spacingLarge
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.tabState.unavailableText
        color: Tokens.secondaryText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
    }

    Rectangle {
        objectName: "webProgress"
        visible: root.tabState.loading && root.tabState.engineAvailable
        anchors.top: parent.top
        height: 3
        width: parent.width * Math.max(0.05, root.tabState.progress / 100)
        color: Tokens.primary
    }
}
