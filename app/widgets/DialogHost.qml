import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// The window's dialog overlay: shows confirm dialogs as a centred card over a dimmed barrier.
Item {
    id: root
    anchors.fill: parent
    z: 900

    readonly property var dialog: bridge.dialog
    readonly property bool dark: root.dialog.dark ?? false

    DialogBridge {
        id: bridge
    }

    Rectangle {
        objectName: "dialogBarrier"
        anchors.fill: parent
        visible: bridge.showing
        color: Qt.rgba(0, 0, 0, 0.5)
        MouseArea {
            anchors.fill: parent
            onClicked: bridge.tapOutside()
        }

        Rectangle {
            id: card
            objectName: "dialogCard"
            anchors.centerIn: parent
            width: parent.width - 80
            height: column.implicitHeight + 48
            radius: 24
            color: root.dark ? "#1E1E2E" : "white"
            MouseArea { anchors.fill: parent }

            Column {
                id: column
                anchors.fill: parent
                anchors.margins: 24
                spacing: 0
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.dialog.title ?? ""
                    font.pixelSize: 18
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: root.dark ? "white" : "#212121"
                }
                Item { width: 1; height: 16 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    lineHeight: 1.5
                    text: root.dialog.content ?? ""
                    font.pixelSize: 15
                    font.family: Tokens.fontFamily
                    color: root.dark ? "#BDBDBD" : "#616161"
                }
                Item { width: 1; height: 24 }
                Row {
                    width: parent.width
                    spacing: 12
                    DialogActionButton {
                        objectName: "dialogCancel"
                        width: (parent.width - 12) / 2
                        label: root.dialog.cancelText ?? ""
                        dark: root.dark
                        primary: false
                        onTapped: bridge.cancel()
                    }
                    DialogActionButton {
                        objectName: "dialogConfirm"
                        width: (parent.width - 12) / 2
                        label: root.dialog.confirmText ?? ""
                        dark: root.dark
                        primary: true
                        isDanger: root.dialog.isDanger ?? false
                        onTapped: bridge.confirm()
                    }
                }
            }
        }
    }
}
