import QtQuick
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// An icon tile, the value (with its unit when there is one) and the label, centred.
Column {
    id: root

    required property string icon
    required property color accent
    required property string label
    required property string unit
    required property string value

    spacing: 0

    Rectangle {
        id: tile
        anchors.horizontalCenter: parent.horizontalCenter
        width: 56
        height: 56
        radius: Tokens.radiusLarge
        color: "transparent"
        border.width: 1
        border.color: Tokens.alpha(root.accent, 0.3)
        // The accent from the top left corner to the bottom right, under the border.
        RoundedClip {
            anchors.fill: parent
            radius: tile.radius
            z: -1
            DiagonalGradient {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.alpha(root.accent, 0.2) }
                    GradientStop { position: 1; color: Tokens.alpha(root.accent, 0.1) }
                }
            }
        }
        AppIcon {
            anchors.centerIn: parent
            name: root.icon
            size: 28
            color: root.accent
        }
    }
    Item { width: 1; height: 12 }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        Text {
            objectName: "statValue"
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: StatisticsStyle.valueFont()
            font.bold: true
            font.family: Tokens.fontFamily
            color: root.accent
        }
        Text {
            visible: root.unit.length > 0
            anchors.baseline: parent.children[0].baseline
            text: root.unit
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: StatisticsStyle.greyText(Tokens.dark)
        }
    }
    Item { width: 1; height: 4 }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.label
        font.pixelSize: Tokens.fontSizeSmall
        font.weight: Font.Medium
        font.family: Tokens.fontFamily
        color: StatisticsStyle.greyText(Tokens.dark)
    }
}
