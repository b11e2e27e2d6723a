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

    // The line keeps 30 px from the top, lower when a large text makes the words taller.
    readonly property real lineY: Math.max(30, words.y + words.implicitHeight + 6)
    implicitHeight: root.lineY + 10
    implicitWidth: 400
    // The app bar's bottom: as wide as the bar.
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: words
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
            elide: Text.ElideRight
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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        y: root.lineY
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
