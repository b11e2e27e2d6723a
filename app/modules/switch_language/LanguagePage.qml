import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.SwitchLanguage

// Choose the application's language; the change applies at once and the page stays open.
Page {
    id: root

    property var route
    required property LanguageController controller

    component LanguageTile: Rectangle {
        id: tile
        required property string value
        required property string label
        required property string selected
        signal chosen(string value)

        Layout.fillWidth: true
        implicitHeight: 50
        radius: 8
        color: "white"
        RadioButton {
            objectName: "tile_" + tile.value
            anchors.fill: parent
            anchors.leftMargin: 12
            text: tile.label
            checked: tile.selected === tile.value
            onClicked: tile.chosen(tile.value)
        }
    }

    background: Rectangle { color: "#F5F5F5" }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                text: "\u2190"
                onClicked: root.controller.goBack()
            }
            Label {
                objectName: "title"
                text: root.controller.title
                font.pixelSize: 18
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width - 44, 1000)
        spacing: 10

        LanguageTile {
            value: "en"
            label: "English"
            selected: root.controller.language
            onChosen: value => root.controller.changeLanguage(value)
        }
        LanguageTile {
            value: "cn"
            label: "简体中文"
            selected: root.controller.language
            onChosen: value => root.controller.changeLanguage(value)
        }
    }
}
