import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The entry to the current check-in challenge inside the user card: a trophy, the activity's
// name and description, and "去打卡". A tap anywhere opens "/check-in" with the status.
Rectangle {
    id: root
    objectName: "checkInPromotionCard"

    // The status as MineController.activityStatus gives it.
    required property var activityStatus
    // Set when the host draws the card on a dark or strongly coloured background (the field is not
    // named "on…": QML would read that as a signal handler).
    property bool darkBackground: false

    implicitHeight: row.implicitHeight + 2 * Tokens.spacingMedium
    radius: Tokens.radiusLarge
    color: MineCardsStyle.checkInPanel(Tokens.dark, root.darkBackground)

    CheckInPromotionCardState {
        id: cardState
        activityStatus: root.activityStatus
    }

    // One row: the trophy, the texts and "去打卡". At a larger text size, when the name would not
    // stand on one line beside the chip, the chip goes under the texts, which keep the width.
    GridLayout {
        id: row
        readonly property bool enlarged: goText.font.pixelSize > Tokens.fontSizeSmall
        readonly property bool stacked: row.enlarged
                                        && titleText.implicitWidth > row.width - 40 - goChip.implicitWidth - 2 * row.columnSpacing
        x: Tokens.spacingMedium
        y: Tokens.spacingMedium
        width: root.width - 2 * Tokens.spacingMedium
        columns: row.stacked ? 2 : 3
        columnSpacing: Tokens.spacingMedium
        rowSpacing: Tokens.spacingSmall
        Rectangle {
            Layout.alignment: row.stacked ? Qt.AlignTop : Qt.AlignVCenter
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: Tokens.radiusMedium
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: MineCardsStyle.lightOrange }
                GradientStop { position: 1; color: MineCardsStyle.orange }
            }
            AppIcon {
                anchors.centerIn: parent
                name: "emoji_events"
                size: Tokens.fontSizeHeadline
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                id: titleText
                objectName: "checkInTitle"
                Layout.fillWidth: true
                text: cardState.title
                textFormat: Text.PlainText
                // The challenge's name and its rules, whole: on a narrow phone they break into
                // lines and the card grows with them.
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                color: root.darkBackground ? "white" : Tokens.text
            }
            Text {
                objectName: "checkInDescription"
                Layout.fillWidth: true
                text: cardState.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: root.darkBackground ? Tokens.alpha("white", 0.8) : Tokens.secondaryText
            }
        }
        Rectangle {
            id: goChip
            objectName: "checkInGoChip"
            Layout.row: row.stacked ? 1 : 0
            Layout.column: row.stacked ? 1 : 2
            implicitWidth: goText.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: goText.implicitHeight + Tokens.spacingSmall
            radius: height / 2
            color: MineCardsStyle.orange
            Text {
                id: goText
                anchors.centerIn: parent
                text: "去打卡"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                font.bold: true
                color: "white"
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: cardState.open()
    }
}
