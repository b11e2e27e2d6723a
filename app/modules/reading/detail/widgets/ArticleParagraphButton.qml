import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// One button of a paragraph card: an icon over a one-line label; grey when inactive, tinted when
// active; an ink ripple spreads from where it is pressed.
Rectangle {
    id: root

    required property string icon
    required property string label
    property bool active: false
    // Larger icon and label, and more room, on the tablet layout.
    property bool isTablet: false
    property color activeTint: ReadingDetailStyle.activeRed()
    // Whether the second click of a double click is a click of its own. Not for a button its first
    // click turns into its opposite (a read that became a stop): the second would undo the first.
    property bool doubleClickTapsTwice: true
    readonly property color tint: root.active ? root.activeTint : Tokens.secondaryText
    signal clicked()

    implicitHeight: column.implicitHeight + (root.isTablet ? Tokens.spacingLarge : Tokens.spacingMedium)
    radius: ReadingDetailStyle.tileRadius()
    color: Tokens.alpha(root.tint, root.active ? 0.12 : 0.06)

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - Tokens.spacingSmall
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.icon
            font.family: ReadingDetailStyle.iconFamily()
            font.pixelSize: root.isTablet ? Tokens.iconSizeMedium : Tokens.iconSizeSmall
            color: root.tint
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.label
            font.family: Tokens.fontFamily
            font.pixelSize: root.isTablet ? Tokens.fontSizeMedium : Tokens.fontSizeSmall
            font.weight: root.active ? Font.Bold : Font.DemiBold
            color: root.tint
        }
    }
    InkRipple {
        id: ink
        anchors.fill: parent
        radius: root.radius
        color: Tokens.alpha(root.tint, 0.2)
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
        id: area
        objectName: "paragraphButton_" + root.label
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => {
            fadeInk.stop()
            ink.center = Qt.point(mouse.x, mouse.y)
            spreadInk.restart()
        }
        onReleased: fadeInk.restart()
        onCanceled: fadeInk.restart()
        onClicked: root.clicked()
        // Handled, it keeps the second click from also counting as a click.
        onDoubleClicked: {
            if (root.doubleClickTapsTwice)
                root.clicked()
        }
    }
}
