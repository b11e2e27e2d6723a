import QtQuick
import Zorkamo.Widgets

// A modal-looking dark box with the large loading indicator; hidden it takes no space.
Item {
    id: root

    implicitWidth: root.visible ? 120 : 0
    implicitHeight: root.visible ? 120 : 0

    Rectangle {
        objectName: "customLoadingBox"
        anchors.fill: parent
        radius: 15
        color: LoadingStyles.modalFill()

        LoadingAnimation {
            anchors.centerIn: parent
            size: 2
        }
    }
}
