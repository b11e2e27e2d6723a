import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// Under the app bar: the book and the session accuracy on the left, the counter on the right, and
// a thin line of the questions done.
Item {
    id: root
    objectName: "compactProgressBar"

    required property ListeningTrainingController controller

    // 40 at the normal text size; taller with the line below a larger text.
    implicitHeight: Math.max(40, track.y + track.height + 7)
    implicitWidth: 400
    // The app bar's bottom: as wide as the bar.
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        y: 6
        spacing: 6
        ListeningIcon { name: "menu_book"; size: 16; color: Tokens.secondaryText }
        Text {
            objectName: "progressTitle"
            Layout.maximumWidth: root.width * 0.5
            text: root.controller.wordbookTitle
            textFormat: Text.PlainText
            // A long title (or a large text size on a phone) takes a second line: the bar grows
            // and the line of the questions done moves down with it.
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.text
        }
        ListeningIcon { name: "auto_awesome"; size: 14; color: ListeningStyle.accuracy }
        Text {
            objectName: "progressAccuracy"
            text: root.controller.accuracyText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: true
            color: ListeningStyle.accuracy
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "progressCounter"
            text: root.controller.counterText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: true
            color: Tokens.primary
        }
    }
    Rectangle {
        id: track
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        // Below the texts, which a larger text size makes taller.
        y: Math.max(30, texts.y + texts.height + 4)
        height: 3
        radius: height / 2
        color: Tokens.alpha(Tokens.primary, 0.15)
        Rectangle {
            objectName: "progressLine"
            width: parent.width * root.controller.progressValue
            height: parent.height
            radius: parent.radius
            color: Tokens.primary
        }
    }
}
