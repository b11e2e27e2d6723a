import QtQuick
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// One word of the picker: its number in the shown list, the Russian word, the translation and a
// play icon; the current word is tinted and shows an equaliser. A word or phrase longer than the
// line goes on over more lines (the tile grows), never cut: it is what the learner picks by.
Rectangle {
    id: root

    required property int number
    required property string word
    required property string translation
    required property bool isCurrent

    signal tapped()

    implicitHeight: Math.max(60, texts.implicitHeight + 2 * Tokens.spacingSmall)
    radius: Tokens.radiusMedium
    color: root.isCurrent ? Tokens.alpha(Tokens.primary, Tokens.dark ? 0.2 : 0.08) : "transparent"
    border.width: 1
    border.color: root.isCurrent ? Tokens.alpha(Tokens.primary, 0.4) : "transparent"
    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
    Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }

    Rectangle {
        id: badge
        x: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: Tokens.radiusLarge
        color: root.isCurrent ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.12)
        Text {
            anchors.centerIn: parent
            text: String(root.number)
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeLabel
            font.bold: true
            color: root.isCurrent ? "white" : Tokens.primary
        }
    }
    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: Tokens.spacingMedium
        anchors.right: icon.left
        anchors.rightMargin: Tokens.spacingSmall
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "tileWord"
            width: parent.width
            text: root.word
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            color: Tokens.text
        }
        Text {
            visible: root.translation !== ""
            width: parent.width
            text: root.translation
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeLabel
            color: Tokens.secondaryText
        }
    }
    VocabularyIcon {
        id: icon
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        name: root.isCurrent ? "graphic_eq" : "play_circle_outline"
        size: 22
        color: root.isCurrent ? Tokens.primary : Tokens.materialNeutral
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
