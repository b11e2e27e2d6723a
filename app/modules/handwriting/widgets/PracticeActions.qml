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
        symbol: "backspace"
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
        symbol: "ios_share"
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
