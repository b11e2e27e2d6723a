import QtQuick
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The start button: "开始语法分析", disabled with a spinner and "正在智能分析..." while a check runs.
Rectangle {
    id: root

    required property TextCheckController controller
    readonly property bool busy: root.controller.isChecking

    objectName: "startButton"
    implicitHeight: 56
    radius: Tokens.radiusMedium
    opacity: root.busy ? 0.7 : 1
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Tokens.primary }
        GradientStop { position: 1; color: Tokens.secondary }
    }

    Row {
        anchors.centerIn: parent
        spacing: Tokens.spacingSmall
        // The kit's ring in white: the style's busy indicator is a dark speck on the gradient.
        ProgressRing {
            objectName: "checkButtonSpinner"
            visible: root.busy
            width: Tokens.iconSizeMedium
            height: Tokens.iconSizeMedium
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            visible: !root.busy
            name: "auto_awesome"
            color: "white"
            size: Tokens.fontSizeMedium + 2
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "startButtonLabel"
            text: root.busy ? "正在智能分析..." : "开始语法分析"
            color: "white"
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.busy
        cursorShape: Qt.PointingHandCursor
        onClicked: root.controller.check()
    }
}
