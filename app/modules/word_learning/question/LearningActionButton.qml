import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLearning

// A rounded gradient button of the learning views with an icon and a label. Disabled, it is drawn
// at `disabledOpacity` and ignores taps.
Item {
    id: root

    property string text: ""
    property string icon: ""
    property color textColor: "white"
    property color fromColor: Tokens.primary
    property color toColor: Tokens.primary
    property color borderColor: "transparent"
    property color shadowColor: "transparent"
    property bool iconInCircle: false
    property bool iconAfter: false
    property real disabledOpacity: 0.5
    property real radius: Tokens.radiusLarge

    signal clicked()

    implicitHeight: 54
    opacity: root.enabled ? 1 : root.disabledOpacity

    ShadowOf {
        visible: root.shadowColor.a > 0
        target: body
        shadow: ({color: root.shadowColor, x: 0, y: 6, blur: 16, spread: 0})
        cornerRadius: root.radius
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: root.radius
        border.width: root.borderColor.a > 0 ? Tokens.borderWidth : 0
        border.color: root.borderColor
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.fromColor }
            GradientStop { position: 1; color: root.toColor }
        }
        scale: tap.pressed ? 0.97 : 1
        Behavior on scale { NumberAnimation { duration: Tokens.durationFast } }

        RowLayout {
            id: content
            // The room inside the rounded ends. A label that does not fit beside its icon (a
            // narrow tablet bar, the largest text size) goes without the icon, and one that does
            // not fit alone is drawn smaller, rather than running past the button's edges.
            readonly property real room: Math.max(0, body.width - 2 * Tokens.spacingSmall)
            readonly property real iconWidth: root.iconInCircle ? 26 : 20
            readonly property bool iconFits: label.implicitWidth + content.spacing + content.iconWidth <= content.room
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            layoutDirection: root.iconAfter ? Qt.RightToLeft : Qt.LeftToRight

            Rectangle {
                objectName: "actionButtonIcon"
                visible: root.icon.length > 0 && content.iconFits
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: content.iconWidth
                implicitHeight: implicitWidth
                radius: implicitWidth / 2
                color: root.iconInCircle ? "white" : "transparent"
                LearningIcon {
                    anchors.centerIn: parent
                    name: root.icon
                    size: root.iconInCircle ? 16 : 20
                    color: root.iconInCircle ? root.fromColor : root.textColor
                }
            }
            Text {
                id: label
                objectName: "actionButtonLabel"
                readonly property real room: content.room - (root.icon.length > 0 && content.iconFits ? content.iconWidth + content.spacing : 0)
                Layout.preferredWidth: Math.min(label.implicitWidth, label.room)
                fontSizeMode: label.implicitWidth > label.room ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Tokens.fontSizeCaption
                horizontalAlignment: Text.AlignHCenter
                text: root.text
                color: root.textColor
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
    }
    TapHandler {
        id: tap
        enabled: root.enabled
        onTapped: root.clicked()
    }
}
