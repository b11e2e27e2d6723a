import QtQuick
import Zorkamo.Widgets
import Zorkamo.Translate

// The translate button: enabled while there is text and no translation runs; a spinner and
// "正在智能翻译..." while one runs.
Rectangle {
    id: root

    required property TranslateController controller
    readonly property bool busy: root.controller.isTranslating
    readonly property bool active: !root.controller.isSourceTextEmpty && !root.busy

    objectName: "translateButton"
    implicitHeight: 58
    radius: Tokens.radiusLarge
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: root.active ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.35)
            Behavior on color { ColorAnimation { duration: Tokens.durationMedium } }
        }
        GradientStop {
            position: 1
            color: root.active ? Tokens.secondary : Tokens.alpha(Tokens.secondaryText, 0.5)
            Behavior on color { ColorAnimation { duration: Tokens.durationMedium } }
        }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Tokens.spacingSmall
        property real dim: root.active || root.busy ? 1 : 0.6
        Behavior on dim { NumberAnimation { duration: Tokens.durationMedium } }
        opacity: content.dim * content.contentFade
        // The spinner and the label swap in with a short fade and scale.
        ParallelAnimation {
            id: swapIn
            NumberAnimation { target: content; property: "scale"; from: 0.8; to: 1; duration: TranslatePageRules.buttonContentChange; easing.type: Easing.OutCubic }
            NumberAnimation { target: content; property: "contentFade"; from: 0; to: 1; duration: TranslatePageRules.buttonContentChange }
        }
        property real contentFade: 1
        Connections {
            target: root
            function onBusyChanged() { swapIn.restart() }
        }
        // The kit's ring in white: the style's busy indicator is a dark speck on the gradient.
        ProgressRing {
            objectName: "translateButtonSpinner"
            visible: root.busy
            width: Tokens.iconSizeMedium
            height: Tokens.iconSizeMedium
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            objectName: "translateButtonIcon"
            visible: !root.busy
            name: "auto_awesome"
            size: Tokens.fontSizeMedium
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "translateButtonLabel"
            text: root.busy ? "正在智能翻译..." : "立即翻译"
            color: "white"
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        objectName: "translateButtonArea"
        anchors.fill: parent
        enabled: root.active
        cursorShape: Qt.PointingHandCursor
        onClicked: root.controller.translate()
    }
}
