import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One option of a settings drawer: icon box, title and subtitle, a check mark when its value is
// the current one. Shared by the drawers that choose how cards show a word.
Rectangle {
    id: root

    required property string currentValue
    required property string icon
    required property bool isDark
    required property string subtitle
    required property string title
    required property string value

    readonly property bool selected: root.currentValue === root.value

    signal tapped()

    implicitHeight: row.implicitHeight + 2 * Tokens.spacingMedium
    radius: Tokens.radiusMedium
    color: root.selected ? Tokens.alpha(Tokens.primary, 0.08) : (root.isDark ? Tokens.alpha("white", 0.05) : Tokens.card)
    border.width: root.selected ? 2 * Tokens.borderWidth : Tokens.borderWidth
    border.color: root.selected ? Tokens.primary : Tokens.border

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingMedium
        Rectangle {
            width: 40
            height: 40
            radius: Tokens.radiusSmall
            // Unselected, the box is neutral like the rest of the tile.
            color: root.selected ? Tokens.primary : (root.isDark ? Tokens.alpha("white", 0.1) : Tokens.alpha("black", 0.05))
            AppIcon {
                objectName: "optionIcon"
                anchors.centerIn: parent
                name: root.icon
                size: Tokens.iconSizeMedium
                color: root.selected ? "white" : Tokens.secondaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: root.title
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: root.selected ? Tokens.primary : Tokens.text
            }
            // Breaks into a second line where a large text size leaves too little room beside the
            // check mark.
            Text {
                Layout.fillWidth: true
                text: root.subtitle
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
        Rectangle {
            objectName: "optionCheck"
            visible: root.selected
            width: 22
            height: 22
            radius: height / 2
            color: Tokens.primary
            AppIcon {
                anchors.centerIn: parent
                name: "check"
                size: Tokens.fontSizeSmall + 2
                color: "white"
            }
        }
    }
    // The press's ink, cut to the tile's rounded box.
    InkRipple {
        id: ink
        anchors.fill: parent
        radius: root.radius
        color: Tokens.alpha(Tokens.primary, 0.12)
        opacity: 0
    }
    ParallelAnimation {
        id: spreadInk
        NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
        NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
    }
    NumberAnimation {
        id: fadeInk
        target: ink
        property: "opacity"
        to: 0
        duration: Tokens.durationMedium
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => {
            fadeInk.stop()
            ink.center = Qt.point(mouse.x, mouse.y)
            spreadInk.restart()
        }
        onReleased: fadeInk.restart()
        onCanceled: fadeInk.restart()
        onClicked: root.tapped()
    }
}
