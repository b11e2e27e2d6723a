import QtQuick
import Zorkamo.Widgets

// A translation covered by "点击显示翻译" until tapped; a second tap covers it again. The state
// lives here and is never stored.
Item {
    id: root

    required property string text
    property real fontSize: Tokens.fontSizeHeadline
    property bool revealed: false

    implicitWidth: parent ? parent.width : 200
    implicitHeight: Math.max(root.fontSize + 8, root.revealed ? shown.implicitHeight : hint.implicitHeight)

    Row {
        id: hint
        objectName: "translationHint"
        anchors.verticalCenter: parent.verticalCenter
        spacing: Tokens.spacingTiny
        opacity: root.revealed ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "visibility_off"
            size: root.fontSize * 0.7
            color: Tokens.primary
        }
        Text {
            text: "点击显示翻译"
            font.pixelSize: root.fontSize * 0.65
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
            color: Tokens.primary
        }
    }
    Text {
        id: shown
        objectName: "translationText"
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        opacity: root.revealed ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.4
        font.pixelSize: root.fontSize
        font.weight: root.fontSize >= 18 ? Font.DemiBold : Font.Normal
        font.family: Tokens.fontFamily
        color: Tokens.text
    }
    MouseArea {
        objectName: "revealArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.revealed = !root.revealed
    }
}
