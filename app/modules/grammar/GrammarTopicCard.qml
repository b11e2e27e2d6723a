pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One topic of the list: the category tile, title (with a check when completed), subtitle,
// difficulty stars and category tag, a chevron, and the progress along the bottom edge.
Rectangle {
    id: root

    objectName: "topicCard"

    required property var topic
    readonly property color tone: Tokens.tone(root.topic.tone)
    signal opened(int index)

    implicitHeight: row.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border
    clip: true

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingLarge

        Rectangle {
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            radius: Tokens.radiusMedium
            color: Tokens.alpha(root.tone, 0.12)
            AppIcon {
                objectName: "topicIcon"
                anchors.centerIn: parent
                name: root.topic.icon
                size: Tokens.fontSizeDisplay
                color: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                // A title wider than its room (a narrow phone at a large text size) is set smaller,
                // and wraps only where that is not enough, so the chevron stays inside the card;
                // one that fits keeps its check right after it.
                Text {
                    objectName: "topicTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    wrapMode: Text.Wrap
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Tokens.fontSizeMedium
                    text: root.topic.title
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.russianFontFamily
                    color: Tokens.text
                }
                AppIcon {
                    objectName: "completedMark"
                    visible: root.topic.isCompleted
                    name: "check_circle"
                    size: Tokens.fontSizeMedium
                    color: Tokens.right
                }
            }
            Text {
                objectName: "topicSubtitle"
                Layout.fillWidth: true
                text: root.topic.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                // At a larger text size a subtitle too wide for the card gives back the
                // enlargement before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeSmall
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.russianFontFamily
                color: Tokens.secondaryText
            }
            RowLayout {
                spacing: Tokens.spacingSmall
                Row {
                    Repeater {
                        model: 5
                        delegate: AppIcon {
                            required property int index
                            objectName: "difficultyStar_" + index
                            name: "star"
                            size: Tokens.fontSizeSmall
                            // The grey of the stars left empty sinks into the dark card at 30 %;
                            // there it is drawn less faded, so the count still reads.
                            color: index < root.topic.difficulty ? Tokens.star : Tokens.alpha(Tokens.secondaryText, Tokens.dark ? 0.7 : 0.3)
                        }
                    }
                }
                Rectangle {
                    implicitWidth: tag.implicitWidth + 2 * Tokens.spacingSmall
                    implicitHeight: tag.implicitHeight + Tokens.spacingTiny
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(root.tone, 0.12)
                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: root.topic.category
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.russianFontFamily
                        color: root.tone
                    }
                }
            }
        }
        AppIcon {
            name: "chevron_right"
            size: Tokens.fontSizeDisplay
            color: Tokens.secondaryText
        }
    }

    // The bar is the lowest 4 px of a card-sized rounded rectangle, so its ends follow the card's
    // rounded corners (clip cuts to the bounding box only); it is cut square where the progress ends.
    Item {
        objectName: "cardProgress"
        visible: root.topic.progress > 0
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        height: 4
        width: parent.width * root.topic.progress
        clip: true
        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: root.width
            height: root.height
            radius: root.radius
            color: root.topic.isCompleted ? Tokens.right : Tokens.primary
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.opened(root.topic.index)
    }
}
