import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.CustomWordbook

// The bottom bar while words are selected: clear the selection, or add the words to the book.
Item {
    id: root

    required property CustomWordbookController controller
    required property string wordbookId

    readonly property bool shown: root.controller.selectedCount > 0

    implicitHeight: root.shown ? bar.height + Tokens.spacingLarge : 0
    visible: root.shown

    // The bar rises from below its place when the first word is selected.
    onShownChanged: {
        if (root.shown)
            slideIn.restart()
    }
    NumberAnimation {
        id: slideIn
        target: bar
        property: "y"
        from: bar.height
        to: 0
        duration: Tokens.durationMedium
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: bar
        objectName: "bottomActions"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: addButton.Layout.preferredHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusXLarge
        color: Tokens.card
        border.color: Tokens.border

        RowLayout {
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: Tokens.spacingMedium
            Rectangle {
                objectName: "clearSelectionButton"
                width: 50; height: 50; radius: Tokens.radiusMedium
                color: Tokens.flatWrong
                AppIcon { anchors.centerIn: parent; name: "cleaning_services"; size: Tokens.fontSizeHeadline; color: "white" }
                MouseArea { anchors.fill: parent; onClicked: root.controller.clearSelectedWords() }
            }
            Rectangle {
                id: addButton
                objectName: "addSelectedButton"
                Layout.fillWidth: true
                // A label that wraps on a narrow phone at a large text size makes it taller.
                Layout.preferredHeight: Math.max(50, addLabel.implicitHeight + 2 * Tokens.spacingSmall)
                radius: Tokens.radiusMedium
                color: Tokens.primary
                Text {
                    id: addLabel
                    anchors.centerIn: parent
                    width: parent.width - 2 * Tokens.spacingMedium
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "确认添加 " + root.controller.selectedCount + " 个单词"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: "white"
                }
                MouseArea { anchors.fill: parent; onClicked: root.controller.addSelectedTo(root.wordbookId) }
            }
        }
    }
}
