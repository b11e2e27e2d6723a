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
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            layoutDirection: root.iconAfter ? Qt.RightToLeft : Qt.LeftToRight

            Rectangle {
                visible: root.icon.length > 0
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: root.iconInCircle ? 26 : 20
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
                objectName: "actionButtonLabel"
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
