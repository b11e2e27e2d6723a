pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The wide layout's source switcher: a compact group of pills, the selected one filled with the
// primary colour.
Rectangle {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property var tabs
    required property int selectedIndex

    signal tabSelected(int index)

    implicitWidth: pills.implicitWidth + 8
    implicitHeight: 36
    radius: height / 2
    color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha(Tokens.materialNeutral, 0.12)

    Row {
        id: pills
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: root.tabs
            delegate: Rectangle {
                id: pill
                required property var modelData
                readonly property bool selected: pill.modelData.index === root.selectedIndex
                objectName: "sourcePill_" + pill.modelData.index
                width: label.implicitWidth + 2 * Tokens.spacingLarge
                height: 28
                radius: height / 2
                color: pill.selected ? Tokens.primary : "transparent"
                Behavior on color { ColorAnimation { duration: 180 } }
                Text {
                    id: label
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: pill.modelData.label
                    color: pill.selected ? "white" : (Tokens.dark ? Tokens.materialNeutralLight : moduleColors.color("materialNeutralDeeper"))
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: pill.selected ? Font.DemiBold : Font.Normal
                    font.family: Tokens.fontFamily
                    Behavior on color { ColorAnimation { duration: 180 } }
                }
                TapHandler {
                    onTapped: root.tabSelected(pill.modelData.index)
                }
            }
        }
    }
}
