import QtQuick
import Zorkamo.Widgets

// The full-width primary-to-secondary button of the account forms; a spinner replaces the label
// while busy. It stays tappable while busy.
Rectangle {
    id: root

    required property string label
    property bool busy: false
    signal tapped()

    implicitHeight: Screens.isLargeScreen ? 56 : 50
    radius: Tokens.radiusLarge
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Tokens.primary }
        GradientStop { position: 1; color: Tokens.secondary }
    }
    Text {
        anchors.centerIn: parent
        visible: !root.busy
        text: root.label
        color: "white"
        font.pixelSize: Screens.isLargeScreen ? 18 : 16
        font.bold: true
        font.letterSpacing: 1
        font.family: Tokens.fontFamily
    }
    ButtonLoading {
        anchors.centerIn: parent
        visible: root.busy
    }
    TapHandler { onTapped: root.tapped() }
}
