import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms

// The back button on the left and a pill on the right ("没有账号? 立即注册" or "已有账号? 立即登录").
Item {
    id: root

    required property string question
    required property string action
    property real backSize: 44
    // The pill's top on the button's top instead of centred on the button.
    property bool pillOnTop: false
    // The weight of the action's words in the pill.
    property int actionWeight: Font.Bold
    signal actionTapped()

    implicitHeight: root.backSize

    Rectangle {
        objectName: "backButton"
        anchors.verticalCenter: parent.verticalCenter
        width: root.backSize
        height: root.backSize
        radius: Tokens.radiusMedium
        color: Tokens.card
        border.color: Tokens.border
        AccountIcon { anchors.centerIn: parent; name: "back"; size: Tokens.iconSizeMedium; color: Tokens.text }
        TapHandler { onTapped: Router.back() }
    }
    Rectangle {
        anchors.right: parent.right
        y: root.pillOnTop ? 0 : (root.height - height) / 2
        implicitWidth: pill.implicitWidth + 2 * Tokens.spacingLarge
        implicitHeight: 36
        radius: height / 2
        color: Tokens.card
        border.color: Tokens.border
        Text {
            id: pill
            objectName: "switchChip"
            anchors.centerIn: parent
            textFormat: Text.RichText
            text: root.question + "<span style=\"color:" + Tokens.primary + "; font-weight:" + root.actionWeight + "\">" + root.action + "</span>"
            font.pixelSize: Tokens.fontSizeLabel
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
        TapHandler { onTapped: root.actionTapped() }
    }
}
