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
    rowSpacing: Tokens.spacingLarge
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
        // The press ink, spreading from where the press landed, within the item's corners.
        InkRipple {
            id: ink
            anchors.fill: parent
            radius: tool.radius
            color: Tokens.alpha(Tokens.primary, 0.16)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadInk
            NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeInk
            target: ink
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        AppIcon {
            anchors.centerIn: parent
            name: tool.symbol
            size: Tokens.iconSizeLarge
            color: tool.isSelected ? Tokens.primary : HandwritingStyle.muted(Tokens.dark)
        }
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                fadeInk.stop()
                ink.center = Qt.point(mouse.x, mouse.y)
                spreadInk.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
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
