pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// The question: the word's details once opened, else by meaning (the study setting) the Chinese
// meaning, else the play button. A change of content fades in while it grows to full size.
OptimizedFrostedGlass {
    id: root
    objectName: "questionCard"

    required property ListeningTrainingController controller

    // 0 by sound, 1 by meaning, 2 the details.
    readonly property int content: root.controller.showWordDetails ? 2 : (root.controller.isMeaningMode ? 1 : 0)

    padding: Tokens.spacingLarge
    implicitHeight: Math.max(180, body.implicitHeight + 2 * Tokens.spacingLarge)

    onContentChanged: appear.restart()

    component Badge: Rectangle {
        property alias label: badgeText.text
        objectName: "questionBadge"
        width: badgeText.implicitWidth + 20
        // Grows with its label at a large text size.
        height: Math.max(24, badgeText.implicitHeight + 4)
        radius: Tokens.radiusMedium
        color: Tokens.alpha(Tokens.primary, 0.12)
        Text {
            id: badgeText
            anchors.centerIn: parent
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeCaption
            font.bold: true
            color: Tokens.primary
        }
    }

    component DetailsButton: Rectangle {
        objectName: "showDetails"
        implicitWidth: detailsRow.implicitWidth + 24
        implicitHeight: 34
        radius: height / 2
        color: Tokens.alpha(Tokens.primary, 0.08)
        Row {
            id: detailsRow
            anchors.centerIn: parent
            spacing: 4
            ListeningIcon { name: "visibility"; size: 16; color: Tokens.primary }
            Text {
                text: "查看详情"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.primary
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.toggleWordDetails()
        }
    }

    Item {
        id: body
        width: parent.width
        implicitHeight: shown.implicitHeight
        ParallelAnimation {
            id: appear
            NumberAnimation { target: body; property: "opacity"; from: 0; to: 1; duration: Tokens.durationMedium }
            NumberAnimation { target: body; property: "scale"; from: 0.98; to: 1; duration: Tokens.durationMedium }
        }
        Column {
            id: shown
            width: parent.width
            spacing: Tokens.spacingMedium
            Repeater {
                model: root.content === 2 ? 1 : 0
                delegate: WordDetailsContent {
                    width: shown.width
                    controller: root.controller
                }
            }
            Badge {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.content !== 2
                label: root.content === 1 ? "意思拼写" : "听音拼写"
            }
            Text {
                objectName: "meaningText"
                width: parent.width
                visible: root.content === 1
                text: root.controller.translationText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeDisplay * 1.2
                font.bold: true
                color: Tokens.text
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.content === 1
                text: "根据意思拼写俄语单词"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
            AudioPlayButton {
                objectName: "questionPlay"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.content === 0
                size: 88
                gradientColors: [Tokens.primary, Tokens.secondary]
                onPressed: root.controller.play()
            }
            DetailsButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.content !== 2
            }
        }
    }
}
