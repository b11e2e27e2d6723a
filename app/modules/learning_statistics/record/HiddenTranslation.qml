import QtQuick
import Zorkamo.Widgets

// A full-width card that covers a translation with "点击查看释义" until tapped; revealed it shows
// the label (the part of speech) in a chip and the translation. A second tap covers it again.
Rectangle {
    id: root

    required property string text
    property string label: ""
    property bool revealed: false

    implicitHeight: Math.max(hidden.implicitHeight, shown.implicitHeight) + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(Tokens.primary, 0.3)

    Row {
        id: hidden
        objectName: "hiddenFace"
        anchors.centerIn: parent
        spacing: Tokens.spacingSmall
        opacity: root.revealed ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "touch_app"
            size: Tokens.fontSizeMedium + 2
            color: Tokens.primary
        }
        Text {
            text: "点击查看释义"
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.fontFamily
            color: Tokens.primary
        }
    }
    Column {
        id: shown
        objectName: "revealedFace"
        x: Tokens.spacingXLarge
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingSmall
        opacity: root.revealed ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        Rectangle {
            visible: root.label.length > 0
            width: labelText.implicitWidth + 2 * Tokens.spacingSmall
            height: labelText.implicitHeight + Tokens.spacingTiny
            radius: Tokens.radiusSmall
            color: Tokens.primary
            Text {
                id: labelText
                anchors.centerIn: parent
                text: root.label
                textFormat: Text.PlainText
                font.pixelSize: Tokens.fontSizeTiny
                font.bold: true
                font.family: Tokens.fontFamily
                color: "white"
            }
        }
        Text {
            width: parent.width
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.5
            font.pixelSize: Tokens.fontSizeHeadline
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
    }
    MouseArea {
        objectName: "revealArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.revealed = !root.revealed
    }
}
