import QtQuick
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// A rounded button of the vocabulary views: filled (white text on `tone`) or outlined (`tone` text
// and border on a clear ground), an icon before the text.
Rectangle {
    id: root

    required property string label
    property string icon: ""
    property string trailingIcon: ""
    property color tone: Tokens.primary
    property bool outlined: false
    property real fontSize: Tokens.fontSizeBody

    signal clicked()

    implicitWidth: row.implicitWidth + 2 * Tokens.spacingXLarge
    implicitHeight: 48
    radius: 14
    color: root.outlined ? "transparent" : root.tone
    border.width: root.outlined ? 1.5 : 0
    border.color: root.tone

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        VocabularyIcon {
            visible: root.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 18
            color: root.outlined ? root.tone : "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.family: Tokens.fontFamily
            font.pixelSize: root.fontSize
            font.weight: Font.DemiBold
            color: root.outlined ? root.tone : "white"
        }
        VocabularyIcon {
            visible: root.trailingIcon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.trailingIcon
            size: 18
            color: root.outlined ? root.tone : "white"
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
