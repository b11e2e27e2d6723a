import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.SwitchLanguage

// Choose the application's language; the change applies at once and the page stays open.
//
// The shape every page follows: the router hands over `controller` and `route` (typed, required);
// the page is laid out from the component kit (the AppPage template: background, app bar and
// content; cards inside) with sizes and colours from Tokens only; every decision (texts, what is
// chosen) is the controller's.
AppPage {
    id: root

    required property LanguageController controller
    required property RouteContext route

    title: root.controller.title
    appBar.objectName: "title"
    hasLeadingHandler: true
    onBackPressed: root.controller.goBack()
    // Every tile 10 px below what is above it, the bar included.
    contentSpacing: 10

    // One language ({value, label} of the controller's list): a white rounded tile 50 px high with
    // the language's name and a radio mark, marked while it is the `chosen` one; a tap anywhere on
    // the tile picks it.
    component LanguageTile: Rectangle {
        id: tile

        required property var option
        required property string chosen
        readonly property string value: tile.option.value
        readonly property bool selected: tile.chosen === tile.value
        signal picked(string value)

        Layout.fillWidth: true
        implicitHeight: 50
        radius: Tokens.radiusMedium
        color: Tokens.card

        TapHandler { onTapped: tile.picked(tile.value) }

        Text {
            anchors.left: parent.left
            anchors.leftMargin: Tokens.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            text: tile.option.label
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        RadioButton {
            id: mark
            objectName: "tile_" + tile.value
            anchors.right: parent.right
            anchors.rightMargin: Tokens.spacingSmall
            anchors.verticalCenter: parent.verticalCenter
            checked: tile.selected
            onClicked: tile.picked(tile.value)
            // A ring in the theme's colours, filled at its centre when chosen.
            indicator: Rectangle {
                implicitWidth: Tokens.iconSizeMedium
                implicitHeight: Tokens.iconSizeMedium
                x: mark.leftPadding
                y: (mark.height - height) / 2
                radius: width / 2
                color: "transparent"
                border.width: Tokens.borderWidthThick
                border.color: mark.checked ? Tokens.primary : Tokens.secondaryText
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width / 2
                    height: parent.height / 2
                    radius: width / 2
                    visible: mark.checked
                    color: Tokens.primary
                }
            }
        }
    }

    // 22 px from the page's sides; within them a centred column at most 1000 px wide.
    TabletAdaptiveContainer {
        anchors.fill: parent
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        maxWidth: Tokens.contentWidthMedium

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            // The tiles 10 px apart.
            spacing: 10

            // English, then Chinese.
            LanguageTile {
                option: root.controller.languages[0]
                chosen: root.controller.language
                onPicked: value => root.controller.changeLanguage(value)
            }
            LanguageTile {
                option: root.controller.languages[1]
                chosen: root.controller.language
                onPicked: value => root.controller.changeLanguage(value)
            }
        }
    }
}
