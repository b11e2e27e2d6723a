import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Mine

// The bell of the me tab's bar: tinted while there are unread messages, with a red badge of
// the count on its top right corner. The whole square is the tap area.
Item {
    id: root
    objectName: "messageButton"

    property int unreadCount: 0
    property real size: 44
    signal tapped()

    implicitWidth: root.size
    implicitHeight: root.size

    MessageNotificationButtonState {
        id: buttonState
        unreadCount: root.unreadCount
    }
    // The theme service's look, or the ambient palette's brightness without that service.
    readonly property bool dark: buttonState.themeServiceRegistered ? Tokens.dark : root.palette.window.hslLightness < 0.5

    Rectangle {
        objectName: "messageButtonFill"
        anchors.fill: parent
        radius: width / 2
        color: buttonState.showsBadge ? Tokens.alpha(Tokens.primary, root.dark ? 0.25 : 0.12) : "transparent"
        AppIcon {
            anchors.centerIn: parent
            name: "notifications"
            size: root.size / 2
            // Without the theme service the ambient palette's own text colour, as for the fill.
            color: buttonState.showsBadge ? Tokens.primary
                   : buttonState.themeServiceRegistered ? Tokens.text : root.palette.windowText
        }
    }
    Rectangle {
        objectName: "unreadBadge"
        visible: buttonState.showsBadge
        anchors.right: parent.right
        anchors.top: parent.top
        height: 18
        width: buttonState.circularBadge ? height : badgeText.implicitWidth + 10
        radius: height / 2
        color: MineCardsStyle.danger
        Text {
            id: badgeText
            objectName: "unreadBadgeText"
            anchors.centerIn: parent
            text: buttonState.badgeText
            font.pixelSize: Tokens.fontSizeCaption - 1
            font.bold: true
            color: "white"
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
    // In the look of the app's cards, not the controls style's pale box.
    ToolTip {
        id: tooltip
        objectName: "messageTooltip"
        visible: area.containsMouse
        text: buttonState.tooltip
        delay: 500
        // qmllint disable deferred-property-id
        contentItem: Text {
            text: tooltip.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.text
        }
        // qmllint enable deferred-property-id
        background: Rectangle {
            radius: Tokens.radiusSmall
            color: Tokens.card
            border.color: Tokens.border
        }
    }
}
