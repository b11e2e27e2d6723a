pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The narrow layout's source tabs: one rounded bar of equal-width buttons, the selected one
// filled with the primary colour.
Rectangle {
    id: root

    required property var tabs
    required property int selectedIndex

    signal tabSelected(int index)

    implicitHeight: 44
    radius: Tokens.radiusLarge
    color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha("white", 0.7)
    border.width: Tokens.borderWidth
    border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.materialNeutral, 0.15)

    Row {
        anchors.fill: parent
        anchors.margins: 4
        Repeater {
            model: root.tabs
            delegate: Item {
                id: tab
                required property var modelData
                readonly property bool selected: tab.modelData.index === root.selectedIndex
                objectName: "sourceTab_" + tab.modelData.index
                width: parent.width / Math.max(1, root.tabs.length)
                height: parent.height

                // The selected fill: the primary colour lightening from the top left corner to the
                // bottom right one, over a soft shadow of its own colour.
                Item {
                    id: selectedFill
                    objectName: "selectedFill"
                    anchors.fill: parent
                    opacity: tab.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                    ShadowOf {
                        target: fillBox
                        shadow: ({color: Tokens.alpha(Tokens.primary, Tokens.dark ? 0.4 : 0.3), x: 0, y: 2, blur: 8, spread: 0})
                        cornerRadius: fillBox.radius
                    }
                    GradientSurface {
                        id: fillBox
                        anchors.fill: parent
                        radius: Tokens.radiusMedium
                        colors: [Tokens.primary, Qt.lighter(Tokens.primary, 1.15)]
                    }
                }
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: tab.modelData.label
                    color: tab.selected ? "white" : (Tokens.dark ? Tokens.materialNeutral : Tokens.materialNeutralDeep)
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: tab.selected ? Font.DemiBold : Font.Normal
                    font.family: Tokens.fontFamily
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                }
                TapHandler {
                    onTapped: root.tabSelected(tab.modelData.index)
                }
            }
        }
    }
}
