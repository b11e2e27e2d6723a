import QtQuick
import Zorkamo.Widgets
import Zorkamo.Terms

// Logo, title and one line under it, centred.
Column {
    id: root

    required property string title
    property string subtitle: ""
    property real logoSize: 72

    spacing: Tokens.spacingSmall

    AppLogo { anchors.horizontalCenter: parent.horizontalCenter; size: root.logoSize; radius: Tokens.radiusLarge }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        font.pixelSize: Screens.isLargeScreen ? 28 : 24
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.subtitle.length > 0
        text: root.subtitle
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
    }
}
