import QtQuick
import Zorkamo.Widgets

// What a tab showing an outside web page draws around its view: the view itself where the web
// engine can start (see WebViewTabState), the reason in its place where it cannot, its own error
// view over it when a page cannot load (with "重试", which loads the address again), and a thin
// progress line while a page loads.
Item {
    id: root

    required property WebViewTabState tabState
    // The thin progress line at the top while a page loads (off where the page shows its own).
    property bool progressLineVisible: true
    // While the page itself shows, every drag on it is the page's: a sheet holding the tab leaves
    // it alone (see SheetDragHandler). The reason or error view in its place takes none.
    readonly property bool keepsDrags: root.tabState.engineAvailable && !root.tabState.failed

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
        objectName: "webLoadError"
        visible: root.tabState.failed && root.tabState.engineAvailable
        anchors.fill: parent
        color: Tokens.pageBackground
        // The view under it takes no input meanwhile.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
        // Centred while it fits; in a tab too short for it the view scrolls, shown from its top.
        Flickable {
            id: errorScroller
            objectName: "webLoadErrorScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, errorColumn.implicitHeight + 2 * Tokens.spacingLarge)
            interactive: errorScroller.contentHeight > errorScroller.height + 0.5
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: errorColumn
                x: Tokens.spacingLarge
                y: (errorScroller.contentHeight - height) / 2
                width: errorScroller.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingMedium
                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "cloud_off"
                    size: 48
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "webLoadErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: root.tabState.failureText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                }
                KitButton {
                    objectName: "webRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "重试"
                    iconName: "refresh"
                    onClicked: root.tabState.reload()
                }
            }
        }
    }

    Rectangle {
        objectName: "webProgress"
        visible: root.progressLineVisible && root.tabState.loading && root.tabState.engineAvailable
        anchors.top: parent.top
        height: 3
        width: parent.width * Math.max(0.05, root.tabState.progress / 100)
        color: Tokens.primary
    }
}
