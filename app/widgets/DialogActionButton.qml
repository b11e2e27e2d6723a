import QtQuick
import Zorkamo.Widgets

// One dialog button, 48 high (taller when a narrow window breaks its label over two lines):
// primary ones filled (red when dangerous, else the primary colour; with `useGradient` a
// primary-to-orange gradient), others a quiet grey. A press spreads ink from where it landed;
// releasing fades it. A `flat` one is a text button, an `outlined` one a ring.
Rectangle {
    id: root

    required property string label
    required property bool dark
    required property bool primary
    // An icon of the icon font before the label, by its ligature name; none when empty.
    property string icon: ""
    property bool isDanger: false
    property bool useGradient: false
    // A text button: no fill, the label in the primary colour.
    property bool flat: false
    // A text button's label colour.
    property color flatLabel: Tokens.primary
    // An outlined button: no fill, a thin ring and the label in the primary colour.
    property bool outlined: false
    readonly property bool bare: root.flat || root.outlined
    // The fill of a primary button that is not dangerous.
    property color accent: Tokens.primary
    readonly property bool pressed: area.pressed

    signal tapped()

    implicitHeight: Math.max(Tokens.buttonHeight, content.implicitHeight + 2 * Tokens.spacingSmall)
    radius: Tokens.radiusLarge
    color: root.bare ? Tokens.alpha(Tokens.primary, 0) : DialogStyle.buttonFill(root.dark, root.primary, root.isDanger, root.accent)
    border.width: root.outlined ? Tokens.borderWidth : 0
    border.color: Tokens.alpha(Tokens.primary, 0.5)
    gradient: root.primary && root.isDanger && root.useGradient ? dangerGradient : null

    Gradient {
        id: dangerGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Tokens.primary }
        GradientStop { position: 1; color: DialogStyle.gradientEnd() }
    }

    InkRipple {
        id: ink
        objectName: "dialogButtonInk"
        anchors.fill: parent
        radius: root.radius
        color: DialogStyle.rippleColor(root.dark, root.primary)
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

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Tokens.spacingTiny
        AppIcon {
            id: glyph
            objectName: "dialogButtonIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== ""
            name: root.icon
            size: Tokens.iconSizeSmall
            color: root.flat ? root.flatLabel : root.outlined ? Tokens.primary : DialogStyle.buttonLabel(root.dark, root.primary)
        }
        Text {
            objectName: "dialogButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            // No wider than the button leaves beside the icon: a long label breaks into lines.
            width: Math.min(implicitWidth, root.width - 2 * Tokens.spacingSmall - (glyph.visible ? glyph.width + content.spacing : 0))
            text: root.label
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            font.family: Tokens.fontFamily
            color: root.flat ? root.flatLabel : root.outlined ? Tokens.primary : DialogStyle.buttonLabel(root.dark, root.primary)
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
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
