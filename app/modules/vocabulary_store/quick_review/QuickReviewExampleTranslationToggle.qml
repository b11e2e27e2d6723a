import QtQuick
import Zorkamo.Widgets

// The example's translation behind a tap; the whole tinted box takes the tap.
Rectangle {
    id: root
    objectName: "exampleTranslationToggle"

    required property string translation

    property bool revealed: false

    implicitHeight: Math.max(hint.implicitHeight, shown.implicitHeight) + 2 * Tokens.spacingSmall
    radius: Tokens.radiusMedium
    color: Tokens.alpha(Tokens.primary, 0.08)

    Row {
        id: hint
        anchors.centerIn: parent
        spacing: Tokens.spacingTiny
        // Fades out as what it hides fades in, and back.
        opacity: root.revealed ? 0 : 1
        visible: !root.revealed || opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        AppIcon {
            name: "touch_app"
            size: Tokens.fontSizeBody
            color: Tokens.primary
        }
        Text {
            text: "点击查看翻译"
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    Text {
        id: shown
        objectName: "revealedExampleTranslation"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Tokens.spacingSmall
        text: root.translation
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        color: Tokens.text
        // Fades in over the hint, and out again under it.
        opacity: root.revealed ? 1 : 0
        visible: root.revealed || opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.revealed = !root.revealed
    }
}
