pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The canvas actions: reset | undo, redo | share, settings. Always enabled: an action with
// nothing to do does nothing.
GridLayout {
    id: root

    required property HandwritingPracticeController controller
    required property bool vertical
    // The surface the share renders.
    required property Item canvas
    // Tells the two instances' buttons apart.
    property string namePrefix: ""

    signal settingsRequested()

    flow: root.vertical ? GridLayout.TopToBottom : GridLayout.LeftToRight
    rows: root.vertical ? 7 : 1
    columns: root.vertical ? 1 : 7
    rowSpacing: Tokens.spacingSmall
    columnSpacing: 0

    component CapsuleButton: Item {
        id: button
        required property string symbol
        required property string label
        signal tapped()
        Layout.fillWidth: !root.vertical
        Layout.alignment: Qt.AlignCenter
        implicitWidth: column.implicitWidth + 2 * Tokens.spacingMedium
        implicitHeight: column.implicitHeight + 2 * Tokens.spacingSmall
        // The press ink, spreading from where the press landed, in a 20-pixel-radius box.
        InkRipple {
            id: ink
            anchors.fill: parent
            radius: Tokens.radiusXLarge
            color: root.vertical ? Tokens.alpha(Tokens.primary, 0.12) : Tokens.alpha("white", 0.24)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadInk
            NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeInk
            target: ink
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 2
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: button.symbol
                size: Tokens.iconSizeMedium + 2
                color: root.vertical ? Tokens.primary : "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.label
                color: root.vertical ? Tokens.primary : "white"
                font.pixelSize: Tokens.fontSizeCaption - 2
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                fadeInk.stop()
                ink.center = Qt.point(mouse.x, mouse.y)
                spreadInk.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
            onClicked: button.tapped()
        }
    }
    component Divider: Rectangle {
        Layout.alignment: Qt.AlignCenter
        implicitWidth: root.vertical ? Tokens.spacingXXLarge : 1
        implicitHeight: root.vertical ? 1 : Tokens.spacingXXLarge
        color: root.vertical ? Tokens.border : Tokens.alpha("white", 0.2)
    }

    CapsuleButton {
        objectName: root.namePrefix + "resetButton"
        symbol: "delete_sweep"
        label: "重置"
        onTapped: root.controller.clearCanvas()
    }
    Divider {}
    CapsuleButton {
        objectName: root.namePrefix + "undoButton"
        symbol: "undo"
        label: "撤销"
        onTapped: root.controller.undo()
    }
    CapsuleButton {
        objectName: root.namePrefix + "redoButton"
        symbol: "redo"
        label: "重做"
        onTapped: root.controller.redo()
    }
    Divider {}
    CapsuleButton {
        objectName: root.namePrefix + "shareButton"
        symbol: "share"
        label: "分享"
        onTapped: root.controller.share(root.canvas)
    }
    CapsuleButton {
        objectName: root.namePrefix + "settingsButton"
        symbol: "settings"
        label: "设置"
        onTapped: root.settingsRequested()
    }
}
