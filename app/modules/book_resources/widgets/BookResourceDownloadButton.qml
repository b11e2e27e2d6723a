import QtQuick
import Zorkamo.Widgets
import Zorkamo.BookResources

// The bar at the foot of the detail page: the one action that fits the controller's state,
// in this order: a running download (progress, status, "取消下载"), the file check (a spinner),
// "阅读资源" while no file is there, else "打开文件".
Rectangle {
    id: root

    required property BookResourceDetailController controller
    readonly property string mode: root.controller.isDownloading ? "downloading"
                                    : root.controller.isCheckingFile ? "checking"
                                    : root.controller.localFilePath === "" ? "download" : "open"

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingLarge
    color: Tokens.card

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Tokens.borderWidth
        color: Tokens.border
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingSmall

        Column {
            width: parent.width
            visible: root.mode === "downloading"
            spacing: Tokens.spacingSmall
            Rectangle {
                objectName: "downloadProgressBar"
                width: parent.width
                height: Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.15)
                Rectangle {
                    objectName: "downloadProgressFill"
                    width: parent.width * Math.max(0, Math.min(1, root.controller.downloadProgress))
                    height: parent.height
                    radius: height / 2
                    color: Tokens.primary
                }
            }
            Text {
                objectName: "downloadStatus"
                width: parent.width
                visible: root.controller.downloadStatus !== ""
                horizontalAlignment: Text.AlignHCenter
                text: root.controller.downloadStatus
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
            BarButton {
                objectName: "cancelDownloadButton"
                icon: "close"
                label: "取消下载"
                fill: "transparent"
                ink: Tokens.error
                outline: Tokens.error
                onPressed: root.controller.cancelDownload()
            }
        }
        BarButton {
            objectName: "checkingButton"
            visible: root.mode === "checking"
            label: ""
            fill: Tokens.alpha(Tokens.secondaryText, 0.3)
            active: false
            // The kit's ring in the button's white ink: the style's busy indicator is a dark speck.
            ProgressRing {
                objectName: "checkingSpinner"
                anchors.centerIn: parent
                width: Tokens.iconSizeMedium
                height: Tokens.iconSizeMedium
                color: "white"
            }
        }
        BarButton {
            objectName: "downloadButton"
            visible: root.mode === "download"
            icon: "file_download"
            label: "阅读资源"
            fill: Tokens.primary
            onPressed: root.controller.startDownload()
        }
        BarButton {
            objectName: "openFileButton"
            visible: root.mode === "open"
            icon: "open_in_new"
            label: "打开文件"
            fill: Tokens.right
            onPressed: root.controller.openLocalFile()
        }
    }

    component BarButton: Rectangle {
        id: button
        property string icon
        property string label
        property color fill
        property color ink: "white"
        property color outline: "transparent"
        property bool active: true
        signal pressed()
        width: parent ? parent.width : 0
        height: Tokens.buttonHeight
        radius: Tokens.radiusLarge
        color: button.fill
        border.color: button.outline
        border.width: Tokens.borderWidthThick
        IconLabel {
            anchors.centerIn: parent
            visible: button.label !== ""
            spacing: Tokens.spacingSmall
            icon: button.icon
            label: button.label
            color: button.ink
            pixelSize: Tokens.fontSizeMedium
            weight: Font.DemiBold
        }
        MouseArea {
            anchors.fill: parent
            enabled: button.active
            cursorShape: Qt.PointingHandCursor
            onClicked: button.pressed()
        }
    }
}
