import QtQuick
import Zorkamo.Widgets

// The window's toast overlay: attaches itself so toasts can be shown, and shows the latest one at
// the top for its duration.
Item {
    id: root
    anchors.fill: parent
    z: 1000

    readonly property var toast: bridge.toast

    ToastBridge {
        id: bridge
    }

    Rectangle {
        id: bar
        objectName: "toastBar"
        visible: bridge.showing
        opacity: bridge.showing ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.OutBack } }
        x: 16
        y: 8
        width: parent.width - 32
        height: column.implicitHeight + 32
        radius: 16
        color: root.toast.backgroundColor ?? "transparent"

        Row {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.topMargin: 16
            spacing: 12
            Text {
                text: ({ check_circle: "\u2714", error: "\u26D4", warning: "\u26A0", info: "\u2139", hourglass_empty: "\u231B" })[root.toast.icon ?? "info"] ?? ""
                color: root.toast.iconColor ?? "black"
                font.pixelSize: 20
            }
            Column {
                id: column
                spacing: 4
                Text {
                    objectName: "toastTitle"
                    text: root.toast.title ?? ""
                    font.bold: true
                    color: root.toast.textColor ?? "black"
                }
                Text {
                    objectName: "toastMessage"
                    text: root.toast.message ?? ""
                    color: root.toast.textColor ?? "black"
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bridge.dismiss()
        }
    }
}
