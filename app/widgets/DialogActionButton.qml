import QtQuick
import Zorkamo.Widgets

// One dialog button, 48 high: primary ones filled (red when dangerous, else the primary colour),
// others a quiet grey.
Rectangle {
    id: root

    required property string label
    required property bool dark
    required property bool primary
    property bool isDanger: false
    property bool useGradient: false

    signal tapped()

    height: 48
    radius: 16
    color: root.primary ? (root.isDanger ? "#F44336" : Tokens.primary)
                        : (root.dark ? Qt.rgba(1, 1, 1, 0.05) : "#F5F5F5")
    gradient: root.primary && root.isDanger && root.useGradient ? dangerGradient : null

    Gradient {
        id: dangerGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Tokens.primary }
        GradientStop { position: 1; color: "#E67E22" }
    }

    Text {
        anchors.centerIn: parent
        text: root.label
        font.pixelSize: 15
        font.bold: true
        font.family: Tokens.fontFamily
        color: root.primary ? "white" : (root.dark ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.54))
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
