import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// A home tab whose feature has not arrived yet: its title in the app bar over the page background.
Item {
    id: root

    required property string title

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedAppBar {
            objectName: "tabTitle"
            Layout.fillWidth: true
            title: root.title
            hideBackButton: true
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
