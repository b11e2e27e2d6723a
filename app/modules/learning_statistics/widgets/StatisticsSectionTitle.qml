import QtQuick
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The line every statistics card begins with: a short bar in the theme's gradient, the icon in
// the primary colour and the bold title.
Row {
    id: root

    required property string title
    required property string icon

    spacing: 0

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 4
        height: 20
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Tokens.secondary }
        }
    }
    Item { width: 12; height: 1 }
    AppIcon {
        objectName: "sectionIcon"
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: Tokens.iconSizeMedium
        color: Tokens.primary
    }
    Item { width: 8; height: 1 }
    Text {
        objectName: "sectionTitle"
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font.pixelSize: Tokens.fontSizeTitle
        font.bold: true
        font.family: Tokens.fontFamily
        color: StatisticsStyle.titleText(Tokens.dark)
    }
}
