import QtQuick
import Zorkamo.Widgets
import Zorkamo.FollowReading

// One part score of the dialog's score card: label, a bar filled by the score, the whole score;
// bar and number in the grade colour of the overall score.
Item {
    id: root

    // {label, fraction, text}
    required property var row
    required property color tint
    required property bool dark
    // The label's column, shared by the rows of a card so that their bars line up.
    property real labelWidth: 80
    // What the label needs on one line at the current text size.
    readonly property real labelNeed: label.implicitWidth

    implicitHeight: Math.max(label.implicitHeight, value.implicitHeight)

    Text {
        id: label
        width: root.labelWidth
        anchors.verticalCenter: parent.verticalCenter
        text: root.row ? root.row.label : ""
        font.family: Tokens.fontFamily
        font.pixelSize: FollowReadingDialogStyle.labelSize()
        color: Tokens.alpha(root.dark ? "white" : "black", 0.6)
    }
    Rectangle {
        id: track
        anchors.left: label.right
        anchors.right: value.left
        anchors.rightMargin: Tokens.spacingSmall
        anchors.verticalCenter: parent.verticalCenter
        height: 8
        radius: FollowReadingDialogStyle.barRadius()
        color: Tokens.alpha(root.dark ? "white" : "black", root.dark ? 0.1 : 0.05)

        Rectangle {
            objectName: "scoreBarFill"
            height: parent.height
            width: parent.width * (root.row ? root.row.fraction : 0)
            radius: parent.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.tint }
                GradientStop { position: 1; color: Tokens.alpha(root.tint, 0.7) }
            }
        }
    }
    Text {
        id: value
        width: 40
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: root.row ? root.row.text : "0"
        font.family: Tokens.fontFamily
        font.pixelSize: FollowReadingDialogStyle.hintSize()
        font.weight: Font.DemiBold
        color: root.tint
    }
}
