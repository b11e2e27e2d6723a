import QtQuick
import Zorkamo.Widgets

// A small plain indicator in place of a button's label while its action runs. It keeps to the
// box it is given: a button that holds it in a smaller square gets a smaller picture.
Item {
    id: root

    property int size: 0
    property color color: "white"

    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight

    LoadingAnimation {
        id: indicator
        objectName: "buttonLoadingIndicator"
        anchors.centerIn: parent
        type: 0
        size: root.size
        color: root.color
        scale: Math.min(1, root.width / indicator.implicitWidth, root.height / indicator.implicitHeight)
    }
}
