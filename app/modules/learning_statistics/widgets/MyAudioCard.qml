import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "我的音频": opens the user's saved pronunciation recordings.
StatisticsGlassCard {
    id: root

    signal opened()

    objectName: "myAudioCard"
    padding: StatisticsStyle.cardInset()
    borderRadius: StatisticsStyle.cardRadius()
    tappable: true
    onTapped: root.opened()
    implicitHeight: row.implicitHeight + 2 * root.padding

    RowLayout {
        id: row
        width: root.width - 2 * root.padding
        spacing: 0
        Rectangle {
            id: micTile
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: Tokens.radiusLarge
            color: "transparent"
            border.width: 1
            border.color: Tokens.alpha(StatisticsStyle.purple(), 0.3)
            // The purple from the top left corner to the bottom right, under the border.
            RoundedClip {
                anchors.fill: parent
                radius: micTile.radius
                z: -1
                DiagonalGradient {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Tokens.alpha(StatisticsStyle.purple(), 0.2) }
                        GradientStop { position: 1; color: Tokens.alpha(StatisticsStyle.purple(), 0.1) }
                    }
                }
            }
            AppIcon {
                anchors.centerIn: parent
                name: "mic"
                size: 28
                color: StatisticsStyle.purple()
            }
        }
        Item { Layout.preferredWidth: 16 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                text: "我的音频"
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: StatisticsStyle.titleText(Tokens.dark)
            }
            // On a narrow phone the line takes a second one rather than losing its end.
            Text {
                objectName: "myAudioSubtitle"
                Layout.fillWidth: true
                text: "查看和管理您上传的单词发音音频"
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeLabel
                font.family: Tokens.fontFamily
                color: StatisticsStyle.greyText(Tokens.dark)
            }
        }
        Item { Layout.preferredWidth: 8 }
        AppIcon {
            name: "chevron_right"
            size: 16
            color: StatisticsStyle.greyText(Tokens.dark)
        }
    }
}
