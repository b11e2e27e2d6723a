import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The canvas settings: the grid density and the grid switch; follows the values while open.
Popup {
    id: root

    required property HandwritingPracticeController controller

    objectName: "settingsDialog"
    parent: Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard focus as it opens, so that Escape (going back) closes the dialog, not the page.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 2 * Tokens.spacingXLarge)
    padding: Tokens.spacingXXLarge
    height: popupColumn.implicitHeight + root.topPadding + root.bottomPadding
    background: Rectangle {
        radius: Tokens.radiusXXLarge + Tokens.radiusTiny
        color: HandwritingStyle.dialog(Tokens.dark)
    }

    ColumnLayout {
        id: popupColumn
        width: root.availableWidth
        spacing: Tokens.spacingLarge
        RowLayout {
            spacing: Tokens.spacingMedium
            AppIcon { name: "tune"; size: Tokens.iconSizeLarge; color: Tokens.primary }
            Text {
                text: "画布精细调节"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
        Text {
            text: "网格密度"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.Medium
            font.family: Tokens.fontFamily
        }
        KitSlider {
            objectName: "gridSizeSlider"
            Layout.fillWidth: true
            from: 10
            to: 100
            value: root.controller.gridSize
            onMoved: {
                root.controller.changeGridSize(value)
                value = Qt.binding(() => root.controller.gridSize)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "显示参考网格"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.Medium
                font.family: Tokens.fontFamily
            }
            KitSwitch {
                objectName: "gridSwitch"
                checked: root.controller.showGrid
                onToggled: {
                    root.controller.flipGrid()
                    checked = Qt.binding(() => root.controller.showGrid)
                }
            }
        }
        KitButton {
            objectName: "settingsDone"
            Layout.alignment: Qt.AlignRight
            kind: "text"
            text: "完成"
            font.weight: Font.Bold
            onClicked: root.close()
        }
    }
}
