import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Terms

// Logo, title and one line under it, centred. Given less width than a line needs (a narrow phone
// at a large text size), the title and the line wrap inside it.
ColumnLayout {
    id: root

    required property string title
    property string subtitle: ""
    property real logoSize: 72

    spacing: Tokens.spacingSmall

    AppLogo { Layout.alignment: Qt.AlignHCenter; size: root.logoSize; radius: Tokens.radiusLarge }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.title
        font.pixelSize: Screens.isLargeScreen ? 28 : 24
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: root.subtitle.length > 0
        text: root.subtitle
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
    }
}
