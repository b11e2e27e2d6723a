import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The meaning behind a tap face; each tap shows or hides it.
Rectangle {
    id: root
    objectName: "hiddenTranslation"

    required property string translation
    property string partOfSpeech: ""

    property bool revealed: false

    implicitHeight: Math.max(hint.implicitHeight, shown.implicitHeight) + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(Tokens.primary, 0.2)

    QuickReviewTapHint {
        id: hint
        anchors.centerIn: parent
        text: "点击查看释义"
        // Fades out as what it hides fades in, and back.
        opacity: root.revealed ? 0 : 1
        visible: !root.revealed || opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
    }

    ColumnLayout {
        id: shown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingSmall
        // Fades in over the hint, and out again under it.
        opacity: root.revealed ? 1 : 0
        visible: root.revealed || opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }

        QuickReviewPosChip {
            visible: root.partOfSpeech.length > 0
            text: root.partOfSpeech
        }
        Text {
            objectName: "revealedTranslation"
            Layout.fillWidth: true
            text: root.translation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeHeadline
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.revealed = !root.revealed
    }
}
