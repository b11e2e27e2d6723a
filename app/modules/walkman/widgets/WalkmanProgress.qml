import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Walkman

// The playlist position ("i / n" with its bar) and, for a repeat count above 1, the pass over the
// current word.
Rectangle {
    id: root

    required property WalkmanController controller
    property bool largeLayout: false

    readonly property var metrics: root.controller.layoutMetrics(root.largeLayout)

    implicitHeight: column.implicitHeight + 2 * root.metrics.progressPadding
    radius: root.metrics.progressRadius
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.metrics.progressPadding
        spacing: root.largeLayout ? Tokens.spacingLarge : Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: "queue_music"
                textFormat: Text.PlainText
                color: Tokens.primary
                font.pixelSize: Tokens.iconSizeMedium
                font.family: "Material Icons"
            }
            Text {
                Layout.fillWidth: true
                text: "播放进度"
                textFormat: Text.PlainText
                color: Tokens.text
                font.pixelSize: root.metrics.progressTitleSize
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
            Rectangle {
                implicitWidth: badge.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: badge.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.primary, 0.1)
                Text {
                    id: badge
                    objectName: "progressBadge"
                    anchors.centerIn: parent
                    text: root.controller.progressText
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.bold: true
                    font.pixelSize: root.metrics.badgeSize
                    font.family: Tokens.fontFamily
                }
            }
        }

        Rectangle {
            objectName: "progressTrack"
            Layout.fillWidth: true
            implicitHeight: root.metrics.barHeight
            radius: height / 2
            color: Tokens.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha("black", 0.05)
            Rectangle {
                objectName: "progressFill"
                width: parent.width * root.controller.progressFraction
                height: parent.height
                radius: height / 2
                color: Tokens.primary
            }
        }

        Rectangle {
            objectName: "repeatRow"
            visible: root.controller.showRepeatRow
            Layout.fillWidth: true
            implicitHeight: repeatRow.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusLarge
            color: Tokens.alpha(Tokens.secondary, 0.08)
            RowLayout {
                id: repeatRow
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                Text {
                    text: "repeat"
                    textFormat: Text.PlainText
                    color: Tokens.secondary
                    font.pixelSize: Tokens.fontSizeMedium
                    font.family: "Material Icons"
                }
                Text {
                    text: "单词重复"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.pixelSize: root.metrics.repeatLabelSize
                    font.weight: Font.Medium
                    font.family: Tokens.fontFamily
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "repeatText"
                    text: root.controller.repeatText
                    textFormat: Text.PlainText
                    color: Tokens.secondary
                    font.bold: true
                    font.pixelSize: root.metrics.repeatLabelSize
                    font.family: Tokens.fontFamily
                }
            }
        }
    }
}
