pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The tool row: brush size, ink, opacity and the grid switch, across or down.
GridLayout {
    id: root

    required property HandwritingPracticeController controller
    required property bool vertical
    // Tells the two instances' tools apart.
    property string namePrefix: ""

    signal sheetRequested(string name)

    flow: root.vertical ? GridLayout.TopToBottom : GridLayout.LeftToRight
    rows: root.vertical ? 4 : 1
    columns: root.vertical ? 1 : 4
    rowSpacing: root.vertical ? Tokens.spacingSmall : Tokens.spacingLarge
    columnSpacing: Tokens.spacingLarge

    component ToolItem: Rectangle {
        id: tool
        required property string symbol
        property bool isSelected: false
        signal tapped()
        implicitWidth: Tokens.iconSizeLarge + 2 * 10
        implicitHeight: implicitWidth
        radius: Tokens.radiusMedium
        color: tool.isSelected ? Tokens.alpha(Tokens.primary, 0.15) : "transparent"
        AppIcon {
            anchors.centerIn: parent
            name: tool.symbol
            size: Tokens.iconSizeLarge
            color: tool.isSelected ? Tokens.primary : HandwritingStyle.muted(Tokens.dark)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tool.tapped()
        }
    }

    ToolItem {
        objectName: root.namePrefix + "brushSizeTool"
        Layout.alignment: Qt.AlignCenter
        symbol: "line_weight"
        onTapped: root.sheetRequested("size")
    }
    Rectangle {
        objectName: root.namePrefix + "colourTool"
        Layout.alignment: Qt.AlignCenter
        implicitWidth: Tokens.iconSizeLarge + 2 * Tokens.spacingTiny + 2 * Tokens.borderWidthThick
        implicitHeight: implicitWidth
        radius: width / 2
        color: "transparent"
        border.width: Tokens.borderWidthThick
        border.color: Tokens.alpha(Tokens.primary, 0.2)
        Rectangle {
            anchors.centerIn: parent
            width: Tokens.iconSizeLarge
            height: width
            radius: width / 2
            color: root.controller.brushColor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.sheetRequested("colour")
        }
    }
    ToolItem {
        objectName: root.namePrefix + "opacityTool"
        Layout.alignment: Qt.AlignCenter
        symbol: "opacity"
        onTapped: root.sheetRequested("opacity")
    }
    ToolItem {
        objectName: root.namePrefix + "gridTool"
        Layout.alignment: Qt.AlignCenter
        symbol: root.controller.showGrid ? "grid_on" : "grid_off"
        isSelected: root.controller.showGrid
        onTapped: root.controller.flipGrid()
    }
}
