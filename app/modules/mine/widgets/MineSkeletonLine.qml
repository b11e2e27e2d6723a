import QtQuick

// One rounded bar of a placeholder; inside a shimmer only its shape counts.
Rectangle {
    id: root
    property real lineWidth: 60
    property real lineHeight: 12
    property real lineRadius: 6

    implicitWidth: root.lineWidth
    implicitHeight: root.lineHeight
    radius: root.lineRadius
    color: "white"
}
